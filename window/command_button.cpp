// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_button.h"

#include <qdrawutil.h>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace form1 {

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
    // Enter must do nothing: no button becomes a default button by itself.
    setAutoDefault(false);
    setDefault(false);
    // Released comes after Qt's own paint of the release and before the Click.
    connect(this, &QAbstractButton::released, this, &CommandButton::EndReleaseHold);
}

QRect CommandButton::CaptionBox(const QRect& button, bool down) {
    const int shift = down ? 1 : 0;
    return button.adjusted(4 + shift, 3 + shift, -4 + shift, -3 + shift);
}

bool CommandButton::event(QEvent* event) {
    const bool handled = QPushButton::event(event);
    // The style asks for the pointer's enter and leave to draw a hovered face, and each would
    // repaint the button; this face looks the same under the pointer or not.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) {
        setAttribute(Qt::WA_Hover, false);
    }
    return handled;
}

void CommandButton::HoldReleasePaint() {
    holdingReleasePaint_ = true;
    setUpdatesEnabled(false);
}

void CommandButton::EndReleaseHold() {
    if (holdingReleasePaint_) {
        holdingReleasePaint_ = false;
        // Turning updates on again asks for the button's paint with the next ones.
        setUpdatesEnabled(true);
    }
}

void CommandButton::mouseReleaseEvent(QMouseEvent* event) {
    if (isDown()) {
        HoldReleasePaint();
    }
    QPushButton::mouseReleaseEvent(event);
    EndReleaseHold();
}

void CommandButton::keyReleaseEvent(QKeyEvent* event) {
    // Only the keys that press a button let it up; any other release changes nothing.
    const bool letsUp = event->key() == Qt::Key_Space || event->key() == Qt::Key_Select;
    if (isDown() && letsUp && !event->isAutoRepeat()) {
        HoldReleasePaint();
    }
    QPushButton::keyReleaseEvent(event);
    EndReleaseHold();
}

void CommandButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QColor face = palette().color(QPalette::Button);
    const QBrush faceBrush(face);
    // A palette built from the face colour gives the edge its light and dark shades.
    qDrawWinButton(&painter, rect(), QPalette(face), isDown(), &faceBrush);

    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setFont(font());
    // Captions are stored with every "&" doubled, so that none makes a shortcut key; showing
    // mnemonics turns "&&" back into "&".
    painter.drawText(CaptionBox(rect(), isDown()), kCaptionFlags, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        focus.backgroundColor = face;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

}  // namespace form1
