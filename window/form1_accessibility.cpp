// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1_accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace form1 {

namespace {

QAccessibleInterface* AccessibleForm1(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || className != QLatin1String("form1::Form1")) {
        return nullptr;
    }
    return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void InstallForm1Accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&AccessibleForm1);
        return true;
    }();
    static_cast<void>(installed);
}

}  // namespace form1
