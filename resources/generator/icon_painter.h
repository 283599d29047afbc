// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QString>

// The sides in pixels at which the icon is drawn: the icon theme's sizes and those of a Windows
// icon file. 48 is the window's own icon.
QList<int> IconSides();

// Draws the icon `side` pixels square: a crimson frame around a black and light grey checkered
// field with white italic serif letters, each size laid out on whole pixels of its own rather than
// scaled from another. The result is in Format_Indexed8 with an opaque palette where the drawing
// has at most 256 colours (every side up to 128), else in Format_RGB32; a null image and a reason
// in `error` for a side not in IconSides() or a missing serif font.
QImage PaintIcon(int side, QString& error);
