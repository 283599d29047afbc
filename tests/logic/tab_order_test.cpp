// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "captions.h"
#include "tab_order.h"

namespace {

using quiz::Control;
using enum quiz::Control;

using Controls = std::vector<Control>;

// Turns a list into the yes-or-no question that TabStops asks of a control. The list is copied
// into the lambda because the predicate outlives the parameter's referent when a temporary is
// passed. An empty list answers no for every control.
form1::ControlTest AnyOf(const Controls& controls) {
    return
        [set = controls](Control control) { return std::ranges::find(set, control) != set.end(); };
}

// Frame1 is in all three lists although it can't take the focus, so the tests also show that being
// reachable is not enough to be a stop.
const Controls kStartScreen{Command1, Command2, Command3, Picture1, Frame1};
const Controls kQuestion{Option1, Option2, Option3, Option4, Frame1, Command2, Command3, Command4};
// The same as kQuestion without Command4, which is out of reach on the last question.
const Controls kLastQuestion{Option1, Option2, Option3, Option4, Frame1, Command2, Command3};

// Stops is compared as a sequence, so its order matters; Reachable and Selected are only searched,
// and their order does not.
struct StopsCase {
    const char* Name;
    Controls Reachable;
    Controls Selected;
    Controls Stops;
};

void PrintTo(const StopsCase& row, std::ostream* out) { *out << row.Name; }

class TabStopsTest : public ::testing::TestWithParam<StopsCase> {};

// The option group is one stop, at its selected option; what is out of reach is no stop.
TEST_P(TabStopsTest, AreTheReachableFocusableControlsInTabOrder) {
    const StopsCase& row = GetParam();
    EXPECT_EQ(form1::TabStops(AnyOf(row.Reachable), AnyOf(row.Selected)), row.Stops);
}

// With no option selected the group is entered at Option1; with Option3 selected it is entered
// there and Option1 drops out. Nothing reachable gives an empty list.
const StopsCase kStops[] = {
    {"StartScreen", kStartScreen, {}, {Command1, Command2, Command3, Picture1}},
    {"QuestionNoneSelected", kQuestion, {}, {Option1, Command2, Command3, Command4}},
    {"QuestionThirdSelected", kQuestion, {Option3}, {Option3, Command2, Command3, Command4}},
    {"LastQuestionLastSelected", kLastQuestion, {Option4}, {Option4, Command2, Command3}},
    {"NothingReachable", {}, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Screens, TabStopsTest, ::testing::ValuesIn(kStops),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

struct NextCase {
    const char* Name;
    // The stops as they are now; Focused need not be among them.
    std::vector<Control> Stops;
    // None stands for no focused control.
    Control Focused;
    // True for Tab, false for Shift+Tab.
    bool Forward;
    Control Next;
};

void PrintTo(const NextCase& row, std::ostream* out) { *out << row.Name; }

class NextStopTest : public ::testing::TestWithParam<NextCase> {};

// The focused control can have left the list since it got the focus, so its place has to come from
// its design and not from a search of the stops.
TEST_P(NextStopTest, GoesToTheNeighbouringStopRoundTheEnds) {
    const NextCase& row = GetParam();
    // A row says "no focus" with Form1, which is passed on as a null pointer.
    const form1::ControlDesign* focused =
        row.Focused == Form1 ? nullptr : &form1::DesignOf(row.Focused);
    EXPECT_EQ(form1::NextStop(row.Stops, focused, row.Forward), row.Next);
}

const std::vector<Control> kQuestionStops{Option1, Command2, Command3, Command4};
const std::vector<Control> kLastStops{Option2, Command2, Command3};

// Picture1 sits between Command3 and Command4 in tab order, so from there Tab gives Command4 and
// Shift+Tab gives Command3, though Picture1 is no stop itself. The option group counts as one
// place: Shift+Tab from Option3 skips Option1 and wraps to Command4. With no focus, Tab takes the
// first stop and Shift+Tab the last.
const NextCase kNext[] = {
    {"TabFromCheck", kQuestionStops, Command2, true, Command3},
    {"ShiftTabFromCheck", kQuestionStops, Command2, false, Option1},
    {"TabFromTheLastStopWraps", kQuestionStops, Command4, true, Option1},
    {"ShiftTabFromTheFirstStopWraps", kQuestionStops, Option1, false, Command4},
    {"TabFromAnotherOptionOfTheGroup", kQuestionStops, Option3, true, Command2},
    {"ShiftTabFromAnotherOptionOfTheGroup", kQuestionStops, Option3, false, Command4},
    {"TabFromNoFocus", kQuestionStops, Form1, true, Option1},
    {"ShiftTabFromNoFocus", kQuestionStops, Form1, false, Command4},
    {"TabFromStartJustHidden", kQuestionStops, Command1, true, Option1},
    {"ShiftTabFromStartJustHidden", kQuestionStops, Command1, false, Command4},
    {"TabFromPictureJustMoved", kQuestionStops, Picture1, true, Command4},
    {"ShiftTabFromPictureJustMoved", kQuestionStops, Picture1, false, Command3},
    {"TabFromNextJustMovedAway", kLastStops, Command4, true, Option2},
    {"ShiftTabFromNextJustMovedAway", kLastStops, Command4, false, Command3},
    {"TabOnTheOnlyStop", {Command3}, Command3, true, Command3},
};

INSTANTIATE_TEST_SUITE_P(Keys, NextStopTest, ::testing::ValuesIn(kNext),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// Every "&" of a caption shows as itself: doubled where the control would take it for an
// access key, left alone in a label; the caption shown reads back as the text it was made of.
TEST(ShownCaptionTest, DoublesEachAmpersandExceptInLabels) {
    // Shown is both the expected result of ShownCaption and the input of CaptionOfShown, so each
    // row tests both directions.
    struct CaptionCase {
        form1::ControlType Type;
        const char* Text;
        const char* Shown;
    };
    using enum form1::ControlType;
    // Each "&" is doubled on its own, so "&&" becomes "&&&&"; a pair already in the text is not
    // taken as doubled before. An empty caption stays empty.
    const CaptionCase cases[] = {
        {CommandButton, "Начать тест", "Начать тест"},
        {CommandButton, "A & B", "A && B"},
        {OptionButton, "&&", "&&&&"},
        {OptionButton, "бит&байт", "бит&&байт"},
        {Frame, "&", "&&"},
        {Frame, "", ""},
        {Label, "A & B", "A & B"},
    };
    for (const CaptionCase& c : cases) {
        EXPECT_EQ(form1::ShownCaption(c.Type, c.Text), c.Shown) << c.Text;
        // The type is needed on the way back too: "A && B" on a button reads as "A & B", while a
        // label's text is returned as it stands.
        EXPECT_EQ(form1::CaptionOfShown(c.Type, c.Shown), c.Text) << c.Shown;
    }
}

}  // namespace
