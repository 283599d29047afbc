// SPDX-License-Identifier: GPL-3.0-or-later
#include "image_pixels.h"

#include <QImage>

namespace bitoved {

namespace {

QPixmap PixmapOf(const pixels::ImagePixels& image) {
    // An image over pixels it does not own, handed over whole: the pixmap takes it as it is
    // rather than copying it. Qt only reads them; they are read-only, so a write would fault.
    QImage pixels(const_cast<uchar*>(reinterpret_cast<const uchar*>(image.Rows)), image.Width,
                  image.Height, image.Width * static_cast<qsizetype>(sizeof(std::uint32_t)),
                  QImage::Format_RGB32);
    return QPixmap::fromImage(std::move(pixels));
}

}  // namespace

QPixmap PhotographPixmap() { return PixmapOf(pixels::Photograph); }

QPixmap IconPixmap() { return PixmapOf(pixels::Icon); }

}  // namespace bitoved
