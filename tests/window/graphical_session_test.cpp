// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphical_session.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace window_test {
namespace {

using Environment = std::map<std::string, std::string>;

struct SessionCase {
    const char* What;
    Environment Variables;
    // The X displays and Wayland sockets that answer.
    std::set<std::string> Answering;
    bool Available;
};

const std::string kRuntime = "/run/user/1000";

TEST(GraphicalSessionTest, ADisplayMustAnswerForThePlatformQtWouldTake) {
    const SessionCase cases[] = {
        {"no variable at all", {}, {}, false},
        {"DISPLAY with its server", {{"DISPLAY", ":5"}}, {":5"}, true},
        {"DISPLAY with no server", {{"DISPLAY", ":5"}}, {":6"}, false},
        {"WAYLAND_DISPLAY with its compositor",
         {{"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_RUNTIME_DIR", kRuntime}},
         {kRuntime + "/wayland-1"},
         true},
        {"WAYLAND_DISPLAY with no compositor",
         {{"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_RUNTIME_DIR", kRuntime}},
         {kRuntime + "/wayland-0"},
         false},
        {"WAYLAND_DISPLAY as a path", {{"WAYLAND_DISPLAY", "/tmp/w"}}, {"/tmp/w"}, true},
        {"WAYLAND_DISPLAY with no runtime folder",
         {{"WAYLAND_DISPLAY", "wayland-1"}},
         {"/wayland-1", "wayland-1"},
         false},
        {"a Wayland session on the default socket",
         {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", kRuntime}},
         {kRuntime + "/wayland-0"},
         true},
        {"a default socket but no Wayland session announced",
         {{"XDG_RUNTIME_DIR", kRuntime}},
         {kRuntime + "/wayland-0"},
         false},
        {"offscreen needs no display", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, true},
        {"xcb chosen, only the compositor answers",
         {{"QT_QPA_PLATFORM", "xcb"},
          {"DISPLAY", ":5"},
          {"WAYLAND_DISPLAY", "wayland-1"},
          {"XDG_RUNTIME_DIR", kRuntime}},
         {kRuntime + "/wayland-1"},
         false},
        {"xcb chosen without DISPLAY", {{"QT_QPA_PLATFORM", "xcb"}}, {""}, false},
        {"xcb chosen with options",
         {{"QT_QPA_PLATFORM", "xcb:nograb"}, {"DISPLAY", ":5"}},
         {":5"},
         true},
        {"wayland chosen, default socket",
         {{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", kRuntime}},
         {kRuntime + "/wayland-0"},
         true},
        {"wayland-egl chosen, only X answers",
         {{"QT_QPA_PLATFORM", "wayland-egl"}, {"DISPLAY", ":5"}, {"XDG_RUNTIME_DIR", kRuntime}},
         {":5"},
         false},
        {"wayland chosen with a socket handed over",
         {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_SOCKET", "3"}},
         {},
         true},
        {"a list whose second platform answers",
         {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":5"}, {"XDG_RUNTIME_DIR", kRuntime}},
         {":5"},
         true},
        {"a list with a platform that needs no display",
         {{"QT_QPA_PLATFORM", "xcb;vnc"}, {"DISPLAY", ":5"}},
         {},
         true},
    };
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.What);
        const auto environment = [&c](const char* name) -> const char* {
            const auto found = c.Variables.find(name);
            return found == c.Variables.end() ? nullptr : found->second.c_str();
        };
        const auto answers = [&c](const std::string& where) { return c.Answering.contains(where); };
        EXPECT_EQ(form1::GraphicalSessionAvailable(environment, {answers, answers}), c.Available);
    }
}

}  // namespace
}  // namespace window_test
