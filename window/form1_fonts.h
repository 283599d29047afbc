// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include "form1_design.h"

namespace form1 {

// The family that the window's texts use: "MS Sans Serif" where it is really installed,
// otherwise Liberation Sans, which keeps every text inside its box at the same sizes. The
// first call reads the font database.
QString ChosenFontFamily();
// The same choice among the given installed families.
QString ChosenFontFamily(const QStringList& installed);

// A font form at the pixel size it has at 96 dpi (12 points = 16 px, 9.75 points = 13 px), so
// that the texts fit their boxes whatever the screen's logical dpi.
QFont FontFor(FontForm form);

}  // namespace form1
