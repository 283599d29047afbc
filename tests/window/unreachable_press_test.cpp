// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QElapsedTimer>
#include <QImage>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "message_box_answerer.h"
#include "run_driver.h"

namespace window_test {
namespace {

using UnreachablePressTest = RunFixture;

// A screen reader's press action, as AT-SPI's DoAction hands it to the button.
void PressAction(QAbstractButton& button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The actions a screen reader offers the user on the button, one line.
std::string OfferedActions(QAbstractButton& button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
    if (accessible == nullptr || accessible->actionInterface() == nullptr) {
        return "(no accessible actions interface)";
    }
    return accessible->actionInterface()->actionNames().join(QStringLiteral(", ")).toStdString();
}

struct PressWay {
    const char* What;
    std::function<void(QAbstractButton&)> Press;
};

// A left click where the button lies, as the mouse gives it to the window.
void MouseClick(QAbstractButton& button) {
    QWidget* window = button.window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      button.mapTo(window, button.rect().center()));
}

const PressWay kPressWays[] = {
    {"click() from outside", [](QAbstractButton& button) { button.click(); }},
    {"the press action", PressAction},
};

struct UnreachableCase {
    const char* What;
    std::function<void(RunFixture&)> Reach;
    const char* Button;
};

// What the window shows and holds, to see that a refused press changed nothing.
struct Seen {
    quiz::TestSession Session;
    QImage Screen;
    int CheckedOptions = 0;
};

Seen Look(RunFixture& t) {
    return {t.Form().Session(), t.Form().grab().toImage(), t.CheckedOptions()};
}

// Presses the button the given way and lets its delayed click (the press action holds the
// button down first, and clicks as it lets it up) come and go; fails when the press did not
// return at once.
void PressAndSettle(RunFixture& t, const PressWay& way, const char* name) {
    auto& button = t.Find<QAbstractButton>(name);
    QElapsedTimer clock;
    clock.start();
    way.Press(button);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(QTest::qWaitFor([&button] { return !button.isDown(); }, kPatienceMs));
}

// A hidden control, or one moved out of the window, does nothing however it is pressed: the
// start cannot run twice (which drew for ever), nor the next question before the start or after
// question 10, and no option is selected before the start. A screen reader offers no action on
// it either, so that its user is not sent to a button nobody can see.
TEST_F(UnreachablePressTest, AButtonOutOfSightRunsNothing) {
    const UnreachableCase cases[] = {
        {"Command1 after the start", [](RunFixture& t) { t.Click("Command1"); }, "Command1"},
        {"Command4 before the start", [](RunFixture&) {}, "Command4"},
        {"an option before the start", [](RunFixture&) {}, "Option2"},
        {"Command4 at question 10",
         [](RunFixture& t) {
             t.AnswerUpTo(9);
             t.Click("Command4");
         },
         "Command4"},
    };
    for (const PressWay& way : kPressWays) {
        for (const UnreachableCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.What << ", " << way.What);
            Restart();
            c.Reach(*this);
            EXPECT_EQ(OfferedActions(Find<QAbstractButton>(c.Button)), "");
            const Seen before = Look(*this);
            MessageBoxAnswerer answerer;
            PressAndSettle(*this, way, c.Button);
            const Seen after = Look(*this);
            EXPECT_EQ(after.Session, before.Session);
            EXPECT_TRUE(after.Screen == before.Screen);
            EXPECT_EQ(after.CheckedOptions, before.CheckedOptions);
            EXPECT_TRUE(answerer.Seen().empty());
            EXPECT_EQ(Ends(), 0);
        }
    }
}

// While a box is open no button runs its action: neither a mouse click, which the box keeps from
// the window, nor a press that reaches the button directly, as click() and a screen reader's
// press action do.
TEST_F(UnreachablePressTest, NoButtonRunsWhileABoxIsOpen) {
    struct BoxOpening {
        const char* Press;
        const char* Text;
    };
    const BoxOpening boxes[] = {
        {"Command2", "Выберите ответ"},
        {"Command3", "Нажмите кнопку ПРОВЕРИТЬ"},
    };
    std::vector<PressWay> ways(std::begin(kPressWays), std::end(kPressWays));
    ways.push_back({"mouse click on the window", MouseClick});
    for (const BoxOpening& box : boxes) {
        for (const PressWay& way : ways) {
            for (const char* name : {"Command1", "Command2", "Command3", "Command4"}) {
                SCOPED_TRACE(testing::Message()
                             << name << ", " << way.What << ", in the box of " << box.Press);
                Restart();
                Click("Command1");
                std::optional<Seen> before;
                std::optional<Seen> after;
                MessageBoxAnswerer answerer(MessageBoxAnswerer::PressOk, [&](QMessageBox&) {
                    before = Look(*this);
                    PressAndSettle(*this, way, name);
                    after = Look(*this);
                });
                Click(box.Press);
                ASSERT_TRUE(before && after);
                EXPECT_EQ(after->Session, before->Session);
                EXPECT_TRUE(after->Screen == before->Screen);
                EXPECT_EQ(answerer.Texts(), QStringList{QString::fromUtf8(box.Text)});
                EXPECT_EQ(Form().Session().QuestionNo, 1);
                EXPECT_EQ(Ends(), 0);
            }
        }
    }
}

}  // namespace
}  // namespace window_test
