// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace form1 {

// Looks an environment variable up: nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The Qt platform the program asks for itself, or none to leave it to Qt. A Wayland client cannot
// place its own window, so where XWayland is there too (DISPLAY beside WAYLAND_DISPLAY) the
// window goes through it, unless the user chose a platform with QT_QPA_PLATFORM.
std::optional<std::string> ChooseQtPlatform(const EnvironmentLookup& environment);

}  // namespace form1
