// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "controls.h"
#include "message_box_answerer.h"

namespace robustness {

// The ways a pupil gets rid of a message box.
enum class BoxClosing { ClickOk, Escape, Enter, Space, CloseControl };

const char* BoxClosingName(BoxClosing way);

// Closes every modal message box the window's tests' watcher finds open, the way it was told,
// after an optional click on a button of the window behind it (which must do nothing). It
// records the boxes' texts and any box that would not close.
class BoxCloser final {
  public:
    explicit BoxCloser(QWidget& form) : form_(form) {}

    void Prepare(BoxClosing way, std::optional<quiz::Control> clickBehind);

    [[nodiscard]] const std::vector<std::string>& Texts() const { return texts_; }
    // Boxes that stayed open or looked wrong; each is a fault.
    [[nodiscard]] const std::vector<std::string>& Problems() const { return problems_; }

  private:
    void Handle(QMessageBox& box);
    static bool BringToFront(QMessageBox& box);

    QWidget& form_;
    BoxClosing way_ = BoxClosing::ClickOk;
    std::optional<quiz::Control> clickBehind_;
    std::vector<std::string> texts_;
    std::vector<std::string> problems_;
    window_test::MessageBoxAnswerer answerer_{[this](QMessageBox& box) { Handle(box); }};
};

}  // namespace robustness
