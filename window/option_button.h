// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRadioButton>

namespace form1 {

// A radio button that a click anywhere on its visible band selects, not only on its circle
// and text; its back colour fills the whole band.
class OptionButton final : public QRadioButton {
    Q_OBJECT
  public:
    explicit OptionButton(QWidget* parent);

    // Unselects the button. A radio button of an exclusive group refuses a plain uncheck of
    // the checked one, so exclusivity is lifted for that moment.
    void Unselect();

  protected:
    [[nodiscard]] bool hitButton(const QPoint& pos) const override;
};

}  // namespace form1
