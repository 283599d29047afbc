#include <gtest/gtest.h>

#include <QApplication>

// GoogleTest's main with the QApplication that the window needs, on Qt's offscreen platform
// unless a platform is chosen, and in the program's own style.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
