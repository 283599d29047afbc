// SPDX-License-Identifier: GPL-3.0-or-later
#include "widget_screen.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "find_control.h"
#include "qt_colour.h"
#include "twips.h"

namespace robustness {

namespace {

using form1::FromQColor;
using form1::kTwipsPerPixel;

// Buttons and the frame show an "&" written doubled.
std::string Shown(const QString& text) {
    return QString(text).replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString();
}

}  // namespace

QWidget* WidgetScreen::Widget(quiz::Control control) const {
    return &window_test::FindControl(form_, control);
}

testing_model::ControlState WidgetScreen::State(quiz::Control control) const {
    const QWidget& widget = *Widget(control);
    testing_model::ControlState state;
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        state.Caption = label->text().toStdString();
    } else if (const auto* frame = qobject_cast<const QGroupBox*>(&widget)) {
        state.Caption = Shown(frame->title());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        state.Caption = Shown(button->text());
        state.Selected = button->isChecked();
    }
    state.Visible = !widget.isHidden();
    state.BackColour = FromQColor(widget.palette().color(QPalette::Window));
    state.Place = {widget.x() * kTwipsPerPixel, widget.y() * kTwipsPerPixel};
    return state;
}

bool WidgetScreen::SamePlace(quiz::Point shown, quiz::Point expected) {
    return shown.Left == form1::TwipsToPixels(expected.Left) * kTwipsPerPixel &&
           shown.Top == form1::TwipsToPixels(expected.Top) * kTwipsPerPixel;
}

}  // namespace robustness
