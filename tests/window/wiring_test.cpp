// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <ctime>
#include <functional>
#include <iterator>

#include "message_box_answerer.h"
#include "run_driver.h"

namespace window_test {
namespace {

using quiz::Control;

using WiringTest = RunFixture;

TEST_F(WiringTest, NoActionRunsBeforeTheFirstClick) {
    EXPECT_EQ(Form().Session(), quiz::TestSession{});
    EXPECT_TRUE(Find("Picture1").isVisible());
    EXPECT_EQ(Find("Picture1").pos(), QPoint(24, 64));
}

// Pressing Начать тест, by the mouse or by Space, readies the question screens' texts and shows
// nothing but the pressed button; the test starts on the release, once.
TEST_F(WiringTest, PressingStartChangesNothingUntilTheRelease) {
    const std::function<void(QWidget&)> presses[] = {
        [](QWidget& button) {
            QTest::mousePress(&button, Qt::LeftButton, {}, button.rect().center());
        },
        [](QWidget& button) { QTest::keyPress(&button, Qt::Key_Space); },
    };
    const std::function<void(QWidget&)> releases[] = {
        [](QWidget& button) {
            QTest::mouseRelease(&button, Qt::LeftButton, {}, button.rect().center());
        },
        [](QWidget& button) { QTest::keyRelease(&button, Qt::Key_Space); },
    };
    for (std::size_t way = 0; way < std::size(presses); ++way) {
        SCOPED_TRACE(way == 0 ? "mouse" : "Space");
        Restart();
        auto& start = Find<QAbstractButton>("Command1");
        start.setFocus();
        const QImage before = Form().grab().toImage();
        presses[way](start);
        EXPECT_TRUE(start.isDown());
        start.setDown(false);
        EXPECT_EQ(Form().grab().toImage(), before);
        start.setDown(true);
        EXPECT_EQ(Form().Session(), quiz::TestSession{});
        EXPECT_TRUE(Text("Label1").isEmpty());
        EXPECT_FALSE(Find("Option1").isVisible());
        releases[way](start);
        EXPECT_EQ(Form().Session().QuestionNo, 1);
        EXPECT_FALSE(Text("Label1").isEmpty());
        EXPECT_TRUE(Find("Option1").isVisible());
    }
}

struct BindingCase {
    const char* Button;
    std::function<void(RunFixture&)> Expect;
    // Brings the button into sight first: Command4 is hidden before the start.
    std::function<void(RunFixture&)> Reach = [](RunFixture&) {};
};

// Each button's Click where the pupil can click it, seen through what its own action does.
TEST_F(WiringTest, EachClickRunsItsAction) {
    const BindingCase cases[] = {
        {"Command1",
         [](RunFixture& t) {
             EXPECT_EQ(t.Text("Label8"), QStringLiteral("из 10"));
             EXPECT_EQ(t.Text("Label6"), QStringLiteral("1"));
             EXPECT_EQ(t.Find("Picture1").pos(), QPoint(933, 667));
             EXPECT_FALSE(t.Find("Command1").isVisible());
             EXPECT_TRUE(t.Find("Command4").isVisible());
             EXPECT_FALSE(t.Text("Label1").isEmpty());
             EXPECT_EQ(t.Ends(), 0);
         }},
        {"Command2",
         [](RunFixture& t) {
             EXPECT_EQ(t.Form().Session(), quiz::TestSession{});
             EXPECT_EQ(t.Ends(), 0);
         }},
        {"Command3", [](RunFixture& t) { EXPECT_EQ(t.Ends(), 1); }},
        {"Command4",
         [](RunFixture& t) {
             EXPECT_EQ(t.Text("Label6"), QStringLiteral("2"));
             EXPECT_EQ(t.Form().Session().QuestionNo, 2);
             EXPECT_EQ(t.Text("Label7"), QString());
             EXPECT_EQ(t.Ends(), 0);
         },
         [](RunFixture& t) { t.AnswerUpTo(1); }},
    };
    for (const BindingCase& c : cases) {
        SCOPED_TRACE(c.Button);
        Restart();
        c.Reach(*this);
        MessageBoxAnswerer answerer;
        Find<QAbstractButton>(c.Button).click();
        c.Expect(*this);
        EXPECT_TRUE(answerer.Seen().empty());
    }
}

TEST_F(WiringTest, SpaceOnTheFocusedButtonRunsItsAction) {
    ASSERT_EQ(QApplication::focusWidget(), &Find("Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(Text("Label8"), QStringLiteral("из 10"));
    EXPECT_EQ(Form().Session().QuestionNo, 1);
}

// No default or cancel button: Enter and Esc do nothing, and Esc does not close the window.
TEST_F(WiringTest, EnterAndEscDoNothing) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        QTest::keyClick(QApplication::focusWidget(), key);
        QTest::keyClick(&Form(), key);
        EXPECT_EQ(Form().Session(), quiz::TestSession{});
        EXPECT_TRUE(Form().isVisible());
        EXPECT_EQ(Ends(), 0);
    }
}

struct UnselectCase {
    const char* What;
    int Selected;
    int Unselected;
    int StillChecked;
};

TEST_F(WiringTest, SetValueFalseLeavesTheRightOptionsSelected) {
    const UnselectCase cases[] = {
        {"the selected one", 2, 2, 0},
        {"another one", 2, 3, 1},
        {"the selected one, selected last in the row", 4, 4, 0},
    };
    Click("Command1");
    for (const UnselectCase& c : cases) {
        SCOPED_TRACE(c.What);
        ClickOptionBand(c.Selected);
        ASSERT_TRUE(Widgets().GetValue(quiz::OptionButton(c.Selected)));
        Widgets().SetValueFalse(quiz::OptionButton(c.Unselected));
        EXPECT_EQ(CheckedOptions(), c.StillChecked);
        EXPECT_EQ(Widgets().GetValue(quiz::OptionButton(c.Selected)), c.StillChecked == 1);
        // The four still form one group afterwards.
        ClickOptionBand(1);
        EXPECT_EQ(CheckedOptions(), 1);
        EXPECT_TRUE(Widgets().GetValue(Control::Option1));
        Widgets().SetValueFalse(Control::Option1);
        ASSERT_EQ(CheckedOptions(), 0);
    }
}

// A click anywhere on the visible band selects the option, not only on its circle and text.
TEST_F(WiringTest, AClickAnywhereOnTheBandSelects) {
    Click("Command1");
    const int xs[] = {2, 200, 400, 523};
    for (const int x : xs) {
        for (int slot = 1; slot <= 4; ++slot) {
            SCOPED_TRACE(testing::Message() << "x " << x << ", slot " << slot);
            QWidget& option = Find(("Option" + std::to_string(slot)).c_str());
            for (int other = 1; other <= 4; ++other) {
                Widgets().SetValueFalse(quiz::OptionButton(other));
            }
            QTest::mouseClick(&option, Qt::LeftButton, {}, QPoint(x, option.height() / 2));
            EXPECT_TRUE(Widgets().GetValue(quiz::OptionButton(slot)));
            EXPECT_EQ(CheckedOptions(), 1);
        }
    }
}

TEST_F(WiringTest, AfterTheStartTheOptionsAreApartAndInTheFramesColour) {
    Click("Command1");
    std::vector<int> rows;
    int unmoved = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        QWidget& option = Find(("Option" + std::to_string(slot)).c_str());
        EXPECT_TRUE(option.isVisible());
        rows.push_back(option.y());
        unmoved += option.x() == 24 ? 1 : 0;
        if (option.x() != 24) {
            EXPECT_EQ(option.x(), 23);
        }
    }
    std::ranges::sort(rows);
    EXPECT_EQ(rows, (std::vector<int>{24, 60, 100, 140}));
    EXPECT_EQ(unmoved, 1);
    const QImage screen = Form().grab().toImage();
    for (const int row : rows) {
        EXPECT_EQ(QColor(screen.pixel(566, 144 + row + 12)), QColor(0xFFFFC0FF));
    }
}

// Once question 10 is shown, Command4 is out of sight and out of the keyboard's reach, and a
// press that reaches it anyway runs nothing.
TEST_F(WiringTest, Command4IsOutOfReachAfterQuestion10) {
    AnswerUpTo(9);
    QWidget& next = Find("Command4");
    next.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&next, Qt::Key_Space);
    ASSERT_EQ(Text("Label6"), QStringLiteral("10"));

