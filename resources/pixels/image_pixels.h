// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <cstdint>

namespace bitoved {

namespace pixels {

// An image as the build decoded it, row after row in QImage::Format_RGB32.
struct ImagePixels {
    int Width;
    int Height;
    const std::uint32_t* Rows;
};

extern const ImagePixels Photograph;
extern const ImagePixels Icon;

}  // namespace pixels

// The title photograph and the window icon, decoded from their image files by the build: the
// window shows them without reading an image format, which would decode the file and make Qt
// search its image plugins first. Where the screen takes 32-bit pixels the pixmap draws straight
// from the program's own read-only copy and allocates none; so nothing may paint on them.
QPixmap PhotographPixmap();
QPixmap IconPixmap();

}  // namespace bitoved
