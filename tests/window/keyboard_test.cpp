// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <algorithm>
#include <string>
#include <vector>

#include "form1_fixture.h"
#include "message_box_answerer.h"
#include "question_bank.h"

namespace {

using Names = std::vector<std::string>;

class Keyboard : public window_test::Form1Fixture {
  protected:
    [[nodiscard]] static std::string Focused() {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() : std::string("(none)");
    }

    // A key press and release, delivered where the keyboard's focus is, as the platform does.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &Form(), key, modifiers);
    }

    // The focus after each of a number of presses of Tab, or of Shift+Tab, which reaches a
    // widget as Tab or as Backtab with Shift.
    Names Cycle(int presses, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                Qt::Key key = Qt::Key_Tab) {
        Names seen;
        for (int i = 0; i < presses; ++i) {
            Key(key, modifiers);
            seen.push_back(Focused());
        }
        return seen;
    }

    // Tabs on until the focus is on a control whose name starts with prefix.
    void TabTo(const std::string& prefix) {
        for (int i = 0; i < 20 && !Focused().starts_with(prefix); ++i) {
            Key(Qt::Key_Tab);
        }
        ASSERT_TRUE(Focused().starts_with(prefix)) << "Tab never reaches " << prefix;
    }

    [[nodiscard]] std::string LabelText(const char* name) {
        return qobject_cast<QLabel*>(&Find(name))->text().toStdString();
    }

    [[nodiscard]] bool Selected(const std::string& option) {
        return qobject_cast<QAbstractButton*>(&Find(option.c_str()))->isChecked();
    }

    // The answer slot that grades as right for the question on the screen.
    [[nodiscard]] int CorrectSlot() {
        const std::string text = LabelText("Label1");
        const auto* const question = std::ranges::find_if(
            quiz::QuestionBank, [&text](const quiz::Question& q) { return q.Text == text; });
        if (question == quiz::QuestionBank.end()) {
            ADD_FAILURE() << "not a question of the bank: " << text;
            return 1;
        }
        return question->CorrectSlot;
    }

    // Moves the focus with one arrow key until it stops moving.
    void ArrowToTheEnd(Qt::Key key) {
        for (std::string before; before != Focused();) {
            before = Focused();
            Key(key);
        }
    }

    // Selects an option with the keyboard: Tab into the group, Space on the option it enters
    // on, then the arrow keys, which carry the selection along.
    void SelectWithArrows(const std::string& option) {
        ASSERT_NO_FATAL_FAILURE(TabTo("Option"));
        if (!Selected(Focused())) {
            Key(Qt::Key_Space);
        }
        ArrowToTheEnd(Qt::Key_Up);
        for (int i = 0; i < 4 && Focused() != option; ++i) {
            Key(Qt::Key_Down);
        }
        ASSERT_EQ(Focused(), option) << "the arrow keys never reach it";
        ASSERT_TRUE(Selected(option));
    }
};

// Where a row of the tab cycles begins.
enum class TabScreen { Start, Question, QuestionWithOption3Selected };

struct TabCycleRow {
    const char* Name;
    TabScreen Screen;
    std::string FocusOnArrival;
    Names Forward;
    Names Backward;
};

// Before the start only the three buttons and the picture are stops, in tab index order. After
// it the option group is one stop, entered on its first option in tab order or on the selected
// one, and the photograph off the window is none.
const TabCycleRow kTabCycles[] = {
    {"StartScreen",
     TabScreen::Start,
     "Command1",
     {"Command2", "Command3", "Picture1", "Command1"},
     {"Picture1", "Command3", "Command2", "Command1"}},
    {"QuestionWithNothingSelected",
     TabScreen::Question,
     "Option1",
     {"Command2", "Command3", "Command4", "Option1"},
     {"Command4", "Command3", "Command2", "Option1"}},
    {"QuestionWithOption3Selected",
     TabScreen::QuestionWithOption3Selected,
     "Option3",
     {"Command2", "Command3", "Command4", "Option3"},
     {"Command4", "Command3", "Command2", "Option3"}},
};

void PrintTo(const TabCycleRow& row, std::ostream* out) { *out << row.Name; }

class TabCycle : public Keyboard, public ::testing::WithParamInterface<TabCycleRow> {
  protected:
    // Takes the window to the row's screen with the keyboard alone.
    void Arrive(TabScreen screen) {
        if (screen == TabScreen::Start) {
            return;
        }
        Key(Qt::Key_Space);
        ASSERT_EQ(LabelText("Label6"), "1");
        if (screen == TabScreen::Question) {
            ASSERT_NO_FATAL_FAILURE(TabTo("Option"));
        } else {
            ASSERT_NO_FATAL_FAILURE(SelectWithArrows("Option3"));
        }
    }
};

