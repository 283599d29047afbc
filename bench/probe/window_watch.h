// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace probe {

using Clock = std::chrono::steady_clock;

// What the program's windows did on the screen since the last reset: drawing, windows shown
// and taken away. The end of the process does not count as a change of the screen.
struct Activity {
    int Events = 0;
    int WindowsShown = 0;
    std::optional<Clock::time_point> First;
    std::optional<Clock::time_point> Last;
    // The first new window (a message box): when it was mapped and when wholly painted.
    std::optional<Clock::time_point> NewMapped;
    std::optional<Clock::time_point> NewPainted;
    // A new window that was mapped before the watch had its events: it was shown, but when
    // is not known. A busy machine can let the program and the window manager map a box
    // before the watch has seen it made.
    bool MappedUnseen = false;
};

// Watches, from outside, the top-level windows of one process (found by _NET_WM_PID) through
// the Damage extension, and drives the pointer and keyboard through XTest.
class WindowWatch {
  public:
    explicit WindowWatch(Display* display);
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;
    ~WindowWatch();

    // The process to watch; pidfd becomes readable when it ends.
    void Follow(pid_t pid, int pidfd);

    // Waits until the first window of the process is mapped and drawing has covered all of it.
    // Fills error and returns false on a timeout, on the end of the process, or when the window
    // was mapped before it could be watched.
    bool WaitFirstPaint(Clock::time_point deadline, std::string& error);
    [[nodiscard]] Clock::time_point Mapped() const { return mapped_; }
    [[nodiscard]] Clock::time_point Painted() const { return painted_; }

    // Handles events until what the caller waits for has come (the process may also end on
    // the way), or the deadline has passed.
    void WaitUntil(const std::function<bool(const Activity&)>& reached, Clock::time_point deadline);

    // Handles events until the screen has been still for the quiet period, the process has
    // ended, or the deadline has passed; returns what happened meanwhile.
    Activity WaitQuiet(std::chrono::milliseconds quiet, Clock::time_point deadline);
    void ResetActivity() { activity_ = {}; }

    // A point given inside the first window, in its own pixels.
    void MovePointer(int x, int y);
    void Button(bool press);
    void Key(const std::string& keysym, bool press);

    // Writes what the first window shows as a binary PPM image.
    bool Capture(const std::string& path);

    // Waits until the process has ended, or the deadline has passed.
    void WaitEnd(Clock::time_point deadline);

    [[nodiscard]] bool Ended() const { return ended_; }
    [[nodiscard]] int ExitStatus() const { return exitStatus_; }

  private:
    struct Tracked {
        std::optional<bool> Ours;
        bool MappedEarly = false;
        bool Mapped = false;
        int Width = 0;
        int Height = 0;
        std::vector<bool> Covered;
        long CoveredCount = 0;
    };

    bool PumpOnce(Clock::time_point until);
    void Handle(XEvent& event, Clock::time_point now);
    void Track(Window window);
    // A window seen mapped: its drawing is counted over its whole size from now on.
    static void StartCovering(Tracked& tracked, const XWindowAttributes& attributes);
    bool IsOurs(Window window, Tracked& tracked);
    void Cover(Tracked& tracked, int x, int y, int width, int height);
    void Note(Clock::time_point now);
    void CheckExit();

    Display* display_;
    Window root_;
    int damageEventBase_ = 0;
    pid_t pid_ = 0;
    int pidfd_ = -1;
    bool ended_ = false;
    int exitStatus_ = 0;
    std::map<Window, Tracked> windows_;
    std::optional<Window> main_;
    bool missedMap_ = false;
    Clock::time_point mapped_{};
    Clock::time_point painted_{};
    bool paintedDone_ = false;
    Activity activity_;
};

}  // namespace probe