    EXPECT_FALSE(Form().rect().intersects(next.geometry()));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_NE(focus, &next);
    EXPECT_TRUE(focus->isVisible());
    EXPECT_TRUE(Form().rect().contains(focus->mapTo(&Form(), QPoint(0, 0))));
    for (int step = 0; step < 12; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), &next);
    }

    MessageBoxAnswerer answerer;
    qobject_cast<QAbstractButton*>(&next)->click();
    EXPECT_EQ(Form().Session().QuestionNo, 10);
    EXPECT_EQ(Text("Label6"), QStringLiteral("10"));
    EXPECT_TRUE(answerer.Seen().empty());
}

struct RunCase {
    const char* What;
    Answers Pupil;
    const char* Errors;
};

// Whole runs by mouse, through the teacher notice to the end of the program.
TEST_F(WiringTest, WholeRunsEndAfterTheTeacherNotice) {
    const RunCase cases[] = {
        {"all right", Answers::AllRight, "0"},
        {"all wrong", Answers::AllWrong, "10"},
        {"every other wrong", Answers::EveryOtherWrong, "5"},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.What);
        Restart();
        MessageBoxAnswerer answerer;
        AnswerUpTo(10, c.Pupil);
        EXPECT_EQ(Text("Label4"), QString::fromLatin1(c.Errors));
        EXPECT_EQ(Text("Label6"), QStringLiteral("10"));
        EXPECT_EQ(Text("Label7"), QStringLiteral("Ответ принят"));
        Click("Command3");
        EXPECT_EQ(answerer.Texts(), QStringList{QStringLiteral("Покажите результат учителю")});
        EXPECT_EQ(Ends(), 0);
        Click("Command3");
        EXPECT_EQ(Ends(), 1);
        EXPECT_EQ(answerer.Seen().size(), 1U);
    }
}

