// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// A Windows icon file (.ico) holding the images, smallest first, each square and at most 256 px:
// an image of at most 256 colours (Format_Indexed8) as an 8-bit bitmap with its palette, as it
// is, any other one as PNG, which Windows Vista and later read. No pixel is transparent. An empty
// array for an image that does not fit.
QByteArray IconFile(const QList<QImage>& images);
