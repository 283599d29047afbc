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

// The input method the program asks for itself, or none to leave it to Qt. The window takes no
// text, only presses of its buttons and options, so it needs none, and without one Qt loads no
// input method plugin at the start; a choice the user made with QT_IM_MODULE stays.
std::optional<std::string> ChooseInputMethod(const EnvironmentLookup& environment);

}  // namespace form1
