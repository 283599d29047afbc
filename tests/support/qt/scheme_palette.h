// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace window_test {

// The application's palette as a colour scheme of the desktop gives it to Qt programs, for as
// long as the object lives: the text colours the scheme's, in every colour group, on its own
// window and button colours. The palette it replaced comes back when it goes.
class SchemePalette {
  public:
    SchemePalette(QColor text, QColor window) : previous_(QApplication::palette()) {
        QPalette scheme = previous_;
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            scheme.setColor(role, text);
        }
        for (const QPalette::ColorRole role :
             {QPalette::Window, QPalette::Base, QPalette::Button}) {
            scheme.setColor(role, window);
        }
        QApplication::setPalette(scheme);
    }
    ~SchemePalette() { QApplication::setPalette(previous_); }
    SchemePalette(const SchemePalette&) = delete;
    SchemePalette& operator=(const SchemePalette&) = delete;

  private:
    QPalette previous_;
};

// A dark scheme's near-white text on its dark grey.
inline constexpr QColor kDarkSchemeText{0xFC, 0xFC, 0xFC};
inline constexpr QColor kDarkSchemeWindow{0x2A, 0x2E, 0x32};

}  // namespace window_test
