// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "baseline_window.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    BaselineWindow window(true);
    window.show();
    return QApplication::exec();
}
