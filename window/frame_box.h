// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>

namespace form1 {

// A captioned frame painted in its own back colour under every style (Fusion tints a group
// box's inside), with an etched edge and the caption in the top edge at the left.
class FrameBox final : public QGroupBox {
    Q_OBJECT
  public:
    explicit FrameBox(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace form1
