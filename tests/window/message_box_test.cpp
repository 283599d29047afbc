// SPDX-License-Identifier: GPL-3.0-or-later
#include <QMessageBox>
#include <functional>

#include "box_title_room.h"
#include "message_box_answerer.h"
#include "run_driver.h"

namespace window_test {
namespace {

using MessageBoxTest = RunFixture;

struct BoxCase {
    const char* What;
    std::function<void(RunFixture&)> Reach;
    const char* Press;
    const char* Text;
};

// Every message of the test, and a press that shows it.
const BoxCase kBoxCases[] = {
    {"check with no option selected", [](RunFixture& t) { t.Click("Command1"); }, "Command2",
     "Выберите ответ"},
    {"next before the check", [](RunFixture& t) { t.Click("Command1"); }, "Command4",
     "Нажмите кнопку ПРОВЕРИТЬ"},
    {"exit before the check", [](RunFixture& t) { t.Click("Command1"); }, "Command3",
     "Нажмите кнопку ПРОВЕРИТЬ"},
    {"exit after question 10 is graded", [](RunFixture& t) { t.AnswerUpTo(10); }, "Command3",
     "Покажите результат учителю"},
};

// Opens each message of the test on a fresh window, runs whileOpen inside the box, answers it
// with OK and gives check the box as it was seen, once it was seen exactly once.
void ForEachBox(RunFixture& t, const MessageBoxAnswerer::BoxAction& whileOpen,
                const std::function<void(const BoxCase&, const SeenBox&)>& check) {
    for (const BoxCase& c : kBoxCases) {
        SCOPED_TRACE(c.What);
        t.Restart();
        c.Reach(t);
        MessageBoxAnswerer watcher(MessageBoxAnswerer::PressOk, whileOpen);
        t.Click(c.Press);
        ASSERT_EQ(watcher.Seen().size(), 1U);
        check(c, watcher.Seen().front());
    }
}

// Each message comes as a modal question box over Form1 with one OK button.
TEST_F(MessageBoxTest, EachMessageIsAModalQuestionBoxOverTheWindow) {
    QRect boxPlace;
    const auto place = [&boxPlace](QMessageBox& box) { boxPlace = box.geometry(); };
    ForEachBox(*this, place, [&](const BoxCase& c, const SeenBox& box) {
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
    });
}

// Each box is as wide as a title bar needs to show "Внимание!" whole, and no taller than the
// same box left to its own size: its text, icon and button are as they were.
TEST_F(MessageBoxTest, EachBoxIsWideEnoughForItsTitle) {
    QSize size;
    QSize ownSize;
    const auto measure = [&](QMessageBox& box) {
        size = box.size();
        QMessageBox plain(box.icon(), box.windowTitle(), box.text(), box.standardButtons(),
                          &Form());
        plain.show();
        ownSize = plain.size();
    };
    ForEachBox(*this, measure, [&](const BoxCase&, const SeenBox&) {
        EXPECT_GE(size.width(), form1::TitleBarWidth(QStringLiteral("Внимание!")));
        EXPECT_GE(size.width(), ownSize.width());
        EXPECT_EQ(size.height(), ownSize.height());
    });
}

// Each box minimised on its own, as some window managers allow, comes back at once: out of
// sight it would leave the window waiting on it with no way back, for a box has no taskbar entry.
TEST_F(MessageBoxTest, EachBoxMinimisedComesBack) {
    bool minimised = false;
    bool back = false;
    const auto minimise = [&](QMessageBox& box) {
        box.setWindowState(box.windowState() | Qt::WindowMinimized);
        minimised = box.isMinimized();
        back =
            QTest::qWaitFor([&box] { return !box.isMinimized() && box.isVisible(); }, kPatienceMs);
    };
    ForEachBox(*this, minimise, [&](const BoxCase&, const SeenBox&) {
        EXPECT_TRUE(minimised);
        EXPECT_TRUE(back);
        minimised = false;
        back = false;
    });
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

}  // namespace
}  // namespace window_test
