// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "controls.h"

namespace form1 {

// What a window does to its widgets for Form1Run, and nothing else: the rules of which click
// counts, the nested press of Command4, the close and the one end are Form1Run's.
class Form1Widgets {
  public:
    virtual ~Form1Widgets() = default;

    virtual void SetCaption(quiz::Control control, std::string_view text) = 0;
    virtual void SetVisible(quiz::Control control, bool visible) = 0;
    [[nodiscard]] virtual bool GetValue(quiz::Control option) const = 0;
    virtual void SetValueFalse(quiz::Control option) = 0;
    virtual void SetBackColour(quiz::Control control, quiz::Colour colour) = 0;
    virtual void Move(quiz::Control control, quiz::Point place) = 0;
    // Whether the pupil can reach the control: given for every control once the window has
    // made them, and again before each SetVisible or Move that changes it, so that the window
    // knows where the focus may go while it hides or moves the control.
    virtual void SetReachable(quiz::Control control, bool reachable) = 0;
    // The modal box of quiz::Controls::MessageBox.
    virtual void MessageBox(std::string_view text) = 0;
    // Leaves the event loop; called once.
    virtual void EndProgram() = 0;
};

}  // namespace form1
