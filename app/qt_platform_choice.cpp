// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_platform_choice.h"

namespace form1 {

namespace {

bool IsSet(const EnvironmentLookup& environment, const char* name) {
    const char* value = environment(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

std::optional<std::string> ChooseQtPlatform(const EnvironmentLookup& environment) {
    if (!IsSet(environment, "QT_QPA_PLATFORM") && IsSet(environment, "WAYLAND_DISPLAY") &&
        IsSet(environment, "DISPLAY")) {
        return "xcb";
    }
    return std::nullopt;
}

std::optional<std::string> ChooseInputMethod(const EnvironmentLookup& environment) {
    if (IsSet(environment, "QT_IM_MODULE")) {
        return std::nullopt;
    }
    return "none";
}

}  // namespace form1
