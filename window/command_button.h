// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

namespace form1 {

// A push button whose face is painted flat in its back colour (the Button role of its palette)
// under every style, with a plain raised edge, the caption centred in the text colour.
class CommandButton final : public QPushButton {
    Q_OBJECT
  public:
    explicit CommandButton(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace form1
