// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include <array>
#include <stdexcept>

namespace quiz {

namespace {

// Maps controls to names and answer slots to option buttons; both lean on the enum's order, so
// this table must follow it entry by entry and Option1 to Option4 must stay consecutive.
constexpr std::array<std::string_view, kControlCount> kControlNames{
    "Form1",   "Command1", "Command2", "Command3", "Command4", "Option1", "Option2",
    "Option3", "Option4",  "Frame1",   "Picture1", "Label1",   "Label2",  "Label3",
    "Label4",  "Label5",   "Label6",   "Label7",   "Label8",
};

}  // namespace

std::string_view ControlName(Control control) {
    return kControlNames.at(static_cast<std::size_t>(control));
}

Control OptionButton(int slot) {
    if (slot < 1 || slot > 4) {
        throw std::out_of_range("answer slot outside 1 to 4");
    }
    // Slot 3 gives Option1 + 2, which is Option3.
    return static_cast<Control>(static_cast<int>(Control::Option1) + slot - 1);
}

}  // namespace quiz
