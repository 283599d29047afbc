// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

namespace form1 {

// A text as a control draws it: in its font, laid out in its box with its flags.
struct DrawnText {
    QFont Font;
    QRect Box;
    int Flags = 0;
    QString Text;
};

// Draws the texts once out of sight, so that the font engines render their glyphs and keep them
// for the controls that will draw the same texts in the same fonts and boxes. A glyph drawn for
// the first time costs far more than drawing it again, and is kept for each place within a pixel
// it is drawn at, which depends on the box and the flags as well as the font.
void RenderGlyphs(const std::vector<DrawnText>& texts, qreal devicePixelRatio);

}  // namespace form1
