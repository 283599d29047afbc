// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

// Draws the window icon: a crimson frame around a black and light grey checkered field with white
// italic serif letters. The result is 48 x 48 in Format_Indexed8 with an opaque palette; a null
// image and a reason in `error` if the serif font is missing or the drawing needs over 256 colours.
QImage paintIcon(QString& error);
