// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// Draws the title photograph: a city skyline at dusk, lit towers under a pink and violet sky,
// mirrored in rippled water. 540 x 359, Format_RGB32, the same pixels on every run.
QImage PaintSkyline();
