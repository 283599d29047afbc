// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

namespace form1 {

// A style that draws as the style named by its key does, and hands out each icon of a message
// box that it made before instead of making it again: the style makes the box's icon and its OK
// button's by decoding every size of their pictures, which each box would otherwise pay anew.
class KeptIconStyle final : public QProxyStyle {
    Q_OBJECT

  public:
    explicit KeptIconStyle(const QString& key);

    [[nodiscard]] QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                     const QWidget* widget) const override;

  private:
    // By the icon and the direction of the text.
    mutable QHash<int, QIcon> kept_;
};

// A new KeptIconStyle for QApplication::setStyle, which takes it over.
QStyle* MakeKeptIconStyle(const QString& key);

}  // namespace form1
