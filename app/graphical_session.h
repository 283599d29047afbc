// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "qt_platform_choice.h"

namespace form1 {

// Whether a display server answers: an X display by its name (empty for the default), a
// Wayland compositor by the path of its socket.
struct DisplayProbes {
    std::function<bool(const std::string& display)> XServerAnswers;
    std::function<bool(const std::string& socket)> WaylandAnswers;
};

// The probes that really connect, and close the connection again at once.
DisplayProbes ConnectingProbes();

// Whether the window has a graphical session to open on. Qt aborts the program when it finds
// no display for the platform it would use, so this is asked before the application is made.
// Only the platforms that need a display server are looked at (none chosen, xcb, wayland): a
// platform chosen with QT_QPA_PLATFORM that needs none, such as offscreen, always passes.
bool GraphicalSessionAvailable(const EnvironmentLookup& environment, const DisplayProbes& probes);

// The line the program prints when there is none, in Russian and then in English.
inline constexpr std::string_view kNoGraphicalSession =
    "bitoved: нет графического сеанса, в котором можно открыть окно; "
    "there is no graphical session to open the window on";

}  // namespace form1