struct CloseCase {
    const char* What;
    std::function<void(RunFixture&)> Reach;
};

// The close control ends the program in every state, with no message.
// Minimised anyway (a window manager may offer it whatever the hints say), the window comes
// back at once and then rests: nothing keeps the program busy for it afterwards.
TEST_F(WiringTest, TheMinimisedWindowComesBackAndThenRests) {
    Click("Command1");
    Form().setWindowState(Form().windowState() | Qt::WindowMinimized);
    ASSERT_TRUE(Form().isMinimized());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Form().isMinimized() && Form().isVisible(); },
                                kPatienceMs));
    const std::clock_t start = std::clock();
    QTest::qWait(500);
    const double busy = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    EXPECT_LT(busy, 0.1) << "seconds of processor time while the window rested for half a second";
    EXPECT_EQ(Form().Session().QuestionNo, 1);
}

TEST_F(WiringTest, ClosingTheWindowEndsTheProgramInEveryState) {
    const CloseCase cases[] = {
        {"before the start", [](RunFixture&) {}},
        {"a question open", [](RunFixture& t) { t.Click("Command1"); }},
        {"question 3 graded", [](RunFixture& t) { t.AnswerUpTo(3); }},
        {"question 10 graded", [](RunFixture& t) { t.AnswerUpTo(10); }},
        {"after the notice",
         [](RunFixture& t) {
             t.AnswerUpTo(10);
             MessageBoxAnswerer answerer;
             t.Click("Command3");
         }},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.What);
        Restart();
        c.Reach(*this);
        MessageBoxAnswerer answerer;
        EXPECT_TRUE(Form().close());
        EXPECT_EQ(Ends(), 1);
        EXPECT_FALSE(Form().isVisible());
        EXPECT_TRUE(answerer.Seen().empty());
    }
}

// After the end nothing more runs, and the end action runs once, even when the window is
// closed afterwards.
TEST_F(WiringTest, NothingRunsAfterTheEnd) {
    Click("Command3");
    ASSERT_EQ(Ends(), 1);
    Find<QAbstractButton>("Command1").click();
    EXPECT_EQ(Text("Label8"), QString());
    EXPECT_EQ(Form().Session(), quiz::TestSession{});
    Form().close();
    EXPECT_EQ(Ends(), 1);
}

struct DefaultEndCase {
    const char* What;
    std::function<void(form1::Form1&)> End;
};

// Without an end action of its own, the window hides and the event loop returns at once.
TEST(DefaultEndTest, TheProgramLeavesItsEventLoop) {
    const DefaultEndCase cases[] = {
        {"Выход",
         [](form1::Form1& form) {
             form.findChild<QAbstractButton*>(QStringLiteral("Command3"))->click();
         }},
        {"close control", [](form1::Form1& form) { form.close(); }},
    };
    for (const DefaultEndCase& c : cases) {
        SCOPED_TRACE(c.What);
        quiz::ClockRandomSource random;
        form1::Form1 form(random);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kPatienceMs));
        bool failsafe = false;
        QTimer end;
        end.setSingleShot(true);
        QObject::connect(&end, &QTimer::timeout, &form, [&form, &c] { c.End(form); });
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, &form, [&failsafe] {
            failsafe = true;
            QCoreApplication::exit(1);
        });
        end.start(0);
        giveUp.start(kPatienceMs);
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_FALSE(failsafe);
        EXPECT_FALSE(form.isVisible());
    }
}

}  // namespace
}  // namespace window_test
