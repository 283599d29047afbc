// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1_design.h"

#include <stdexcept>

namespace form1 {

namespace {

using enum ControlType;
using enum TextAlignment;
using quiz::Control;
namespace c = colours;
namespace f = fonts;
// Marks a colour cell of the table as empty, so that the optional in BackColour or TextColour
// holds nothing. Empty is not the same as black: Label1 has c::Black, a set colour whose value is
// 0, while Command4 has no text colour at all. Code that reads these fields has to ask whether a
// value is present, not whether the number is zero.
constexpr std::nullopt_t kPlatform = std::nullopt;
// The same empty value as kPlatform under a second name, for the alignment column. The rows are
// filled by position and the compiler would take either name in any optional column, so the names
// only help the reader. The eight labels give an alignment; the ten other rows use this.
constexpr std::nullopt_t kByKind = std::nullopt;

}  // namespace

// clang-format off
const std::array<ControlDesign, 18> Form1Controls{{
//   name               type           container        left   top width height  visible tab  caption                                    back           text          font           alignment
    {Control::Command4, CommandButton, Control::Form1,  3000, 5040, 2895,  495, false, 16, "Следующий вопрос",                       c::Pink,        kPlatform,  f::LargeBold, kByKind},
    {Control::Picture1, PictureBox,    Control::Form1,   360,  960, 8055, 3735, true,  15, "",                                       kPlatform,      kPlatform,  std::nullopt, kByKind},
    {Control::Command3, CommandButton, Control::Form1,  6480, 5040, 1935,  495, true,  11, "Выход",                                  c::Pink,        kPlatform,  f::LargeBold, kByKind},
    {Control::Command2, CommandButton, Control::Form1,   360, 5040, 1935,  495, true,   9, "Проверить",                              c::Pink,        kPlatform,  f::LargeBold, kByKind},
    {Control::Command1, CommandButton, Control::Form1,  3480, 5040, 2055,  495, true,   2, "Начать тест",                            c::LightYellow, kPlatform,  f::LargeBold, kByKind},
    {Control::Frame1,   Frame,         Control::Form1,   240, 2160, 8295, 2775, true,   1, "",                                       c::LightPink,   c::Purple,  f::LargeBold, kByKind},
    {Control::Option4,  OptionButton,  Control::Frame1,  360,  360, 11895, 375, false,  7, "",                                       c::LightPink,   kPlatform,  f::Large,     kByKind},
    {Control::Option3,  OptionButton,  Control::Frame1,  360,  360, 11895, 375, false,  6, "",                                       c::LightGreen,  kPlatform,  f::Large,     kByKind},
    {Control::Option2,  OptionButton,  Control::Frame1,  360,  360, 11895, 375, false,  5, "",                                       c::LightGreen,  kPlatform,  f::Large,     kByKind},
    {Control::Option1,  OptionButton,  Control::Frame1,  360,  360, 11895, 375, false,  4, "",                                       c::LightGreen,  kPlatform,  f::Large,     kByKind},
    {Control::Label8,   Label,         Control::Form1,  7320,  120,  855,  375, true,  17, "",                                       c::LightPink,   kPlatform,  f::Large,     Left},
    {Control::Label7,   Label,         Control::Form1,  3240, 5640, 2295,  255, true,  14, "",                                       c::LightPink,   c::DarkRed, f::SmallBold, Centred},
    {Control::Label6,   Label,         Control::Form1,  6960,  120,  615,  375, true,  13, "",                                       c::LightPink,   kPlatform,  f::Large,     Left},
    {Control::Label5,   Label,         Control::Form1,  5520,  120, 1335,  375, true,  12, "Вопрооос:",                              c::LightPink,   kPlatform,  f::Large,     Right},
    {Control::Label4,   Label,         Control::Form1,  6960,  480,  615,  255, true,  10, "",                                       c::LightPink,   kPlatform,  f::Large,     Left},
    {Control::Label3,   Label,         Control::Form1,  5520,  480, 1335,  255, true,   8, "Ощибок:",                                c::LightPink,   kPlatform,  f::Large,     Right},
    {Control::Label2,   Label,         Control::Form1,   840,  240, 2055,  495, true,   3, "Тишковинская школа, 2007-2008 уч. год",  c::LightPink,   kPlatform,  f::Small,     Centred},
    {Control::Label1,   Label,         Control::Form1,   360,  840, 8175, 1335, true,   0, "",                                       c::LightPink,   c::Black,   f::LargeBold, Left},
}};
// clang-format on

const ControlDesign& DesignOf(Control name) {
    // Searches by name because the rows stand in layout order and Form1 has none, so a control's
    // number is no index into the table. The order matters elsewhere too: Frame1 comes before its
    // four options, and the bare window looks up each container's handle as it goes down the rows,
    // so the frame has to be made first. A search for Frame1 ends at the sixth row, one for Label1
    // at the eighteenth.
    for (const ControlDesign& design : Form1Controls) {
        if (design.Name == name) {
            return design;
        }
    }
    // Reached for Control::Form1, which appears in the table only as a container; the window's own
    // measures are in Form1Design.
    throw std::out_of_range("Form1 has no such control");
}

}  // namespace form1
