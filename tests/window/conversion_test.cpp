// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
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

struct PlatformCase {
    const char* What;
    std::map<std::string, std::string> Environment;
    const char* Platform;  // nullptr: left to Qt
};

TEST(QtPlatformChoiceTest, WaylandWithXWaylandGoesThroughXcb) {
    const PlatformCase cases[] = {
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
    for (const PlatformCase& c : cases) {
        SCOPED_TRACE(c.What);
        const auto platform = form1::ChooseQtPlatform([&c](const char* name) -> const char* {
            const auto found = c.Environment.find(name);
            return found == c.Environment.end() ? nullptr : found->second.c_str();
        });
        if (c.Platform == nullptr) {
            EXPECT_FALSE(platform.has_value());
        } else {
            EXPECT_EQ(platform, std::string(c.Platform));
        }
    }
}

struct InputMethodCase {
    const char* What;
    std::map<std::string, std::string> Environment;
    const char* InputMethod;  // nullptr: left to Qt
};

TEST(QtPlatformChoiceTest, NoInputMethodUnlessTheUserChoseOne) {
    const InputMethodCase cases[] = {
        {"none chosen", {{"DISPLAY", ":0"}}, "none"},
        {"an empty choice is no choice", {{"QT_IM_MODULE", ""}}, "none"},
        {"the user chose one", {{"QT_IM_MODULE", "ibus"}}, nullptr},
    };
    for (const InputMethodCase& c : cases) {
        SCOPED_TRACE(c.What);
        const auto inputMethod = form1::ChooseInputMethod([&c](const char* name) -> const char* {
            const auto found = c.Environment.find(name);
            return found == c.Environment.end() ? nullptr : found->second.c_str();
        });
        if (c.InputMethod == nullptr) {
            EXPECT_FALSE(inputMethod.has_value());
        } else {
            EXPECT_EQ(inputMethod, std::string(c.InputMethod));
        }
    }
}

}  // namespace
}  // namespace window_test
