// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <QWidget>
#include <string>

#include "find_control.h"
#include "form1.h"
#include "random_source.h"

// The program's window shown and active on the test's screen. Ending the program only records
// that it ended, so that a test can go on looking.
class ShownWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    [[nodiscard]] QWidget& Control(const char* name) {
        return window_test::FindControl(window_, name);
    }

    // A click as the mouse gives it, on a button or an option.
    void Click(const char* name) { qobject_cast<QAbstractButton*>(&Control(name))->click(); }

    bool ended_ = false;
    quiz::ClockRandomSource random_;
    form1::Form1 window_{random_, [this] { ended_ = true; }};
};
