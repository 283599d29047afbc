// SPDX-License-Identifier: GPL-3.0-or-later
#include "kept_icon_style.h"

#include <QGuiApplication>
#include <QStyleOption>

namespace form1 {

namespace {

// The icons a message box takes: its own and its OK button's.
bool IsBoxIcon(QStyle::StandardPixmap standardIcon) {
    switch (standardIcon) {
        case QStyle::SP_MessageBoxInformation:
        case QStyle::SP_MessageBoxWarning:
        case QStyle::SP_MessageBoxCritical:
        case QStyle::SP_MessageBoxQuestion:
        case QStyle::SP_DialogOkButton:
            return true;
        default:
            return false;
    }
}

}  // namespace

KeptIconStyle::KeptIconStyle(const QString& key) : QProxyStyle(key) {}

QIcon KeptIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                  const QWidget* widget) const {
    if (!IsBoxIcon(standardIcon)) {
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
    // Of what a box passes, only the direction of the text can change these icons, as the style
    // reads it: the option's, or without one the application's.
    const bool rightToLeft =
        option != nullptr ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    const int key = 2 * static_cast<int>(standardIcon) + (rightToLeft ? 1 : 0);
    const auto found = kept_.constFind(key);
    if (found != kept_.cend()) {
        return *found;
    }
    QIcon made = QProxyStyle::standardIcon(standardIcon, option, widget);
    kept_.insert(key, made);
    return made;
}

QStyle* MakeKeptIconStyle(const QString& key) { return new KeptIconStyle(key); }

}  // namespace form1
