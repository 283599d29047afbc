// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <algorithm>
#include <string>
#include <vector>

#include "message_box_watch.h"
#include "question_bank.h"
#include "shown_window.h"

namespace {

using Names = std::vector<std::string>;

class Keyboard : public ShownWindow {
  protected:
    void SetUp() override {
        ShownWindow::SetUp();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    [[nodiscard]] static std::string Focused() {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() : std::string("(none)");
    }

    // A key press and release, delivered where the keyboard's focus is, as the platform does.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window_, key, modifiers);
    }

    // The focus after each of a number of presses of Tab, or of Shift+Tab.
    Names Cycle(int presses, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Names seen;
        for (int i = 0; i < presses; ++i) {
            Key(Qt::Key_Tab, modifiers);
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
        return qobject_cast<QLabel*>(&Control(name))->text().toStdString();
    }

    [[nodiscard]] bool Selected(const std::string& option) {
        return qobject_cast<QAbstractButton*>(&Control(option.c_str()))->isChecked();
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

TEST_F(Keyboard, StartScreenCyclesThroughTheFourControlsInTabOrder) {
    EXPECT_EQ(Focused(), "Command1");
    EXPECT_EQ(Cycle(4), (Names{"Command2", "Command3", "Picture1", "Command1"}));
    EXPECT_EQ(Cycle(4, Qt::ShiftModifier), (Names{"Picture1", "Command3", "Command2", "Command1"}));
}

// The option group is one Tab stop, entered on its first option in tab order or on the
// selected one; the arrow keys move inside it.
TEST_F(Keyboard, QuestionCyclesThroughGroupAndButtonsInTabOrder) {
    Key(Qt::Key_Space);
    ASSERT_EQ(LabelText("Label6"), "1");
    ASSERT_NO_FATAL_FAILURE(TabTo("Option"));
    EXPECT_EQ(Focused(), "Option1");
    EXPECT_EQ(Cycle(4), (Names{"Command2", "Command3", "Command4", "Option1"}));
    EXPECT_EQ(Cycle(4, Qt::ShiftModifier), (Names{"Command4", "Command3", "Command2", "Option1"}));
}

TEST_F(Keyboard, TabEntersTheGroupOnTheSelectedOption) {
    Key(Qt::Key_Space);
    ASSERT_NO_FATAL_FAILURE(SelectWithArrows("Option3"));
    EXPECT_EQ(Cycle(4), (Names{"Command2", "Command3", "Command4", "Option3"}));
}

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
    std::string notice;
    WhenMessageBoxOpens([&notice](QMessageBox& box) {
        notice = box.text().toStdString();
        // The keys go to the box once its button has the focus, as they would on a desktop.
        const bool focused = QTest::qWaitFor([&box] {
            const QWidget* focus = QApplication::focusWidget();
            return focus != nullptr && focus->window() == &box;
        });
        QWidget* focus = QApplication::focusWidget();
        if (!focused) {
            ADD_FAILURE() << "the box never takes the keyboard's focus";
            box.reject();
            return;
        }
        QTest::keyClick(focus, Qt::Key_Space);
    });
    Key(Qt::Key_Space);
    EXPECT_EQ(notice, "Покажите результат учителю");
    EXPECT_FALSE(ended_);
    // A window manager hands the activation back to the window once the box is gone; the
    // offscreen platform leaves that to the program.
    if (!QTest::qWaitForWindowActive(&window_, 200)) {
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
    ASSERT_EQ(Focused(), "Command3");
    Key(Qt::Key_Space);
    EXPECT_TRUE(ended_);
}

}  // namespace
