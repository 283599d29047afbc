// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "qt_colour.h"
#include "qt_platform_choice.h"

namespace window_test {
namespace {

struct ColourCase {
    quiz::Colour Bgr;
    int Red;
    int Green;
    int Blue;
};

TEST(ColourTest, RedIsTheLowestByte) {
    const ColourCase cases[] = {
        {0x00FFC0FF, 255, 192, 255}, {0x0080FFFF, 255, 255, 128}, {0x00C0FFC0, 192, 255, 192},
        {0x000000C0, 192, 0, 0},     {0x00800080, 128, 0, 128},
    };
    for (const ColourCase& c : cases) {
        const QColor colour = form1::ToQColor(c.Bgr);
        EXPECT_EQ(colour, QColor(c.Red, c.Green, c.Blue)) << std::hex << c.Bgr;
        EXPECT_EQ(form1::FromQColor(colour), c.Bgr) << std::hex << c.Bgr;
    }
}

using Variables = std::map<std::string, std::string>;

form1::EnvironmentLookup LookupIn(const Variables& environment) {
    return [&environment](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    };
}

// A choice of the entry's: expected is nullptr where the choice is left to Qt.
void ExpectChoice(const std::optional<std::string>& choice, const char* expected) {
    if (expected == nullptr) {
        EXPECT_FALSE(choice.has_value());
    } else {
        EXPECT_EQ(choice, std::string(expected));
    }
}

struct ChoiceCase {
    const char* What;
    Variables Environment;
    const char* Chosen;  // nullptr: left to Qt
};

TEST(QtPlatformChoiceTest, WaylandWithXWaylandGoesThroughXcb) {
    const ChoiceCase cases[] = {
        {"Wayland and XWayland", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, "xcb"},
        {"Wayland and XWayland, the user chose wayland",
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}},
         nullptr},
        {"an empty choice is no choice",
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", ""}},
         "xcb"},
        {"Wayland only", {{"WAYLAND_DISPLAY", "wayland-0"}}, nullptr},
        {"X11 only", {{"DISPLAY", ":0"}}, nullptr},
        {"no desktop", {}, nullptr},
        {"an empty Wayland display", {{"WAYLAND_DISPLAY", ""}, {"DISPLAY", ":0"}}, nullptr},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.What);
        ExpectChoice(form1::ChooseQtPlatform(LookupIn(c.Environment)), c.Chosen);
    }
}

TEST(QtPlatformChoiceTest, NoInputMethodUnlessTheUserChoseOne) {
    const ChoiceCase cases[] = {
        {"none chosen", {{"DISPLAY", ":0"}}, "none"},
        {"an empty choice is no choice", {{"QT_IM_MODULE", ""}}, "none"},
        {"the user chose one", {{"QT_IM_MODULE", "ibus"}}, nullptr},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.What);
        ExpectChoice(form1::ChooseInputMethod(LookupIn(c.Environment)), c.Chosen);
    }
}

}  // namespace
}  // namespace window_test
