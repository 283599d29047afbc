// SPDX-License-Identifier: GPL-3.0-or-later
#include "box_title_room.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QMessageBox>
#include <QSpacerItem>
#include <algorithm>
#include <chrono>

namespace form1 {

namespace {

constexpr qreal kLeastTitlePoints = 11;
// The icon and the minimise, maximise and close buttons.
constexpr int kTitleBarButtons = 4;
// Room around the text and the buttons, in pixels.
constexpr int kTitleBarPadding = 8;
// The nice value of a thread that runs only when nothing else wants the processor.
constexpr int kLowestPriority = 19;

QFont TitleFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    font.setPointSizeF(std::max(font.pointSizeF(), kLeastTitlePoints));
    return font;
}

bool HasEveryCharacter(const QFontMetrics& metrics, const QString& text) {
    const QList<uint> characters = text.toUcs4();
    return std::all_of(characters.cbegin(), characters.cend(),
                       [&metrics](uint character) { return metrics.inFontUcs4(character); });
}

int MeasureTitleBar(const QString& title) {
    const QFont font = TitleFont();
    // The font's own face gives the same figures as the face with its fallbacks whenever it has
    // every character of the title, and is found without working out the fallback families.
    QFont faceAlone = font;
    faceAlone.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics aloneMetrics(faceAlone);
    const QFontMetrics metrics =
        HasEveryCharacter(aloneMetrics, title) ? aloneMetrics : QFontMetrics(font);
    const int buttonWidth = metrics.height() + kTitleBarPadding;
    return metrics.horizontalAdvance(title) + kTitleBarButtons * buttonWidth + 2 * kTitleBarPadding;
}

// The widths measured, by title: the title font stays as it is while the program runs, so each
// title is measured once. Read and written on the application's thread only.
QHash<QString, int>& MeasuredWidths() {
    static QHash<QString, int> widths;
    return widths;
}

}  // namespace

int TitleBarWidth(const QString& title) {
    QHash<QString, int>& widths = MeasuredWidths();
    const auto found = widths.constFind(title);
    if (found != widths.cend()) {
        return *found;
    }
    const int width = MeasureTitleBar(title);
    widths.insert(title, width);
    return width;
}

void MakeRoomForTitle(QMessageBox& box) {
    // QMessageBox fixes its size from its layout's minimum width whenever it is shown, so the
    // room goes into the layout: a row of no height across every column.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    const QMargins margins = grid->contentsMargins();
    const int inside = TitleBarWidth(box.windowTitle()) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(inside, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

TitleRoomAhead::~TitleRoomAhead() {
    if (width_.valid()) {
        width_.wait();
    }
}

void TitleRoomAhead::Start(const QString& title) {
    if (!title_.isEmpty()) {
        return;
    }
    title_ = title;
    if (MeasuredWidths().contains(title)) {
        return;
    }
    // Fonts may be loaded and measured on any thread; each thread keeps its own font engines.
    width_ = std::async(std::launch::async, [title] {
        // Last in line for the processor, behind the window's own work and the pupil's clicks.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLowestPriority);
        return MeasureTitleBar(title);
    });
}

bool TitleRoomAhead::Finish() {
    if (title_.isEmpty() || MeasuredWidths().contains(title_)) {
        return !title_.isEmpty();
    }
    // A measure still under way is not waited for: the box measures at once, as without one.
    if (!width_.valid() || width_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return false;
    }
    MeasuredWidths().insert(title_, width_.get());
    return true;
}

}  // namespace form1
