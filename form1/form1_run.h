// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "controls.h"
#include "form1_widgets.h"
#include "random_source.h"
#include "test_run.h"

namespace form1 {

// The test run as Form1 holds it, the same in every front end. It stands between the test
// logic and the window's controls, so it knows what the pupil can reach:
// - a Click of a command button runs its action only while the button is shown and not moved
//   out of sight, no message box is open and the program has not ended, whatever sent the
//   click (the mouse, a key, a screen reader); only the logic's own press of Command4 runs
//   while the button is hidden;
// - a close ends the program at once, in every state, a message box open or not;
// - the program ends once, and no click reaches the logic after that.
class Form1Run final : private quiz::Controls {
  public:
    // The window's controls start as the design table has them.
    Form1Run(Form1Widgets& window, quiz::RandomSource& random);

    // Tells the window what the pupil can reach, control by control, once it has made them.
    void ShowReach();

    // A Click of a command button from outside the program: the pupil's, or a tool's.
    void Click(quiz::Control button);
    // The close control, the window manager or another program asks the program to end.
    void Close();

    // Shown and not moved out of sight: the pupil can see it and reach it.
    [[nodiscard]] bool Reachable(quiz::Control control) const;
    [[nodiscard]] quiz::Point Place(quiz::Control control) const;
    [[nodiscard]] bool BoxOpen() const { return openBoxes_ > 0; }
    [[nodiscard]] bool Ended() const { return ended_; }
    [[nodiscard]] const quiz::TestSession& Session() const { return run_.Session(); }

  private:
    struct Reach {
        bool Visible = true;
        quiz::Point Place;
        [[nodiscard]] bool Reachable() const { return Visible && Place != quiz::OffScreen; }
    };

    void SetCaption(quiz::Control control, std::string_view text) override;
    void SetVisible(quiz::Control control, bool visible) override;
    [[nodiscard]] bool GetValue(quiz::Control option) const override;
    void SetValueFalse(quiz::Control option) override;
    void PressCommand4() override;
    void SetBackColour(quiz::Control control, quiz::Colour colour) override;
    void Move(quiz::Control control, quiz::Point place) override;
    void MessageBox(std::string_view text) override;
    void EndProgram() override;

    // The logic's own press: it runs whatever the button's state, nested inside the caller,
    // until the program has ended.
    void Press(quiz::Control button);
    // Records the control's new reach and tells the window first when it changes.
    void ChangeReach(quiz::Control control, const Reach& reach);
    [[nodiscard]] Reach& ReachOf(quiz::Control control);

    Form1Widgets& window_;
    quiz::TestRun run_;
    std::array<Reach, quiz::kControlCount> reach_{};
    int openBoxes_ = 0;
    bool ended_ = false;
};

}  // namespace form1
