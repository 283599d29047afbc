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

    // Where and how the caption is drawn inside a button of this rectangle, pressed or not.
    static QRect CaptionBox(const QRect& button, bool down);
    static constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    // Qt paints a released button at once, before its Click, and puts it on the screen alone;
    // a Click that moves it away (Начать тест) made that paint for nothing. The release is
    // drawn with the Click's own changes instead, or by the loop of a box the Click opens.
    void HoldReleasePaint();
    void EndReleaseHold();

    bool holdingReleasePaint_ = false;
};

}  // namespace form1
