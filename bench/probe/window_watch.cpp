// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_watch.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace probe {

namespace {

// Windows vanish while we look at them (a message box closing, the program ending); the
// errors that follow are expected and must not end the watch.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

WindowWatch::WindowWatch(Display* display) : display_(display), root_(XDefaultRootWindow(display)) {
    int errorBase = 0;
    if (XDamageQueryExtension(display_, &damageEventBase_, &errorBase) == 0) {
        throw std::runtime_error("the X server has no Damage extension");
    }
    int major = 1;
    int minor = 1;
    XDamageQueryVersion(display_, &major, &minor);
    int testEvent = 0;
    int testError = 0;
    if (XTestQueryExtension(display_, &testEvent, &testError, &major, &minor) == 0) {
        throw std::runtime_error("the X server has no XTest extension");
    }
    XSetErrorHandler(IgnoreErrors);
    XSelectInput(display_, root_, SubstructureNotifyMask);
    XSync(display_, False);
}

WindowWatch::~WindowWatch() { XSelectInput(display_, root_, NoEventMask); }

void WindowWatch::Follow(pid_t pid, int pidfd) {
    pid_ = pid;
    pidfd_ = pidfd;
}

void WindowWatch::StartCovering(Tracked& tracked, const XWindowAttributes& attributes) {
    tracked.Mapped = true;
    tracked.Width = attributes.width;
    tracked.Height = attributes.height;
    tracked.Covered.assign(
        static_cast<std::size_t>(tracked.Width) * static_cast<std::size_t>(tracked.Height), false);
    tracked.CoveredCount = 0;
}

void WindowWatch::Track(Window window) {
    if (windows_.contains(window)) {
        return;
    }
    XSelectInput(display_, window, StructureNotifyMask | PropertyChangeMask);
    XDamageCreate(display_, window, XDamageReportRawRectangles);
    Tracked tracked;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) != 0) {
        tracked.MappedEarly = attributes.map_state != IsUnmapped;
    }
    auto [added, _] = windows_.emplace(window, std::move(tracked));
    Tracked& watched = added->second;
    if (main_ && watched.MappedEarly && IsOurs(window, watched)) {
        // Watched from now on, so that its unmapping counts; its drawing tells no time.
        StartCovering(watched, attributes);
        ++activity_.WindowsShown;
        activity_.MappedUnseen = true;
    }
}

bool WindowWatch::IsOurs(Window window, Tracked& tracked) {
    if (tracked.Ours) {
        return *tracked.Ours;
    }
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display_, window, pidAtom, 0, 1, False, XA_CARDINAL,
                                          &type, &format, &count, &after, &data);
    if (status != Success || data == nullptr || count == 0 || format != 32) {
        if (data != nullptr) {
            XFree(data);
        }
        // The property may still come; ask again at the next event of this window.
        return false;
    }
    long value = 0;
    std::copy_n(data, sizeof value, reinterpret_cast<unsigned char*>(&value));
    XFree(data);
    tracked.Ours = value == pid_;
    return *tracked.Ours;
}

void WindowWatch::Cover(Tracked& tracked, int x, int y, int width, int height) {
    const int left = std::clamp(x, 0, tracked.Width);
    const int right = std::clamp(x + width, 0, tracked.Width);
    const int top = std::clamp(y, 0, tracked.Height);
    const int bottom = std::clamp(y + height, 0, tracked.Height);
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            const auto cell =
                static_cast<std::size_t>(row) * static_cast<std::size_t>(tracked.Width) +
                static_cast<std::size_t>(column);
            if (!tracked.Covered[cell]) {
                tracked.Covered[cell] = true;
                ++tracked.CoveredCount;
            }
        }
    }
}

void WindowWatch::Note(Clock::time_point now) {
    ++activity_.Events;
    if (!activity_.First) {
        activity_.First = now;
    }
    activity_.Last = now;
}

void WindowWatch::Handle(XEvent& event, Clock::time_point now) {
    if (event.type == damageEventBase_ + XDamageNotify) {
        const auto& damage = *reinterpret_cast<XDamageNotifyEvent*>(&event);
        auto found = windows_.find(damage.drawable);
        if (found == windows_.end() || !found->second.Mapped) {
            return;
        }
        Tracked& tracked = found->second;
        Cover(tracked, damage.area.x, damage.area.y, damage.area.width, damage.area.height);
        Note(now);
        if (tracked.CoveredCount != static_cast<long>(tracked.Covered.size())) {
            return;
        }
        if (main_ == damage.drawable && !paintedDone_) {
            paintedDone_ = true;
            painted_ = now;
        } else if (main_ != damage.drawable && activity_.NewMapped && !activity_.NewPainted) {
            activity_.NewPainted = now;
        }
        return;
    }
    switch (event.type) {
        case CreateNotify:
            if (event.xcreatewindow.parent == root_) {
                Track(event.xcreatewindow.window);
            }
            break;
        case MapNotify: {
            // A window that is still a child of the root reports its map twice.
            if (event.xmap.event != event.xmap.window) {
                break;
            }
            auto found = windows_.find(event.xmap.window);
            if (found == windows_.end() || !IsOurs(found->first, found->second)) {
                break;
            }
            Tracked& tracked = found->second;
            XWindowAttributes attributes{};
            XGetWindowAttributes(display_, found->first, &attributes);
            StartCovering(tracked, attributes);
            if (!main_) {
                main_ = found->first;
                mapped_ = now;
            } else {
                ++activity_.WindowsShown;
                if (!activity_.NewMapped) {
                    activity_.NewMapped = now;
                }
            }
            Note(now);
            break;
        }
        case UnmapNotify:
        case DestroyNotify: {
            const Window window =
                event.type == UnmapNotify ? event.xunmap.window : event.xdestroywindow.window;
            const Window reporter =
                event.type == UnmapNotify ? event.xunmap.event : event.xdestroywindow.event;
            auto found = windows_.find(window);
            if (reporter != window || found == windows_.end()) {
                break;
            }
            if (found->second.Mapped && found->second.Ours.value_or(false)) {
                Note(now);
            }
            found->second.Mapped = false;
            if (event.type == DestroyNotify) {
                windows_.erase(found);
            }
            break;
        }
        default:
            break;
    }
}

