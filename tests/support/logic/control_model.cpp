// SPDX-License-Identifier: GPL-3.0-or-later
#include "control_model.h"

#include <stdexcept>
#include <utility>

#include "form1_design.h"

namespace testing_model {

namespace {

// Keeps the controls' states in a table in memory, so that a run can go through without a window
// and a test can read the outcome. Operations that change what the window shows are logged through
// Record before they take effect, so the log holds the order they were asked for. The pupil's
// selection, the reach and reads of a value leave no log entry. A press of Command4 and the next
// message box can each run a bound callback before they return, so entries from that callback
// follow the entry that set it off.
bool IsOption(Control control) {
    // Holds only while the four options are consecutive enumerators.
    return control >= Control::Option1 && control <= Control::Option4;
}

}  // namespace

ControlModel::ControlModel() {
    for (const form1::ControlDesign& design : form1::Form1Controls) {
        ControlState& state = Mutable(design.Name);
        state.Caption = design.Caption;
        state.Visible = design.Visible;
        // A control without a design colour reads as 0, the same as one designed with colour 0.
        state.BackColour = design.BackColour.value_or(0);
        state.Place = {design.Left, design.Top};
    }
    Mutable(Control::Form1).Caption = form1::Form1Design.Caption;
    Mutable(Control::Form1).Visible = true;
}

const ControlState& ControlModel::State(Control control) const {
    return states_.at(static_cast<std::size_t>(control));
}

ControlState& ControlModel::Mutable(Control control) {
    return states_.at(static_cast<std::size_t>(control));
}

void ControlModel::Record(std::string entry) {
    if (ended_) {
        // A late operation is counted but still logged and carried out, so the log shows which one
        // it was.
        ++operationsAfterEnd_;
    }
    log_.push_back(std::move(entry));
}

void ControlModel::SelectByPupil(Control option) {
    if (!IsOption(option)) {
        throw std::invalid_argument("only option buttons can be selected");
    }
    for (int slot = 1; slot <= 4; ++slot) {
        // Every slot is written, chosen or not, which clears an earlier selection.
        Mutable(quiz::OptionButton(slot)).Selected = quiz::OptionButton(slot) == option;
    }
}

void ControlModel::SetCaption(Control control, std::string_view text) {
    Record("caption " + std::string(quiz::ControlName(control)) + " \"" + std::string(text) + "\"");
    Mutable(control).Caption = text;
}

void ControlModel::SetVisible(Control control, bool visible) {
    Record((visible ? "show " : "hide ") + std::string(quiz::ControlName(control)));
    Mutable(control).Visible = visible;
}

bool ControlModel::GetValue(Control option) const {
    if (!IsOption(option)) {
        throw std::invalid_argument("only option buttons have a value to read");
    }
    return State(option).Selected;
}

void ControlModel::SetValueFalse(Control option) {
    if (!IsOption(option)) {
        throw std::invalid_argument("only option buttons are unselected");
    }
    Record("unselect " + std::string(quiz::ControlName(option)));
    Mutable(option).Selected = false;
}

void ControlModel::PressCommand4() {
    Record("press Command4");
    if (press_) {
        press_();
    }
}

void ControlModel::SetBackColour(Control control, Colour colour) {
    Record("colour " + std::string(quiz::ControlName(control)) + " " + std::to_string(colour));
    Mutable(control).BackColour = colour;
}

void ControlModel::Move(Control control, Point place) {
    Record("move " + std::string(quiz::ControlName(control)) + " " + std::to_string(place.Left) +
           " " + std::to_string(place.Top));
    Mutable(control).Place = place;
}

void ControlModel::SetReachable(Control control, bool reachable) {
    Mutable(control).Reachable = reachable;
}

void ControlModel::MessageBox(std::string_view text) {
    Record("message \"" + std::string(text) + "\"");
    messages_.emplace_back(text);
    // The action is taken out before it runs, so a box opened from inside it does not run it
    // again, and it may set a new action for a later box.
    if (auto action = std::exchange(whileBoxOpen_, {})) {
        action();
    }
}

void ControlModel::EndProgram() {
    // Recorded while the flag is still unset, so the first end is not counted as late; a second
    // one is.
    Record("end");
    ended_ = true;
}

}  // namespace testing_model
