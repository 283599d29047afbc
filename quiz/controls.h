// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace quiz {

// The window and its controls, addressed by the names the test logic uses.
enum class Control {
    Form1,
    Command1,
    Command2,
    Command3,
    Command4,
    Option1,
    Option2,
    Option3,
    Option4,
    Frame1,
    Picture1,
    Label1,
    Label2,
    Label3,
    Label4,
    Label5,
    Label6,
    Label7,
    Label8,
};

inline constexpr int kControlCount = static_cast<int>(Control::Label8) + 1;

std::string_view ControlName(Control control);

// An answer slot from 1 to 4 is the option button with that number.
Control OptionButton(int slot);

// Positions and sizes are in twips: 15 twips make one pixel at 96 dots per inch.
using Twips = int;

struct Point {
    Twips Left = 0;
    Twips Top = 0;
    friend bool operator==(Point, Point) = default;
};

// A point outside the window's inside (8775 x 6045): a control moved there is out of sight.
inline constexpr Point OffScreen{14000, 10000};

// A 24-bit colour written 0x00BBGGRR, red in the lowest byte.
using Colour = std::uint32_t;

// The window's background, which the start gives three option buttons too.
inline constexpr Colour LightPink = 0x00FFC0FF;

// The operations the test logic performs on the window. The program implements them on the
// real widgets, the tests on a model of the controls.
class Controls {
  public:
    virtual ~Controls() = default;

    virtual void SetCaption(Control control, std::string_view text) = 0;
    virtual void SetVisible(Control control, bool visible) = 0;
    // True when the option button is selected.
    [[nodiscard]] virtual bool GetValue(Control option) const = 0;
    // Unselects the option button; none stays selected until the pupil picks one.
    virtual void SetValueFalse(Control option) = 0;
    // Raises the Click of Command4 at once, as if the pupil had clicked it, also while the
    // button is hidden: its action runs to its end nested inside the caller.
    virtual void PressCommand4() = 0;
    virtual void SetBackColour(Control control, Colour colour) = 0;
    // Sets left and top within the control's container, keeping width and height.
    virtual void Move(Control control, Point place) = 0;
    // A modal box titled "Внимание!" with a question-mark icon and one OK button; returns once
    // it is closed, however it was closed.
    virtual void MessageBox(std::string_view text) = 0;
    // Ends the program: no further event is handled. The caller returns straight after.
    virtual void EndProgram() = 0;
};

}  // namespace quiz