void WindowWatch::CheckExit() {
    if (ended_ || pid_ <= 0) {
        return;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
}

bool WindowWatch::PumpOnce(Clock::time_point until) {
    bool handled = false;
    while (XPending(display_) > 0) {
        XEvent event{};
        XNextEvent(display_, &event);
        Handle(event, Clock::now());
        handled = true;
    }
    CheckExit();
    if (handled || ended_) {
        return true;
    }
    const auto now = Clock::now();
    if (now >= until) {
        return false;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    pollfd fds[2] = {{XConnectionNumber(display_), POLLIN, 0}, {pidfd_, POLLIN, 0}};
    poll(fds, pidfd_ >= 0 ? 2 : 1, static_cast<int>(wait));
    return false;
}

bool WindowWatch::WaitFirstPaint(Clock::time_point deadline, std::string& error) {
    while (!paintedDone_) {
        PumpOnce(deadline);
        for (auto& [window, tracked] : windows_) {
            if (tracked.MappedEarly && IsOurs(window, tracked)) {
                missedMap_ = true;
            }
        }
        if (missedMap_) {
            error = "the window was mapped before it could be watched";
            return false;
        }
        if (ended_) {
            error = "the program ended before its window was painted";
            return false;
        }
        if (Clock::now() >= deadline) {
            error = main_ ? "the window was mapped but never wholly painted"
                          : "no window of the program was mapped";
            return false;
        }
    }
    return true;
}

void WindowWatch::WaitUntil(const std::function<bool(const Activity&)>& reached,
                            Clock::time_point deadline) {
    while (!ended_ && !reached(activity_) && Clock::now() < deadline) {
        PumpOnce(deadline);
    }
}

Activity WindowWatch::WaitQuiet(std::chrono::milliseconds quiet, Clock::time_point deadline) {
    auto stillUntil = Clock::now() + quiet;
    while (!ended_) {
        const int before = activity_.Events;
        PumpOnce(std::min(stillUntil, deadline));
        if (activity_.Events != before) {
            stillUntil = *activity_.Last + quiet;
        }
        const auto now = Clock::now();
        if (now >= stillUntil || now >= deadline) {
            break;
        }
    }
    // Whatever the end of the process still took off the screen has arrived by now.
    XSync(display_, False);
    PumpOnce(Clock::now());
    return activity_;
}

void WindowWatch::WaitEnd(Clock::time_point deadline) {
    // Short waits, so that the exit is seen also where no pidfd wakes the poll.
    constexpr std::chrono::milliseconds kStep{50};
    while (!ended_ && Clock::now() < deadline) {
        PumpOnce(std::min(deadline, Clock::now() + kStep));
    }
}

void WindowWatch::MovePointer(int x, int y) {
    int rootX = x;
    int rootY = y;
    Window child = None;
    if (main_) {
        XTranslateCoordinates(display_, *main_, root_, x, y, &rootX, &rootY, &child);
    }
    XTestFakeMotionEvent(display_, -1, rootX, rootY, CurrentTime);
    XFlush(display_);
}

void WindowWatch::Button(bool press) {
    XTestFakeButtonEvent(display_, 1, press ? True : False, CurrentTime);
    XFlush(display_);
}

void WindowWatch::Key(const std::string& keysym, bool press) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym.c_str()));
    XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime);
    XFlush(display_);
}

bool WindowWatch::Capture(const std::string& path) {
    if (!main_) {
        return false;
    }
    const Tracked& tracked = windows_.at(*main_);
    XImage* image = XGetImage(display_, *main_, 0, 0, static_cast<unsigned>(tracked.Width),
                              static_cast<unsigned>(tracked.Height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << tracked.Width << ' ' << tracked.Height << "\n255\n";
    for (int y = 0; y < tracked.Height; ++y) {
        for (int x = 0; x < tracked.Width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const char rgb[3] = {static_cast<char>((pixel >> 16) & 0xff),
                                 static_cast<char>((pixel >> 8) & 0xff),
                                 static_cast<char>(pixel & 0xff)};
            out.write(rgb, sizeof rgb);
        }
    }
    XDestroyImage(image);
    return static_cast<bool>(out);
}

}  // namespace probe
