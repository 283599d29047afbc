// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <stdexcept>
#include <string>
#include <string_view>

#include "controls.h"

namespace window_test {

// The control of the window with the name the design gives it; a test that asks for a control
// the window lacks fails at once.
template <typename Widget = QWidget>
Widget& FindControl(const QWidget& window, std::string_view name) {
    auto* widget = window.findChild<Widget*>(QString::fromUtf8(name));
    if (widget == nullptr) {
        throw std::logic_error("the window has no control " + std::string(name));
    }
    return *widget;
}

template <typename Widget = QWidget>
Widget& FindControl(const QWidget& window, quiz::Control control) {
    return FindControl<Widget>(window, quiz::ControlName(control));
}

}  // namespace window_test
