// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "control_model.h"
#include "reference_run.h"
#include "scripted_random.h"
#include "test_session.h"

namespace reference_model {

using Findings = std::vector<std::string>;

std::string Describe(const quiz::Point& place);

// Each finding names the control and the property in which the screen departs from the
// reference. Screen is anything with State(Control) giving a ControlState: the model of the
// controls, or a reading of the real widgets, which also says by SamePlace when a place in
// whole pixels stands for a place in twips.
template <typename Screen>
void CompareScreen(const ReferenceRun& reference, const Screen& screen, Findings& findings) {
    for (Control control : ReferenceRun::TrackedControls()) {
        const ControlState& expected = reference.Expected(control);
        const ControlState& shown = screen.State(control);
        const auto name = [control] { return std::string(quiz::ControlName(control)); };
        if (shown.Caption != expected.Caption) {
            findings.push_back(name() + " reads \"" + shown.Caption + "\", expected \"" +
                               expected.Caption + "\"");
        }
        if (shown.Visible != expected.Visible) {
            findings.push_back(name() + (shown.Visible ? " is shown" : " is hidden") +
                               ", expected the opposite");
        }
        bool samePlace = shown.Place == expected.Place;
        if constexpr (requires { screen.SamePlace(shown.Place, expected.Place); }) {
            samePlace = screen.SamePlace(shown.Place, expected.Place);
        }
        if (!samePlace) {
            findings.push_back(name() + " is at " + Describe(shown.Place) + ", expected " +
                               Describe(expected.Place));
        }
        if (control >= Control::Option1 && control <= Control::Option4) {
            if (shown.Selected != expected.Selected) {
                findings.push_back(name() + (shown.Selected ? " is selected" : " is not selected") +
                                   ", expected the opposite");
            }
            if (shown.BackColour != expected.BackColour) {
                findings.push_back(name() + " has back colour " + std::to_string(shown.BackColour) +
                                   ", expected " + std::to_string(expected.BackColour));
            }
        }
    }
}

// Compares the messages shown from index `from` on with those the reference expects.
void CompareMessages(const ReferenceRun& reference, const std::vector<std::string>& shown,
                     std::size_t from, Findings& findings);

void CompareSession(const ReferenceRun& reference, const quiz::TestSession& session,
                    Findings& findings);

// The rules that hold between actions whatever the pupil did.
void CheckInvariants(const quiz::TestSession& session, Findings& findings);

// The program must seed before it draws and take exactly the numbers the reference takes.
void CompareDraws(const testing_model::ScriptedRandom& program,
                  const testing_model::ScriptedRandom& reference, Findings& findings);

}  // namespace reference_model
