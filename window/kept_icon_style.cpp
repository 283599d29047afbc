// SPDX-License-Identifier: GPL-3.0-or-later
#include "kept_icon_style.h"

namespace form1 {

KeptIconStyle::KeptIconStyle(const QString& key) : QProxyStyle(key) {}

QIcon KeptIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                  const QWidget* widget) const {
    // A message box asks without an option; its icons look the same for every widget.
    if (option != nullptr || standardIcon < SP_MessageBoxInformation ||
        standardIcon > SP_MessageBoxQuestion) {
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
    QIcon& kept = boxIcons_.at(static_cast<std::size_t>(standardIcon - SP_MessageBoxInformation));
    if (kept.isNull()) {
        kept = QProxyStyle::standardIcon(standardIcon, option, widget);
    }
    return kept;
}

}  // namespace form1
