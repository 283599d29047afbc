// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "application_setup.h"
#include "form1.h"
#include "graphical_session.h"
#include "qt_platform_choice.h"
#include "random_source.h"

int main() {
    // A Wayland client cannot place its own window; XWayland keeps the window at its place.
    if (const auto platform = form1::ChooseQtPlatform(&std::getenv)) {
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
    }
    if (const auto inputMethod = form1::ChooseInputMethod(&std::getenv)) {
        qputenv("QT_IM_MODULE", QByteArray::fromStdString(*inputMethod));
    }
    // Without a display the application object would abort the program with a core dump.
    if (!form1::GraphicalSessionAvailable(&std::getenv, form1::ConnectingProbes())) {
        std::cerr << form1::kNoGraphicalSession << '\n';
        return EXIT_FAILURE;
    }

    // The program takes no command line: Qt gets the program name only, so that options such
    // as -style or -stylesheet change nothing.
    static char programName[] = "bitoved";
    static char* arguments[] = {programName, nullptr};
    static int argumentCount = 1;
    QApplication application(argumentCount, arguments);
    form1::SetUpApplication();

    quiz::ClockRandomSource random;
    form1::Form1 window(random);
    window.show();
    return QApplication::exec();
}
