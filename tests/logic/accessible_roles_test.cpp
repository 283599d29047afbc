// SPDX-License-Identifier: GPL-3.0-or-later
// The states a screen reader is told of a control, from what the window knows of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "accessible_roles.h"

namespace {

using enum form1::ControlType;
using form1::ControlFacts;

// The bits of Microsoft Active Accessibility's STATE_SYSTEM_* states.
constexpr std::uint32_t kUnavailable = 0x1;
// Each state is a bit of its own, so expected states are joined with |: a focused and chosen
// option is 0x100000 | 0x4 | 0x10 = 0x100014.
constexpr std::uint32_t kFocused = 0x4;
constexpr std::uint32_t kChecked = 0x10;
constexpr std::uint32_t kInvisible = 0x8000;
constexpr std::uint32_t kFocusable = 0x100000;

// One row of the table. Name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
struct StatesCase {
    const char* Name;
    form1::ControlType Type;
    ControlFacts Facts;
    std::uint32_t States;
};

//                                   shown  moved  focused checked
constexpr ControlFacts kShown{true, false, false, false};
constexpr ControlFacts kHidden{false, false, false, false};
// Still shown, but moved away, which the table keeps apart from hidden: no row with these facts
// expects kInvisible.
constexpr ControlFacts kMovedAway{true, true, false, false};
constexpr ControlFacts kFocusedFacts{true, false, true, false};
constexpr ControlFacts kChosen{true, false, false, true};
constexpr ControlFacts kChosenAndFocused{true, false, true, true};

// A row is shown by its name: printed byte by byte it would hold the address of the name, and
// the name of its discovered ctest test would change with every build.
void PrintTo(const StatesCase& c, std::ostream* out) { *out << c.Name; }

class StatesOfTest : public testing::TestWithParam<StatesCase> {};

TEST_P(StatesOfTest, GivesTheStatesOfTheFacts) {
    const StatesCase& c = GetParam();
    // Compares the whole mask, so a state too many fails as well as a missing one.
    EXPECT_EQ(form1::StatesOf(c.Type, c.Facts), c.States);
}

// Hiding and moving away differ by control. A hidden button stays focusable but is unavailable and
// invisible; a moved one is only unavailable. A moved picture loses its focusable bit without
// becoming unavailable, and frames and labels have no state here except invisible when hidden.
const StatesCase kStates[] = {
    {"ShownButton", CommandButton, kShown, kFocusable},
    {"FocusedButton", CommandButton, kFocusedFacts, kFocusable | kFocused},
    {"HiddenButton", CommandButton, kHidden, kUnavailable | kInvisible | kFocusable},
    {"ButtonMovedAway", CommandButton, kMovedAway, kUnavailable},
    {"ShownOption", OptionButton, kShown, kFocusable},
    {"ChosenOption", OptionButton, kChosen, kFocusable | kChecked},
    {"ChosenFocusedOption", OptionButton, kChosenAndFocused, kFocusable | kFocused | kChecked},
    {"HiddenOption", OptionButton, kHidden, kUnavailable | kInvisible | kFocusable},
    {"Picture", PictureBox, kShown, kFocusable},
    {"PictureMovedAway", PictureBox, kMovedAway, 0},
    {"FocusedPicture", PictureBox, kFocusedFacts, kFocusable | kFocused},
    {"Frame", Frame, kShown, 0},
    {"HiddenFrame", Frame, kHidden, kInvisible},
    {"Label", Label, kShown, 0},
    {"LabelMovedAway", Label, kMovedAway, 0},
    {"HiddenLabel", Label, kHidden, kInvisible},
    // Only an option is checked; another control's check is not its state.
    {"CheckedButtonIsNoState", CommandButton, kChosen, kFocusable},
};

INSTANTIATE_TEST_SUITE_P(Controls, StatesOfTest, testing::ValuesIn(kStates),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

}  // namespace
