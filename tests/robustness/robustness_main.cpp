// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>

#include "application_setup.h"

// GoogleTest's main with the application the widgets need, on Qt's offscreen platform unless
// another is chosen, set up as the program's.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    form1::SetUpApplication();
    return RUN_ALL_TESTS();
}
