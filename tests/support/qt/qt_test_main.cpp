// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>

#include "application_setup.h"

// GoogleTest's main with the QApplication that the widgets need, set up as the program's. The
// tests run on Qt's offscreen platform unless a platform is chosen, so that listing them needs
// no display either.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#ifdef BITOVED_TEST_SCALE_FACTOR
    qputenv("QT_SCALE_FACTOR", BITOVED_TEST_SCALE_FACTOR);
#endif
    QApplication application(argc, argv);
    form1::SetUpApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
