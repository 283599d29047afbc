// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphical_session.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace window_test {
namespace {

using Environment = std::map<std::string, std::string>;

struct SessionCase {
    const char* What;
    // A name missing from the map stands for an unset variable.
    Environment Variables;
    // The X displays and Wayland sockets that answer.
    std::set<std::string> Answering;
    bool Available;
};

const std::string kRuntime = "/run/user/1000";

TEST(GraphicalSessionTest, ADisplayMustAnswerForThePlatformQtWouldTake) {
    // The cases pin down how an address is formed. A relative WAYLAND_DISPLAY is joined to
    // XDG_RUNTIME_DIR with a slash, an absolute one is taken as it is, and a relative one without
    // the folder counts as no display. The default wayland-0 is tried only when the session type
    // or the chosen platform says Wayland. In a platform list one usable entry is enough, and
    // options after a colon do not count as part of the name.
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
        // One predicate serves as both probes, since an X display such as ":5" and a socket path
        // cannot be mistaken for each other in the set.
        const auto answers = [&c](const std::string& where) { return c.Answering.contains(where); };
        EXPECT_EQ(form1::GraphicalSessionAvailable(environment, {answers, answers}), c.Available);
    }
}

// A Unix socket bound at the path, as a compositor makes it, the whole path even where it leaves
// no room for the closing NUL; listening, or left behind as a compositor that ended leaves it.
// Returns the descriptor, open while it listens, or -1.
int BindSocket(const std::string& path, bool listening) {
    // Zeroing the address supplies the closing NUL for any path shorter than sun_path. A path that
    // fills the array exactly is copied without one.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(static_cast<char*>(address.sun_path), path.c_str(),
                std::min(path.size(), sizeof(address.sun_path)));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_GE(socket, 0);
    EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0)
        << path;
    if (listening) {
        EXPECT_EQ(::listen(socket, 1), 0);
        // The caller owns this descriptor and must close it; connections are accepted into the
        // backlog without anyone calling accept.
        return socket;
    }
    ::close(socket);
    // Closing the socket does not remove its file, so the path still exists but a connection to it
    // is refused.
    return -1;
}

struct SocketCase {
    const char* What;
    std::string Name;  // in a folder of its own
    // When false, nothing is created at the path and Listening has no effect.
    bool Bound;
    bool Listening;
    bool Answers;
};

// The probe of the Wayland socket that decides whether the program starts where only a
// compositor is: it answers for a socket someone listens on, and for no other path.
TEST(GraphicalSessionTest, TheWaylandProbeAnswersForAListeningSocketOnly) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string prefix = folder.path().toStdString() + "/";
    const std::size_t room = sizeof(sockaddr_un::sun_path);
    // Keeps room - prefix.size() from wrapping round, as both are unsigned, and leaves at least
    // three characters for the name that fills the address.
    ASSERT_LT(prefix.size() + 2, room);
    // The fourth name is sized to make the whole path exactly as long as sun_path: with room for
    // 108 bytes and a prefix of 20, it has 88 letters. The fifth is longer than the array by the
    // prefix, so it could not be bound and is only probed.
    const SocketCase cases[] = {
        {"a compositor listening", "wayland-1", true, true, true},
        {"a socket left by a compositor that ended", "wayland-2", true, false, false},
        {"no socket", "wayland-3", false, false, false},
        {"a listening socket whose path leaves no room for its end, which libwayland refuses",
         std::string(room - prefix.size(), 'w'), true, true, false},
        {"a path longer than a socket address", std::string(room, 'x'), false, false, false},
    };
    const form1::DisplayProbes probes = form1::ConnectingProbes();
    for (const SocketCase& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string path = prefix + c.Name;
        // The descriptor stays open across the probe, because closing it earlier would turn a
        // listening socket into an abandoned one. It is -1 both for an unbound path and for a
        // socket already closed, so the close below applies to listening ones only.
        const int server = c.Bound ? BindSocket(path, c.Listening) : -1;
        EXPECT_EQ(probes.WaylandAnswers(path), c.Answers);
        if (server >= 0) {
            ::close(server);
        }
    }
}

}  // namespace
}  // namespace window_test
