#include <QApplication>
#include <cstdlib>

#include "form1.h"
#include "form1_fonts.h"
#include "image_resources.h"
#include "qt_platform_choice.h"

int main() {
    // A Wayland client cannot place its own window; XWayland keeps the window at its place.
    if (const auto platform = form1::ChooseQtPlatform(&std::getenv)) {
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
    }

    // A message box asks for its X window before it is shown, to keep off the taskbar. Without
    // this Qt would then give each control of the main window an X window of its own, all at
    // the first box, and paint the window through them ever after.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);

    // The program takes no command line: Qt gets the program name only, so that options such
    // as -style or -stylesheet change nothing.
    static char programName[] = "bitoved";
    static char* arguments[] = {programName, nullptr};
    static int argumentCount = 1;
    QApplication application(argumentCount, arguments);
    // One style everywhere, so that circles, frames and edges look the same on every desktop.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(QIcon(bitoved::iconResourcePath()));
    // The message boxes take the style's own question icon. Without icon themes to search, the
    // first box does not stop to read every theme's index from disk (a whole frame and more).
    QIcon::setThemeSearchPaths({QStringLiteral(":/icons")});
    // The message boxes write in the window's own small font. The platform's font would be
    // looked up, given Cyrillic fallbacks and drawn afresh at the first box, another frame.
    QApplication::setFont(form1::FontFor(form1::fonts::Small));

    form1::Form1 window;
    window.show();
    return QApplication::exec();
}
