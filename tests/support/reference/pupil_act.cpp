// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil_act.h"

#include <array>

namespace reference_model {

namespace {

struct ActRow {
    std::string_view Name;
    quiz::Control Control;
};

constexpr std::array<ActRow, 9> kActs{{
    {"select Option1", quiz::Control::Option1},
    {"select Option2", quiz::Control::Option2},
    {"select Option3", quiz::Control::Option3},
    {"select Option4", quiz::Control::Option4},
    {"press Command1", quiz::Control::Command1},
    {"press Command2", quiz::Control::Command2},
    {"press Command3", quiz::Control::Command3},
    {"press Command4", quiz::Control::Command4},
    {"close the window", quiz::Control::Form1},
}};

constexpr quiz::Twips kInsideWidth = 8775;
constexpr quiz::Twips kInsideHeight = 6045;

}  // namespace

std::string_view ActName(PupilAct act) { return kActs.at(static_cast<std::size_t>(act)).Name; }

quiz::Control Target(PupilAct act) { return kActs.at(static_cast<std::size_t>(act)).Control; }

bool IsSelection(PupilAct act) { return act <= PupilAct::SelectOption4; }

bool WithinReach(const testing_model::ControlState& state) {
    return state.Visible && state.Place.Left >= 0 && state.Place.Top >= 0 &&
           state.Place.Left < kInsideWidth && state.Place.Top < kInsideHeight;
}

}  // namespace reference_model
