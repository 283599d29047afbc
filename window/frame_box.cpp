// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_box.h"

#include <qdrawutil.h>
#include <QPainter>

namespace form1 {

namespace {

constexpr int kCaptionIndent = 8;
constexpr int kCaptionPadding = 2;

}  // namespace

FrameBox::FrameBox(QWidget* parent) : QGroupBox(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

void FrameBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int edgeTop = metrics.height() / 2;
    qDrawShadeRect(&painter, rect().adjusted(0, edgeTop, 0, 0), palette(), true, 1, 0);
    if (title().isEmpty()) {
        return;
    }
    // Captions are stored with every "&" doubled; showing mnemonics turns "&&" back into "&".
    constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
    const QSize captionSize = metrics.size(flags, title());
    const QRect captionBox(kCaptionIndent, 0, captionSize.width() + 2 * kCaptionPadding,
                           captionSize.height());
    painter.fillRect(captionBox, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionBox.adjusted(kCaptionPadding, 0, 0, 0), flags, title());
}

}  // namespace form1
