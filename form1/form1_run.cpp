// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1_run.h"

#include "form1_design.h"

namespace form1 {

using quiz::Control;

Form1Run::Form1Run(quiz::Controls& window, quiz::RandomSource& random)
    : window_(window), run_(*this, random) {
    for (const ControlDesign& design : Form1Controls) {
        ReachOf(design.Name) = {design.Visible, {design.Left, design.Top}};
    }
}

void Form1Run::Click(Control button) {
    if (!BoxOpen() && Reachable(button)) {
        Press(button);
    }
}

void Form1Run::Press(Control button) {
    if (!ended_) {
        run_.Click(button);
    }
}

void Form1Run::Close() {
    if (BoxOpen()) {
        closeRequested_ = true;
        return;
    }
    EndProgram();
}

bool Form1Run::Reachable(Control control) const {
    const Reach& reach = reach_.at(static_cast<std::size_t>(control));
    return reach.Visible && reach.Place != quiz::OffScreen;
}

quiz::Point Form1Run::Place(Control control) const {
    return reach_.at(static_cast<std::size_t>(control)).Place;
}

Form1Run::Reach& Form1Run::ReachOf(Control control) {
    return reach_.at(static_cast<std::size_t>(control));
}

void Form1Run::SetCaption(Control control, std::string_view text) {
    window_.SetCaption(control, text);
}

void Form1Run::SetVisible(Control control, bool visible) {
    ReachOf(control).Visible = visible;
    window_.SetVisible(control, visible);
}

bool Form1Run::GetValue(Control option) const { return window_.GetValue(option); }

void Form1Run::SetValueFalse(Control option) { window_.SetValueFalse(option); }

void Form1Run::PressCommand4() { window_.PressCommand4(); }

void Form1Run::SetBackColour(Control control, quiz::Colour colour) {
    window_.SetBackColour(control, colour);
}

void Form1Run::Move(Control control, quiz::Point place) {
    ReachOf(control).Place = place;
    window_.Move(control, place);
}

void Form1Run::MessageBox(std::string_view text) {
    ++openBoxes_;
    window_.MessageBox(text);
    --openBoxes_;
    if (closeRequested_ && !BoxOpen()) {
        EndProgram();
    }
}

void Form1Run::EndProgram() {
    if (ended_) {
        return;
    }
    ended_ = true;
    window_.EndProgram();
}

}  // namespace form1
