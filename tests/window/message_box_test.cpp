// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QMessageBox>
#include <functional>

#include "box_title_room.h"
#include "message_box_answerer.h"
#include "run_driver.h"

namespace window_test {
namespace {

using MessageBoxTest = RunTest;

struct BoxCase {
    const char* What;
    std::function<void(RunTest&)> Reach;
    const char* Press;
    const char* Text;
};

// Every message of the test, and a press that shows it.
const BoxCase kBoxCases[] = {
    {"check with no option selected", [](RunTest& t) { t.Click("Command1"); }, "Command2",
     "Выберите ответ"},
    {"next before the check", [](RunTest& t) { t.Click("Command1"); }, "Command4",
     "Нажмите кнопку ПРОВЕРИТЬ"},
    {"exit before the check", [](RunTest& t) { t.Click("Command1"); }, "Command3",
     "Нажмите кнопку ПРОВЕРИТЬ"},
    {"exit after question 10 is graded", [](RunTest& t) { t.AnswerUpTo(10); }, "Command3",
     "Покажите результат учителю"},
};

// Each message comes as a modal question box over Form1 with one OK button.
TEST_F(MessageBoxTest, EachMessageIsAModalQuestionBoxOverTheWindow) {
    for (const BoxCase& c : kBoxCases) {
        SCOPED_TRACE(c.What);
        Restart();
        c.Reach(*this);
        QRect boxPlace;
        MessageBoxAnswerer watcher(MessageBoxAnswerer::PressOk,
                                   [&boxPlace](QMessageBox& box) { boxPlace = box.geometry(); });
        Click(c.Press);
        ASSERT_EQ(watcher.Seen().size(), 1U);
        const SeenBox& box = watcher.Seen().front();
        EXPECT_EQ(box.Text, QString::fromUtf8(c.Text));
        EXPECT_EQ(box.Title, QStringLiteral("Внимание!"));
        EXPECT_EQ(box.Icon, QMessageBox::Question);
        EXPECT_EQ(box.Buttons, QMessageBox::Ok);
        EXPECT_EQ(box.ButtonCount, 1);
        EXPECT_EQ(box.Format, Qt::PlainText);
        EXPECT_TRUE(box.Modal);
        EXPECT_EQ(box.Parent, &Form());
        EXPECT_TRUE(Form().frameGeometry().contains(boxPlace.center()));
        EXPECT_EQ(Ends(), 0);
    }
}

// Each box is as wide as a title bar needs to show "Внимание!" whole, and no taller than the
// same box left to its own size: its text, icon and button are as they were.
TEST_F(MessageBoxTest, EachBoxIsWideEnoughForItsTitle) {
    for (const BoxCase& c : kBoxCases) {
        SCOPED_TRACE(c.What);
        Restart();
        c.Reach(*this);
        QSize size;
        QSize ownSize;
        MessageBoxAnswerer watcher(MessageBoxAnswerer::PressOk, [&](QMessageBox& box) {
            size = box.size();
            QMessageBox plain(box.icon(), box.windowTitle(), box.text(), box.standardButtons(),
                              &Form());
            plain.show();
            ownSize = plain.size();
        });
        Click(c.Press);
        ASSERT_EQ(watcher.Seen().size(), 1U);
        EXPECT_GE(size.width(), form1::TitleBarWidth(QStringLiteral("Внимание!")));
        EXPECT_GE(size.width(), ownSize.width());
        EXPECT_EQ(size.height(), ownSize.height());
    }
}

// Each box minimised on its own, as some window managers allow, comes back at once: out of
// sight it would leave the window waiting on it with no way back, for a box has no taskbar entry.
TEST_F(MessageBoxTest, EachBoxMinimisedComesBack) {
    for (const BoxCase& c : kBoxCases) {
        SCOPED_TRACE(c.What);
        Restart();
        c.Reach(*this);
        bool minimised = false;
        bool back = false;
        MessageBoxAnswerer watcher(MessageBoxAnswerer::PressOk, [&](QMessageBox& box) {
            box.setWindowState(box.windowState() | Qt::WindowMinimized);
            minimised = box.isMinimized();
            back = QTest::qWaitFor([&box] { return !box.isMinimized() && box.isVisible(); },
                                   kPatienceMs);
        });
        Click(c.Press);
        ASSERT_EQ(watcher.Seen().size(), 1U);
        EXPECT_TRUE(minimised);
        EXPECT_TRUE(back);
    }
}

struct CloseWay {
    const char* What;
    MessageBoxAnswerer::BoxAction Close;
};

// However the box is closed, the action goes on: the empty check is counted, so that the
// question still waits to be graded.
TEST_F(MessageBoxTest, TheActionGoesOnHoweverTheBoxIsClosed) {
    const CloseWay ways[] = {
        {"OK clicked", MessageBoxAnswerer::PressOk},
        {"Esc", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
        {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }},
        {"close control", [](QMessageBox& box) { box.close(); }},
    };
    for (const CloseWay& way : ways) {
        SCOPED_TRACE(way.What);
        Restart();
        Click("Command1");
        MessageBoxAnswerer answerer(way.Close);
        Click("Command2");
        EXPECT_EQ(answerer.Texts(), QStringList{QStringLiteral("Выберите ответ")});
        EXPECT_EQ(Form().Session().MissedChecks, 1U);
        EXPECT_EQ(Form().Session().CheckCount, 1);
    }
}

struct BlockedPress {
    const char* What;
    std::function<void(RunTest&, const char*)> Press;
};

// While a box is open no button of the window runs its action: neither a click that the box
// blocks nor a press that reaches the button directly, as a screen reader's action does.
TEST_F(MessageBoxTest, NoButtonCanBePressedWhileABoxIsOpen) {
    const BlockedPress presses[] = {
        {"mouse click on the window",
         [](RunTest& t, const char* name) {
             QWidget& button = t.Find(name);
             QTest::mouseClick(t.Form().windowHandle(), Qt::LeftButton, {},
                               button.mapTo(&t.Form(), button.rect().center()));
         }},
        {"press from outside",
         [](RunTest& t, const char* name) { t.Find<QAbstractButton>(name).click(); }},
    };
    for (const BlockedPress& press : presses) {
        SCOPED_TRACE(press.What);
        Restart();
        Click("Command1");
        MessageBoxAnswerer answerer(MessageBoxAnswerer::PressOk, [this, &press](QMessageBox&) {
            for (const char* name : {"Command3", "Command4", "Command2"}) {
                press.Press(*this, name);
            }
        });
        Click("Command2");
        EXPECT_EQ(answerer.Texts(), QStringList{QStringLiteral("Выберите ответ")});
        EXPECT_EQ(Form().Session().QuestionNo, 1);
        EXPECT_EQ(Form().Session().MissedChecks, 1U);
        EXPECT_EQ(Ends(), 0);
    }
}

}  // namespace
}  // namespace window_test
