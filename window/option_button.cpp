// SPDX-License-Identifier: GPL-3.0-or-later
#include "option_button.h"

namespace form1 {

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

void OptionButton::Unselect() {
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}

bool OptionButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

}  // namespace form1
