// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphical_session.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>
#include <vector>

namespace form1 {

namespace {

std::string Value(const EnvironmentLookup& environment, const char* name) {
    const char* value = environment(name);
    return value != nullptr ? value : "";
}

// The plugin names of a platform setting such as "wayland;xcb" or "xcb:option".
std::vector<std::string> PlatformNames(std::string_view setting) {
    std::vector<std::string> names;
    while (!setting.empty()) {
        const std::size_t end = setting.find(';');
        const std::string_view entry = setting.substr(0, end);
        names.emplace_back(entry.substr(0, entry.find(':')));
        setting = end == std::string_view::npos ? std::string_view() : setting.substr(end + 1);
    }
    return names;
}

bool IsWayland(const std::string& platform) { return platform.starts_with("wayland"); }

// Where libwayland would look for the compositor: WAYLAND_DISPLAY, "wayland-0" without it,
// taken from the runtime folder unless it is a path of its own.
std::string WaylandSocket(const EnvironmentLookup& environment) {
    std::string name = Value(environment, "WAYLAND_DISPLAY");
    if (name.empty()) {
        name = "wayland-0";
    }
    if (name.front() == '/') {
        return name;
    }
    const std::string runtime = Value(environment, "XDG_RUNTIME_DIR");
    return runtime.empty() ? std::string() : runtime + "/" + name;
}

bool WaylandAnswers(const EnvironmentLookup& environment, const DisplayProbes& probes) {
    // A compositor that started the program hands it a connected socket.
    if (!Value(environment, "WAYLAND_SOCKET").empty()) {
        return true;
    }
    const std::string socket = WaylandSocket(environment);
    return !socket.empty() && probes.WaylandAnswers(socket);
}

bool XAnswers(const EnvironmentLookup& environment, const DisplayProbes& probes) {
    const std::string display = Value(environment, "DISPLAY");
    return !display.empty() && probes.XServerAnswers(display);
}

bool ConnectsToX(const std::string& display) {
    // libxcb writes a refusing server's reason to stderr; the program's own line says it all.
    const int savedStderr = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
        ::dup2(nowhere, STDERR_FILENO);
        ::close(nowhere);
    }
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool connected = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (savedStderr >= 0) {
        ::dup2(savedStderr, STDERR_FILENO);
        ::close(savedStderr);
    }
    return connected;
}

bool ConnectsToSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(static_cast<char*>(address.sun_path), path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    const bool connected =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return connected;
}

}  // namespace

DisplayProbes ConnectingProbes() { return {ConnectsToX, ConnectsToSocket}; }

bool GraphicalSessionAvailable(const EnvironmentLookup& environment, const DisplayProbes& probes) {
    const std::vector<std::string> platforms = PlatformNames(Value(environment, "QT_QPA_PLATFORM"));
    if (platforms.empty()) {
        // Qt itself tries Wayland where a Wayland session is announced, and X where DISPLAY is.
        const bool waylandSession = !Value(environment, "WAYLAND_DISPLAY").empty() ||
                                    Value(environment, "XDG_SESSION_TYPE") == "wayland";
        return XAnswers(environment, probes) ||
               (waylandSession && WaylandAnswers(environment, probes));
    }
    for (const std::string& platform : platforms) {
        if (platform != "xcb" && !IsWayland(platform)) {
            return true;
        }
        if (platform == "xcb" ? XAnswers(environment, probes)
                              : WaylandAnswers(environment, probes)) {
            return true;
        }
    }
    return false;
}

}  // namespace form1
