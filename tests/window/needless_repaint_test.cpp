// SPDX-License-Identifier: GPL-3.0-or-later
#include <QEvent>
#include <QTest>
#include <functional>

#include "message_box_answerer.h"
#include "patience.h"
#include "run_driver.h"

namespace window_test {
namespace {

using NeedlessRepaintTest = RunFixture;

// Counts the paints of one widget.
class PaintCount final : public QObject {
  public:
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    [[nodiscard]] int Paints() const { return paints_; }

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints_;
        }
        return false;
    }

  private:
    int paints_ = 0;
};

// Waits until the window has painted every change asked for so far: it paints them all at once,
// so once a label updated now has been painted, so has anything else pending.
void WaitForPendingPaints(QWidget& sentinel) {
    const PaintCount paints(sentinel);
    sentinel.update();
    ASSERT_TRUE(QTest::qWaitFor([&paints] { return paints.Paints() > 0; }, kPatienceMs));
}

// A button held down with the mouse at its middle, until Release.
class HeldButton {
  public:
    HeldButton(RunFixture& fixture, QWidget& button)
        : window_(fixture.Form().windowHandle()),
          middle_(button.mapTo(&fixture.Form(), button.rect().center())) {
        QTest::mousePress(window_, Qt::LeftButton, {}, middle_);
    }
    void Release() const { QTest::mouseRelease(window_, Qt::LeftButton, {}, middle_); }

  private:
    QWindow* window_;
    QPoint middle_;
};

struct Change {
    const char* What;
    const char* Button;
    // Whether the pointer lies on the button before the change.
    bool PointerOnButton;
    // Whether the button's look changes with it, so that it must be painted again.
    bool Repaints;
    std::function<void(QWidget& button)> Make;
};

// The pointer comes and goes over a button without changing its face; the focus does change it
// (the focus rectangle), which shows that a repaint is seen.
TEST_F(NeedlessRepaintTest, AButtonIsRepaintedOnlyWhenItsLookChanges) {
    const QPoint outside(Form().width() / 2, 5);
    const std::vector<Change> changes{
        {"the pointer enters", "Command2", false, false,
         [](QWidget& button) { QTest::mouseMove(&button, button.rect().center()); }},
        {"the pointer enters", "Command3", false, false,
         [](QWidget& button) { QTest::mouseMove(&button, button.rect().center()); }},
        {"the pointer leaves", "Command2", true, false,
         [this, outside](QWidget& /*button*/) { QTest::mouseMove(&Form(), outside); }},
        {"a key that presses nothing is let up", "Command2", false, false,
         [](QWidget& button) { QTest::keyRelease(&button, Qt::Key_Return); }},
        {"the focus comes", "Command2", false, true,
         [](QWidget& button) { button.setFocus(Qt::TabFocusReason); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(std::string(change.What) + " on " + change.Button);
        Restart();
        QWidget& button = Find(change.Button);
        QWidget& sentinel = Find("Label1");
        // The window's first paint is done before anything is counted.
        if (change.PointerOnButton) {
            QTest::mouseMove(&button, button.rect().center());
        } else {
            QTest::mouseMove(&Form(), outside);
        }
        WaitForPendingPaints(sentinel);

        const PaintCount buttonPaints(button);
        change.Make(button);
        WaitForPendingPaints(sentinel);
        EXPECT_EQ(buttonPaints.Paints() > 0, change.Repaints);
    }
}

struct Release {
    const char* What;
    std::function<void(RunFixture&)> Reach;
    const char* Button;
    // Whether the button is still on the window after its Click.
    bool Stays;
};

// A button pressed and let up with the mouse is painted released only where it is still seen
// after its Click: not Начать тест, which its Click moves off the window.
TEST_F(NeedlessRepaintTest, AReleasedButtonIsPaintedOnlyWhereItStays) {
    const std::vector<Release> releases{
        {"Начать тест", [](RunFixture&) {}, "Command1", false},
        {"Проверить before the start", [](RunFixture&) {}, "Command2", true},
        {"Проверить with an answer",
         [](RunFixture& t) {
             t.Click("Command1");
             t.ClickOptionBand(1);
         },
         "Command2", true},
    };
    for (const Release& release : releases) {
        SCOPED_TRACE(release.What);
        Restart();
        release.Reach(*this);
        QWidget& button = Find(release.Button);
        const HeldButton held(*this, button);
        WaitForPendingPaints(Find("Label1"));

        const PaintCount paints(button);
        held.Release();
        WaitForPendingPaints(Find("Label1"));
        EXPECT_EQ(paints.Paints(), release.Stays ? 1 : 0);
    }
}

// A Click that opens a message box shows the button let up behind it while the box is open.
TEST_F(NeedlessRepaintTest, TheButtonBehindABoxIsPaintedReleased) {
    Click("Command1");
    QWidget& button = Find("Command2");
    const HeldButton held(*this, button);
    WaitForPendingPaints(Find("Label1"));

    const PaintCount paints(button);
    bool painted = false;
    MessageBoxAnswerer answerer(MessageBoxAnswerer::PressOk, [&paints, &painted](QMessageBox&) {
        painted = QTest::qWaitFor([&paints] { return paints.Paints() > 0; }, kPatienceMs);
    });
    held.Release();
    ASSERT_EQ(answerer.Texts(), QStringList{QStringLiteral("Выберите ответ")});
    EXPECT_TRUE(painted);
}

}  // namespace
}  // namespace window_test
