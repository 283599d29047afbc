// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and reports, as seen from outside it on the X server, when its window was
// mapped and first wholly painted; then, on commands read from stdin, clicks and types into it
// and reports how long the screen took to show the result. Used by the benchmark script.
//
//   screen_probe run [--timeout S] -- PROGRAM ARGS...
//
// Commands after "run" (one a line), each answered by one line of key=value words:
//   click X Y OUTCOME   press and release the left button at X,Y inside the window
//   key KEYSYM OUTCOME  press and release a key
//   capture FILE  write what the window shows as a PPM image
//   end           stop the program and wait for it
// OUTCOME is what the stimulus must bring before the screen's stillness counts as its end:
// "change" (anything drawn), "box" (a new window wholly painted, or mapped before it could be
// watched: "unseen=1" in the answer) or "end" (the process ends).
// A busy machine may take longer than the quiet period to show it.

#include <X11/Xlib.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "window_watch.h"

namespace {

using probe::Activity;
using probe::Clock;
using probe::WindowWatch;

// Long enough for every change a click causes to reach the screen: the program has no timers,
// so nothing it does comes later than this.
constexpr std::chrono::milliseconds kQuiet{300};
constexpr std::chrono::seconds kStimulusLimit{10};

using Outcome = std::function<bool(const Activity&)>;

// Empty for a word that names no outcome.
Outcome OutcomeNamed(const std::string& word, const WindowWatch& watch) {
    if (word == "change") {
        return [](const Activity& activity) { return activity.Events > 0; };
    }
    if (word == "box") {
        return [](const Activity& activity) {
            return activity.NewPainted.has_value() || activity.MappedUnseen;
        };
    }
    if (word == "end") {
        return [&watch](const Activity&) { return watch.Ended(); };
    }
    return {};
}

// The outcome word that ends a stimulus command; for a word that names none, the error is the
// command's answer and the outcome is empty.
Outcome ReadOutcome(std::istringstream& words, const WindowWatch& watch) {
    std::string word;
    words >> word;
    Outcome outcome = OutcomeNamed(word, watch);
    if (!outcome) {
        std::cout << "error unknown outcome " << word << std::endl;
    }
    return outcome;
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

void Report(const Activity& activity, Clock::time_point stimulus, const WindowWatch& watch) {
    std::cout << "activity events=" << activity.Events << " windows=" << activity.WindowsShown;
    if (activity.First && activity.Last) {
        std::cout << " first_ms=" << Milliseconds(*activity.First - stimulus)
                  << " last_ms=" << Milliseconds(*activity.Last - stimulus);
    }
    if (activity.NewMapped) {
        std::cout << " new_mapped_ms=" << Milliseconds(*activity.NewMapped - stimulus);
    }
    if (activity.NewPainted) {
        std::cout << " new_painted_ms=" << Milliseconds(*activity.NewPainted - stimulus);
    }
    if (activity.MappedUnseen) {
        std::cout << " unseen=1";
    }
    std::cout << " ended=" << (watch.Ended() ? 1 : 0) << std::endl;
}

// Once the stimulus is given: what it brought until the screen was still again.
void ReportOutcome(WindowWatch& watch, Clock::time_point stimulus, const Outcome& outcome) {
    watch.WaitUntil(outcome, stimulus + kStimulusLimit);
    Report(watch.WaitQuiet(kQuiet, stimulus + kStimulusLimit), stimulus, watch);
}

// Measures from the release, when a button's Click is raised; the press only draws the
// button pushed in and is let settle first.
void Click(WindowWatch& watch, int x, int y, const Outcome& outcome) {
    watch.MovePointer(x, y);
    watch.WaitQuiet(kQuiet, Clock::now() + kStimulusLimit);
    watch.Button(true);
    watch.WaitQuiet(kQuiet, Clock::now() + kStimulusLimit);
    watch.ResetActivity();
    const auto stimulus = Clock::now();
    watch.Button(false);
    ReportOutcome(watch, stimulus, outcome);
}

// Dialogs act on the press of a key, so the press is the stimulus.
void Key(WindowWatch& watch, const std::string& keysym, const Outcome& outcome) {
    watch.WaitQuiet(kQuiet, Clock::now() + kStimulusLimit);
    watch.ResetActivity();
    const auto stimulus = Clock::now();
    watch.Key(keysym, true);
    watch.Key(keysym, false);
    ReportOutcome(watch, stimulus, outcome);
}

int Run(Display* display, double timeoutSeconds, char** program) {
    WindowWatch watch(display);
    fcntl(XConnectionNumber(display), F_SETFD, FD_CLOEXEC);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return 1;
    }
    if (pid == 0) {
        // The program's own output must not mix with the answers on stdout.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(program[0], program);
        std::perror(program[0]);
        _exit(127);
    }
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    watch.Follow(pid, pidfd);
    std::cout << "started pid=" << pid << std::endl;

    std::string error;
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(timeoutSeconds));
    if (!watch.WaitFirstPaint(deadline, error)) {
        std::cout << "error " << error << std::endl;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    std::cout << "painted map_ms=" << Milliseconds(watch.Mapped() - start)
              << " paint_ms=" << Milliseconds(watch.Painted() - start) << std::endl;

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "click") {
            int x = 0;
            int y = 0;
            words >> x >> y;
            if (const Outcome outcome = ReadOutcome(words, watch)) {
                Click(watch, x, y, outcome);
            }
        } else if (command == "key") {
            std::string keysym;
            words >> keysym;
            if (const Outcome outcome = ReadOutcome(words, watch)) {
                Key(watch, keysym, outcome);
            }
        } else if (command == "capture") {
            std::string path;
            words >> path;
            std::cout << (watch.Capture(path) ? "captured" : "error nothing to capture")
                      << std::endl;
        } else if (command == "end") {
            break;
        } else {
            std::cout << "error unknown command " << command << std::endl;
        }
    }
    if (!watch.Ended()) {
        kill(pid, SIGTERM);
        // Wait for the process itself, not only for its window: under valgrind it still writes
        // its profile after the window has gone.
        watch.WaitEnd(Clock::now() + std::chrono::seconds(60));
    }
    if (!watch.Ended()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::cout << "ended status=" << watch.ExitStatus() << std::endl;
    close(pidfd);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::cerr << "cannot open the X display\n";
        return 1;
    }
    int status = 2;
    if (!args.empty() && args[0] == "run") {
        double timeout = 30;
        std::size_t next = 1;
        if (next + 1 < args.size() && args[next] == "--timeout") {
            timeout = std::stod(args[next + 1]);
            next += 2;
        }
        if (next < args.size() && args[next] == "--" && next + 1 < args.size()) {
            status = Run(display, timeout, argv + next + 2);
        }
    }
    if (status == 2) {
        std::cerr << "usage: screen_probe run [--timeout S] -- PROGRAM ARGS...\n";
    }
    XCloseDisplay(display);
    return status;
}
