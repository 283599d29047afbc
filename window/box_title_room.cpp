// SPDX-License-Identifier: GPL-3.0-or-later
#include "box_title_room.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QMessageBox>
#include <QSpacerItem>
#include <algorithm>

namespace form1 {

namespace {

constexpr qreal kLeastTitlePoints = 11;
// The icon and the minimise, maximise and close buttons.
constexpr int kTitleBarButtons = 4;
// Room around the text and the buttons, in pixels.
constexpr int kTitleBarPadding = 8;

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

}  // namespace

int TitleBarWidth(const QString& title) {
    // The title font stays as it is while the program runs, so each title is measured once.
    static QHash<QString, int> widths;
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

}  // namespace form1
