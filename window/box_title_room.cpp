// SPDX-License-Identifier: GPL-3.0-or-later
#include "box_title_room.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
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

}  // namespace

int TitleBarWidth(const QString& title) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    font.setPointSizeF(std::max(font.pointSizeF(), kLeastTitlePoints));
    const QFontMetrics metrics(font);
    const int buttonWidth = metrics.height() + kTitleBarPadding;
    return metrics.horizontalAdvance(title) + kTitleBarButtons * buttonWidth + 2 * kTitleBarPadding;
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
