// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "agreement.h"
#include "box_closer.h"
#include "form1.h"
#include "random_pupil.h"
#include "reference_run.h"
#include "scripted_random.h"
#include "widget_screen.h"

namespace robustness {

// Keys the pupil presses in the window, beside the clicks of the random pupil.
enum class PupilKey { Tab, ShiftTab, Space, Left, Right, Up, Down };

struct WindowFigures {
    long long Sequences = 0;
    long long Steps = 0;
    long long Keys = 0;
    long long Boxes = 0;
    long long ClicksBehindBoxes = 0;
    long long Ends = 0;
    long long ReachedNotice = 0;
};

// One random sequence on a fresh, shown Form1 whose end of the program is only counted. The
// mouse clicks go to the widgets, the keys to the focused widget, as the pupil's do; after each
// act the widgets, the boxes shown, the session and the focus are checked against the
// reference.
class WindowSequence {
  public:
    explicit WindowSequence(std::uint64_t seed);
    WindowSequence(const WindowSequence&) = delete;
    WindowSequence& operator=(const WindowSequence&) = delete;

    // The account of the first disagreement, or nothing.
    std::optional<std::string> Run(WindowFigures& figures);

  private:
    std::string Do(reference_model::PupilAct act);
    std::string Press(PupilKey key);
    void Check(reference_model::Findings& findings);
    void CheckFocus(reference_model::Findings& findings) const;

    std::uint64_t seed_;
    bool active_ = false;
    int ends_ = 0;
    reference_model::RandomPupil pupil_;
    // The program and the reference draw the same numbers, the pupil's.
    testing_model::ScriptedRandom programRandom_{
        pupil_.Numbers(), testing_model::ScriptedRandom::WhenSpent::CycleTenths};
    testing_model::ScriptedRandom referenceRandom_{
        pupil_.Numbers(), testing_model::ScriptedRandom::WhenSpent::CycleTenths};
    form1::Form1 form_;
    WidgetScreen screen_{form_};
    BoxCloser closer_{form_};
    reference_model::ReferenceRun reference_{referenceRandom_};
    std::mt19937_64 hands_;
    std::size_t messagesSeen_ = 0;
    std::size_t problemsSeen_ = 0;
};

}  // namespace robustness
