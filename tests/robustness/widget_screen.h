// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "control_model.h"
#include "controls.h"

namespace robustness {

// Reads what the real widgets of Form1 show in the terms of the model of the controls: places
// in twips (whole pixels times 15), colours as 0x00BBGGRR.
class WidgetScreen {
  public:
    explicit WidgetScreen(const QWidget& form) : form_(form) {}

    [[nodiscard]] testing_model::ControlState State(quiz::Control control) const;
    // A place in twips is shown at the pixel it rounds to.
    [[nodiscard]] static bool SamePlace(quiz::Point shown, quiz::Point expected);
    [[nodiscard]] QWidget* Widget(quiz::Control control) const;

  private:
    const QWidget& form_;
};

}  // namespace robustness
