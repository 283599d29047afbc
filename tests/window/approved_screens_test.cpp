// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "message_box_answerer.h"
#include "run_driver.h"
#include "scheme_palette.h"
#include "scripted_random.h"

namespace window_test {
namespace {

using testing_model::DrawFor;

// The approved pictures of the window's screens, as the pupil sees them painted. A screen that
// differs fails with its picture and a diff beside the test's output; running the test with
// BITOVED_APPROVE_SCREENS=1 (scripts/approve-screens) rewrites the approved pictures instead.
class ApprovedScreens : public RunFixture {
  public:
    // A fresh window whose start shows the questions in bank order in the given layout.
    void StartWith(int layout) {
        std::vector<double> draws;
        draws.reserve(quiz::kQuestionCount + 1);
        for (int question = 0; question < quiz::kQuestionCount; ++question) {
            draws.push_back(DrawFor(question, quiz::kQuestionCount));
        }
        draws.push_back(DrawFor(layout, 4));
        random_.emplace(std::move(draws));
        Restart(*random_);
    }

    // Presses Tab until the control has the keyboard focus, as the pupil moves it there.
    void TabTo(const char* name) {
        QWidget& target = Find(name);
        for (int press = 0; press < quiz::kControlCount && !target.hasFocus(); ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        ASSERT_TRUE(target.hasFocus()) << name << " is never reached with Tab";
    }

  private:
    std::optional<testing_model::ScriptedRandom> random_;
};

struct ScreenCase {
    const char* Name;
    int Layout;
    std::function<void(ApprovedScreens&)> Reach;
    // The press that opens the box to picture, or nothing to picture the window.
    const char* BoxPress;
};

const ScreenCase kScreens[] = {
    {"start", 0, [](ApprovedScreens&) {}, nullptr},
    {"question1_layout1", 0, [](ApprovedScreens& t) { t.Click("Command1"); }, nullptr},
    {"question1_layout2", 1, [](ApprovedScreens& t) { t.Click("Command1"); }, nullptr},
    {"question1_layout3", 2, [](ApprovedScreens& t) { t.Click("Command1"); }, nullptr},
    {"question1_layout4", 3, [](ApprovedScreens& t) { t.Click("Command1"); }, nullptr},
    {"question1_graded_wrong", 0, [](ApprovedScreens& t) { t.AnswerUpTo(1, Answers::AllWrong); },
     nullptr},
    {"question10_graded", 0, [](ApprovedScreens& t) { t.AnswerUpTo(10, Answers::EveryOtherWrong); },
     nullptr},
    // Held down and not yet released, so that the click does not start the test.
    {"start_command1_held_down", 0,
     [](ApprovedScreens& t) {
         QWidget& button = t.Find("Command1");
         QTest::mousePress(&button, Qt::LeftButton, {}, button.rect().center());
     },
     nullptr},
    {"start_focus_on_command2", 0, [](ApprovedScreens& t) { t.TabTo("Command2"); }, nullptr},
    {"start_focus_on_picture1", 0, [](ApprovedScreens& t) { t.TabTo("Picture1"); }, nullptr},
    {"question1_focus_on_option", 0,
     [](ApprovedScreens& t) {
         t.Click("Command1");
         t.TabTo("Option1");
     },
     nullptr},
    {"box_choose_answer", 0, [](ApprovedScreens& t) { t.Click("Command1"); }, "Command2"},
    {"box_press_check", 0, [](ApprovedScreens& t) { t.Click("Command1"); }, "Command4"},
    {"box_show_teacher", 0, [](ApprovedScreens& t) { t.AnswerUpTo(10); }, "Command3"},
};

// Unchanged pixels pale grey, changed ones red.
QImage Diff(const QImage& approved, const QImage& shown) {
    QImage diff = shown.copy();
    for (int y = 0; y < diff.height(); ++y) {
        for (int x = 0; x < diff.width(); ++x) {
            const QRgb pixel = shown.pixel(x, y);
            const int pale = qGray(pixel) / 4 + 160;
            const bool same = approved.valid(x, y) && approved.pixel(x, y) == pixel;
            diff.setPixel(x, y, same ? qRgb(pale, pale, pale) : qRgb(255, 0, 0));
        }
    }
    return diff;
}

void Compare(const char* name, const QImage& shown) {
    const QString file = QStringLiteral("%1.png").arg(QLatin1String(name));
    const QDir approvedDir(QStringLiteral(BITOVED_APPROVED_SCREENS));
    if (qEnvironmentVariableIntValue("BITOVED_APPROVE_SCREENS") == 1) {
        ASSERT_TRUE(shown.save(approvedDir.filePath(file)));
        return;
    }
    const QImage approved =
        QImage(approvedDir.filePath(file)).convertToFormat(QImage::Format_RGB32);
    if (approved == shown) {
        return;
    }
    const QDir output(QDir::current().filePath(QStringLiteral("screens")));
    ASSERT_TRUE(output.mkpath(QStringLiteral(".")));
    const QString shownPath = output.filePath(QStringLiteral("%1.shown.png").arg(name));
    const QString diffPath = output.filePath(QStringLiteral("%1.diff.png").arg(name));
    shown.save(shownPath);
    Diff(approved, shown).save(diffPath);
    ADD_FAILURE() << "the screen " << name << " differs from "
                  << approvedDir.filePath(file).toStdString() << " (" << approved.width() << "x"
                  << approved.height() << " approved, " << shown.width() << "x" << shown.height()
                  << " shown): see " << shownPath.toStdString() << " and "
                  << diffPath.toStdString();
}

QImage Picture(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void CompareEach(ApprovedScreens& t, std::span<const ScreenCase> screens) {
    for (const ScreenCase& c : screens) {
        SCOPED_TRACE(c.Name);
        t.StartWith(c.Layout);
        c.Reach(t);
        if (c.BoxPress == nullptr) {
            QApplication::processEvents();
            Compare(c.Name, Picture(t.Form()));
            continue;
        }
        QImage box;
        const MessageBoxAnswerer answerer(MessageBoxAnswerer::PressOk,
                                          [&box](QMessageBox& shown) { box = Picture(shown); });
        t.Click(c.BoxPress);
        ASSERT_EQ(answerer.Seen().size(), 1U);
        Compare(c.Name, box);
    }
}

TEST_F(ApprovedScreens, EachScreenLooksAsApproved) { CompareEach(*this, kScreens); }

// Under a dark colour scheme the design's colours stay, and the texts in the platform's colour
// are drawn black on them.
const ScreenCase kDarkSchemeScreens[] = {
    {"dark_scheme_start", 0, [](ApprovedScreens&) {}, nullptr},
    {"dark_scheme_question1_layout1", 0, [](ApprovedScreens& t) { t.Click("Command1"); }, nullptr},
};

TEST_F(ApprovedScreens, EachScreenLooksAsApprovedUnderADarkScheme) {
    const SchemePalette dark(kDarkSchemeText, kDarkSchemeWindow);
    CompareEach(*this, kDarkSchemeScreens);
}

}  // namespace
}  // namespace window_test
