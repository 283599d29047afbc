// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <array>

namespace form1 {

// A style that draws as the style named by its key does, and hands out each message-box icon it
// made before instead of making it again: the style makes a box icon by decoding every size of
// the picture, which each box would otherwise pay for anew.
class KeptIconStyle final : public QProxyStyle {
    Q_OBJECT

  public:
    explicit KeptIconStyle(const QString& key);

    [[nodiscard]] QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                     const QWidget* widget) const override;

  private:
    // The information, warning, critical and question icons, in the order of StandardPixmap.
    mutable std::array<QIcon, 4> boxIcons_;
};

}  // namespace form1