TEST_P(TabCycle, TabAndShiftTabVisitTheStopsOfTheScreenInOrder) {
    const TabCycleRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Arrive(row.Screen));
    EXPECT_EQ(Focused(), row.FocusOnArrival);
    EXPECT_EQ(Cycle(4), row.Forward);
    EXPECT_EQ(Cycle(4, Qt::ShiftModifier), row.Backward);
    EXPECT_EQ(Cycle(4, Qt::ShiftModifier, Qt::Key_Backtab), row.Backward);
}

INSTANTIATE_TEST_SUITE_P(Screens, TabCycle, ::testing::ValuesIn(kTabCycles),
                         [](const ::testing::TestParamInfo<TabCycleRow>& row) {
                             return std::string(row.param.Name);
                         });

TEST_F(Keyboard, ArrowKeysCarryTheSelectionThroughTheGroup) {
    Key(Qt::Key_Space);
    ASSERT_NO_FATAL_FAILURE(TabTo("Option"));
    Key(Qt::Key_Space);
    ArrowToTheEnd(Qt::Key_Up);
    std::vector<std::string> selected;
    for (int i = 0; i < 4; ++i) {
        for (const char* option : {"Option1", "Option2", "Option3", "Option4"}) {
            if (Selected(option)) {
                selected.emplace_back(option);
            }
        }
        Key(Qt::Key_Down);
    }
    // From the top, each press selects the next option down: four presses, four options,
    // one at a time.
    ASSERT_EQ(selected.size(), 4U);
    std::vector<std::string> distinct = selected;
    std::ranges::sort(distinct);
    EXPECT_EQ(distinct, (std::vector<std::string>{"Option1", "Option2", "Option3", "Option4"}));
}

TEST_F(Keyboard, WholeTestTakenWithTheKeyboardAlone) {
    // Questions answered wrongly on purpose, by their number in the run.
    const std::vector<int> wrong = {2, 5, 9};

    ASSERT_EQ(Focused(), "Command1");
    Key(Qt::Key_Space);
    for (int number = 1; number <= 10; ++number) {
        SCOPED_TRACE("question " + std::to_string(number));
        ASSERT_EQ(LabelText("Label6"), std::to_string(number));
        int slot = CorrectSlot();
        if (std::ranges::find(wrong, number) != wrong.end()) {
            slot = slot % 4 + 1;
        }
        ASSERT_NO_FATAL_FAILURE(SelectWithArrows("Option" + std::to_string(slot)));
        ASSERT_NO_FATAL_FAILURE(TabTo("Command2"));
        Key(Qt::Key_Space);
        ASSERT_EQ(LabelText("Label7"), "Ответ принят");
        if (number < 10) {
            ASSERT_NO_FATAL_FAILURE(TabTo("Command4"));
            Key(Qt::Key_Space);
        }
    }
    EXPECT_EQ(LabelText("Label4"), std::to_string(wrong.size()));

    const Names afterLast = Cycle(8);
    EXPECT_TRUE(std::ranges::find(afterLast, "Command4") == afterLast.end())
        << "the next button must be out of reach after the tenth question";
    EXPECT_EQ(LabelText("Label6"), "10");

    ASSERT_NO_FATAL_FAILURE(TabTo("Command3"));
    const window_test::MessageBoxAnswerer answerer([](QMessageBox& box) {
        // The keys go to the box once its button has the focus, as they would on a desktop.
        const bool focused = QTest::qWaitFor(
            [&box] {
                const QWidget* focus = QApplication::focusWidget();
                return focus != nullptr && focus->window() == &box;
            },
            window_test::kPatienceMs);
        QWidget* focus = QApplication::focusWidget();
        if (!focused) {
            ADD_FAILURE() << "the box never takes the keyboard's focus";
            box.reject();
            return;
        }
        QTest::keyClick(focus, Qt::Key_Space);
    });
    Key(Qt::Key_Space);
    EXPECT_EQ(answerer.Texts(), QStringList{QStringLiteral("Покажите результат учителю")});
    EXPECT_EQ(Ends(), 0);
    // A window manager hands the activation back to the window once the box is gone; the
    // offscreen platform leaves that to the program.
    if (!QTest::qWaitForWindowActive(&Form(), 200)) {
        Form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form(), window_test::kPatienceMs));
    }
    ASSERT_EQ(Focused(), "Command3");
    Key(Qt::Key_Space);
    EXPECT_EQ(Ends(), 1);
}

}  // namespace
