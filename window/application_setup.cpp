// SPDX-License-Identifier: GPL-3.0-or-later
#include "application_setup.h"

#include <QApplication>
#include <QIcon>

#include "form1_fonts.h"
#include "image_pixels.h"
#include "kept_icon_style.h"

namespace form1 {

void SetUpApplication() {
    // One style everywhere, so that circles, frames and edges look the same on every desktop;
    // it keeps the icons of the message boxes once made.
    QApplication::setStyle(MakeKeptIconStyle(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(QIcon(bitoved::IconPixmap()));
    // Ties the window to its launcher: a Wayland desktop finds the entry by this name, X11
    // desktops by the window class named in the entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.bitoved.Bitoved"));
    // A message box asks for its X window before it is shown, to keep off the taskbar. Without
    // this Qt would then give each control of the main window an X window of its own, all at
    // the first box, and paint the window through them ever after.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    // The message boxes take the style's own question icon. Without icon themes to search, the
    // first box does not stop to read every theme's index from disk (a whole frame and more).
    QIcon::setThemeSearchPaths({QStringLiteral(":/icons")});
}

void SetApplicationFont() {
    // The message boxes write in the window's own small font. The platform's font would be
    // looked up, given Cyrillic fallbacks and drawn afresh at the first box, another frame.
    QApplication::setFont(FontFor(fonts::Small));
}

}  // namespace form1
