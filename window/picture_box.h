// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QPixmap>

namespace form1 {

// A picture inside a sunken border, drawn at its own size from the top-left of the inside and
// cut off at the inside edges. A label, so that screen readers see it as a graphic.
class PictureBox final : public QLabel {
    Q_OBJECT
  public:
    explicit PictureBox(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace form1
