// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <memory>

#include "find_control.h"
#include "form1.h"
#include "patience.h"
#include "random_source.h"
#include "window_access.h"

namespace window_test {

// A shown Form1 whose end of the program is only counted, so that the test process goes on.
class Form1Fixture : public ::testing::Test {
  public:
    void SetUp() override {
        ends_ = 0;
        form_ = std::make_unique<form1::Form1>(*random_, [this] { ++ends_; });
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get(), kPatienceMs));
    }

    void TearDown() override { form_.reset(); }
    // A fresh window for the next case of a table.
    void Restart() {
        TearDown();
        SetUp();
    }
    // A fresh window whose start draws from random, which outlives it, instead of the clock.
    void Restart(quiz::RandomSource& random) {
        TearDown();
        random_ = &random;
        SetUp();
    }

    form1::Form1& Form() { return *form_; }
    // One widget operation, round Form1Run: for what the window shows, not for the run's rules.
    form1::Form1Widgets& Widgets() { return form1::WindowAccess::Widgets(*form_); }
    [[nodiscard]] int Ends() const { return ends_; }

    template <typename Widget = QWidget>
    Widget& Find(const char* name) {
        return FindControl<Widget>(*form_, name);
    }
    QString Text(const char* label) { return Find<QLabel>(label).text(); }

    // A button's or an option's click() as a screen reader's press action gives it, wherever
    // the control lies.
    void Press(const char* name) { Find<QAbstractButton>(name).click(); }
    // A left click in the middle of a control, as the pupil makes it.
    void Click(const char* name) {
        QWidget& widget = Find(name);
        QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.rect().center());
    }
    // A click on the visible band of an option button, near the right edge of Frame1, far from
    // its circle and text.
    void ClickOptionBand(int slot) {
        const std::string name = "Option" + std::to_string(slot);
        QWidget& option = Find(name.c_str());
        const int frameRight = Find("Frame1").width();
        QTest::mouseClick(&option, Qt::LeftButton, {},
                          QPoint(frameRight - option.x() - 6, option.height() / 2));
    }
    [[nodiscard]] int CheckedOptions() {
        int checked = 0;
        for (const char* name : {"Option1", "Option2", "Option3", "Option4"}) {
            checked += Find<QAbstractButton>(name).isChecked() ? 1 : 0;
        }
        return checked;
    }

  private:
    int ends_ = 0;
    quiz::ClockRandomSource clock_;
    quiz::RandomSource* random_ = &clock_;
    std::unique_ptr<form1::Form1> form_;
};

}  // namespace window_test
