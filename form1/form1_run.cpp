// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1_run.h"

#include "form1_design.h"

namespace form1 {

using quiz::Control;

// run_ keeps its place before reach_, openBoxes_ and ended_ in the class, so these are not yet
// initialised while it is built with *this.
Form1Run::Form1Run(Form1Widgets& window, quiz::RandomSource& random)
    : window_(window), run_(*this, random) {
    for (const ControlDesign& design : Form1Controls) {
        // Form1 has no row and keeps the default, visible.
        ReachOf(design.Name) = {design.Visible, {design.Left, design.Top}};
    }
}

void Form1Run::ShowReach() {
    for (const ControlDesign& design : Form1Controls) {
        window_.SetReachable(design.Name, Reachable(design.Name));
    }
}

void Form1Run::Click(Control button) {
    // The filter for clicks from outside. PressCommand4 goes straight to Press, so the logic can
    // press a hidden button.
    if (!BoxOpen() && Reachable(button)) {
        Press(button);
    }
}

void Form1Run::Press(Control button) {
    if (!ended_) {
        run_.Click(button);
    }
}

void Form1Run::Close() { EndProgram(); }

bool Form1Run::Reachable(Control control) const {
    return reach_.at(static_cast<std::size_t>(control)).Reachable();
}

quiz::Point Form1Run::Place(Control control) const {
    return reach_.at(static_cast<std::size_t>(control)).Place;
}

Form1Run::Reach& Form1Run::ReachOf(Control control) {
    return reach_.at(static_cast<std::size_t>(control));
}

void Form1Run::ChangeReach(Control control, const Reach& reach) {
    Reach& recorded = ReachOf(control);
    // Compared before the record is overwritten. Moving a hidden control leaves it unreachable
    // both times, so the window is told nothing.
    const bool changed = recorded.Reachable() != reach.Reachable();
    recorded = reach;
    if (changed) {
        window_.SetReachable(control, reach.Reachable());
    }
}

void Form1Run::SetCaption(Control control, std::string_view text) {
    window_.SetCaption(control, text);
}

void Form1Run::SetVisible(Control control, bool visible) {
    // Comes before the window's own SetVisible, so that the focus can leave a control about to be
    // hidden.
    ChangeReach(control, {visible, Place(control)});
    window_.SetVisible(control, visible);
}

bool Form1Run::GetValue(Control option) const { return window_.GetValue(option); }

void Form1Run::SetValueFalse(Control option) { window_.SetValueFalse(option); }

void Form1Run::PressCommand4() { Press(Control::Command4); }

void Form1Run::SetBackColour(Control control, quiz::Colour colour) {
    window_.SetBackColour(control, colour);
}

void Form1Run::Move(Control control, quiz::Point place) {
    ChangeReach(control, {ReachOf(control).Visible, place});
    window_.Move(control, place);
}

void Form1Run::MessageBox(std::string_view text) {
    // A close while the box is open ends the program from inside it; the window closes the
    // box as it ends, and the rest of the action changes nothing on the screen.
    ++openBoxes_;
    // Clicks that arrive while this call runs find BoxOpen true and are dropped.
    window_.MessageBox(text);
    --openBoxes_;
}

void Form1Run::EndProgram() {
    if (ended_) {
        return;
    }
    // Set before the window is called, so a Close arriving from inside EndProgram returns at the
    // test above.
    ended_ = true;
    window_.EndProgram();
}

}  // namespace form1
