// SPDX-License-Identifier: GPL-3.0-or-later
#include <QEvent>
#include <QTest>
#include <functional>

#include "form1_fixture.h"
#include "patience.h"

namespace window_test {
namespace {

using NeedlessRepaintTest = Form1Fixture;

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
        PaintCount firstPaint(sentinel);
        sentinel.update();
        ASSERT_TRUE(
            QTest::qWaitFor([&firstPaint] { return firstPaint.Paints() > 0; }, kPatienceMs));

        const PaintCount buttonPaints(button);
        const PaintCount sentinelPaints(sentinel);
        change.Make(button);
        // The window paints every pending change at once: once a label updated after the change
        // has been painted, so has anything the change asked to repaint.
        sentinel.update();
        ASSERT_TRUE(QTest::qWaitFor([&sentinelPaints] { return sentinelPaints.Paints() > 0; },
                                    kPatienceMs));
        EXPECT_EQ(buttonPaints.Paints() > 0, change.Repaints);
    }
}

}  // namespace
}  // namespace window_test
