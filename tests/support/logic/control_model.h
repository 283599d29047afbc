// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "controls.h"
#include "form1_widgets.h"
#include "test_run.h"

namespace testing_model {

using quiz::Colour;
using quiz::Control;
using quiz::Point;

struct ControlState {
    std::string Caption;
    bool Visible = false;
    bool Selected = false;
    Colour BackColour = 0;
    Point Place;
    // As Form1Run last told it.
    bool Reachable = false;
};

// A model of Form1's controls, starting from the window's design state. It records every
// message box and every operation. Under the logic alone it stands for the window and Form1Run
// together, and on a press of Command4 runs the press it was bound to; under Form1Run it stands
// for the window's widgets, and keeps the reach Form1Run tells it.
class ControlModel final : public quiz::Controls, public form1::Form1Widgets {
  public:
    ControlModel();

    void Bind(quiz::TestRun& run) {
        BindPress([&run] { run.Click(Control::Command4); });
    }
    void BindPress(std::function<void()> press) { press_ = std::move(press); }
    // Runs once inside the next message box, while it is open.
    void WhileNextBoxOpen(std::function<void()> action) { whileBoxOpen_ = std::move(action); }

    // What the pupil does: a click on an option button selects it and unselects the others.
    void SelectByPupil(Control option);

    [[nodiscard]] const ControlState& State(Control control) const;
    [[nodiscard]] const std::string& Caption(Control control) const {
        return State(control).Caption;
    }
    [[nodiscard]] const std::vector<std::string>& Messages() const { return messages_; }
    [[nodiscard]] const std::vector<std::string>& Log() const { return log_; }
    [[nodiscard]] bool Ended() const { return ended_; }
    // Operations asked for after the program was ended; there must be none.
    [[nodiscard]] int OperationsAfterEnd() const { return operationsAfterEnd_; }
    void ClearLog() { log_.clear(); }

    void SetCaption(Control control, std::string_view text) override;
    void SetVisible(Control control, bool visible) override;
    [[nodiscard]] bool GetValue(Control option) const override;
    void SetValueFalse(Control option) override;
    void PressCommand4() override;
    void SetBackColour(Control control, Colour colour) override;
    void Move(Control control, Point place) override;
    void SetReachable(Control control, bool reachable) override;
    void MessageBox(std::string_view text) override;
    void EndProgram() override;

  private:
    ControlState& Mutable(Control control);
    void Record(std::string entry);

    std::array<ControlState, quiz::kControlCount> states_{};
    std::vector<std::string> messages_;
    std::vector<std::string> log_;
    std::function<void()> press_;
    std::function<void()> whileBoxOpen_;
    bool ended_ = false;
    int operationsAfterEnd_ = 0;
};

}  // namespace testing_model
