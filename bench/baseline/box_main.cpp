// SPDX-License-Identifier: GPL-3.0-or-later
// The floor beneath closing a message box: the bare baseline, whose Проверить opens a
// QMessageBox as Qt makes it, with the program's icon and button and nothing of its own.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "baseline_window.h"
#include "form1_design.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    BaselineWindow window(false);
    const QString check = QString::fromUtf8(form1::DesignOf(quiz::Control::Command2).Caption);
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == check) {
            QObject::connect(button, &QPushButton::clicked, &window, [&window] {
                QMessageBox box(QMessageBox::Question, QStringLiteral("baseline"),
                                QStringLiteral("baseline"), QMessageBox::Ok, &window);
                box.exec();
            });
        }
    }
    window.show();
    return QApplication::exec();
}
