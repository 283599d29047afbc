// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

#include "control_model.h"
#include "controls.h"

namespace reference_model {

// Everything a pupil can do in the window.
enum class PupilAct {
    SelectOption1,
    SelectOption2,
    SelectOption3,
    SelectOption4,
    PressCommand1,
    PressCommand2,
    PressCommand3,
    PressCommand4,
    CloseWindow,
};

std::string_view ActName(PupilAct act);

// The control an act clicks; the close control belongs to the window itself.
quiz::Control Target(PupilAct act);
bool IsSelection(PupilAct act);

// A control the pupil can reach: shown, and with its corner inside the window's inside.
bool WithinReach(const testing_model::ControlState& state);

// The acts open to the pupil on the screen given, in the order of PupilAct.
template <typename Screen>
std::vector<PupilAct> AvailableActs(const Screen& screen) {
    std::vector<PupilAct> acts;
    for (PupilAct act : {PupilAct::SelectOption1, PupilAct::SelectOption2, PupilAct::SelectOption3,
                         PupilAct::SelectOption4, PupilAct::PressCommand1, PupilAct::PressCommand2,
                         PupilAct::PressCommand3, PupilAct::PressCommand4}) {
        if (WithinReach(screen.State(Target(act)))) {
            acts.push_back(act);
        }
    }
    acts.push_back(PupilAct::CloseWindow);
    return acts;
}

}  // namespace reference_model
