// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>

#include "message_box_answerer.h"
#include "run_driver.h"

namespace window_test {
namespace {

using FocusTest = RunFixture;

// The names of the controls that the focus visits, Tab after Tab (or Shift+Tab), starting from
// the control that has it.
QStringList FocusCycle(int presses, bool backwards = false) {
    QStringList visited;
    for (int press = 0; press < presses; ++press) {
        QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        visited << QApplication::focusWidget()->objectName();
    }
    return visited;
}

// After the start the option group is one stop, the photograph off the window is none, and the
// arrow keys move inside the group.
TEST_F(FocusTest, AfterTheStartTheOptionsAreOneStopWithArrowKeysInside) {
    Click("Command1");
    Find("Command2").setFocus(Qt::TabFocusReason);
    const QStringList cycle = FocusCycle(8);
    EXPECT_EQ(cycle.mid(0, 2), (QStringList{"Command3", "Command4"}));
    EXPECT_TRUE(cycle.at(2).startsWith(QStringLiteral("Option")));
    EXPECT_EQ(cycle.mid(3, 5),
              (QStringList{"Command2", "Command3", "Command4", cycle.at(2), "Command2"}));

    // Focus the group and walk it from the top row to the bottom one with the arrow keys.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QWidget* option = QApplication::focusWidget();
    ASSERT_TRUE(option->objectName().startsWith(QStringLiteral("Option")));
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(option, Qt::Key_Up);
        option = QApplication::focusWidget();
    }
    EXPECT_EQ(option->y(), 24);
    std::vector<int> rows{option->y()};
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        rows.push_back(QApplication::focusWidget()->y());
    }
    EXPECT_EQ(rows, (std::vector<int>{24, 60, 100, 140}));
}

// The photograph is taken off the window at the start while the focus may be on it; the focus
// then moves on to a control that can be seen.
TEST_F(FocusTest, TheFocusLeavesAControlMovedOffTheWindow) {
    Find("Picture1").setFocus(Qt::TabFocusReason);
    Find<QAbstractButton>("Command1").click();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_NE(focus->objectName(), QStringLiteral("Picture1"));
    EXPECT_TRUE(focus->isVisible());
    EXPECT_TRUE(Form().rect().contains(focus->mapTo(&Form(), QPoint(0, 0))));
}

}  // namespace
}  // namespace window_test
