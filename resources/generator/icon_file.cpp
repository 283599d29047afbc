// SPDX-License-Identifier: GPL-3.0-or-later
#include "icon_file.h"

#include <QBuffer>
#include <QDataStream>

namespace {

// Builds an icon file in memory: a header, a directory with one entry per image, then the image
// data. The images are encoded first, since a directory entry states the size and offset of its
// data. Indexed images become bitmaps and all others PNG; the same format test is made again for
// the directory, and the two must agree for the stated bit depth to match the data.
constexpr int directoryHeaderSize = 6;
constexpr int directoryEntrySize = 16;
constexpr int bitmapHeaderSize = 40;
constexpr int paletteSize = 256;

// Rows of a bitmap are padded to four bytes.
int rowBytes(int bits) { return (bits + 31) / 32 * 4; }

// An 8-bit bitmap entry: its header (twice the height, for the colour and mask halves), the
// palette, the colour rows bottom up, and an all-clear mask, so every pixel is opaque.
QByteArray bitmapEntry(const QImage& image) {
    QByteArray entry;
    QDataStream out(&entry, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const int side = image.width();
    // At 22 px a colour row takes 24 bytes, two of them padding, and a mask row 4.
    const int colourRow = rowBytes(side * 8);
    const int maskRow = rowBytes(side);
    out << quint32(bitmapHeaderSize) << qint32(side) << qint32(2 * side) << quint16(1) << quint16(8)
        << quint32(0) << quint32((colourRow + maskRow) * side) << qint32(0) << qint32(0)
        << quint32(paletteSize) << quint32(0);
    const QList<QRgb> colours = image.colorTable();
    for (int index = 0; index < paletteSize; ++index) {
        // The header announces 256 colours, so a shorter table is filled up with black; fewer
        // entries would shift the pixels that follow.
        const QRgb colour = index < colours.size() ? colours.at(index) : 0;
        out << quint8(qBlue(colour)) << quint8(qGreen(colour)) << quint8(qRed(colour)) << quint8(0);
    }
    for (int y = side - 1; y >= 0; --y) {
        const uchar* row = image.constScanLine(y);
        // Copies just the pixels, without a length prefix and without QImage's own row padding.
        out.writeRawData(reinterpret_cast<const char*>(row), side);
        for (int pad = side; pad < colourRow; ++pad) {
            out << quint8(0);
        }
    }
    // Appended behind the stream's back, so it must come last: the stream's position does not
    // move, and a later write would land on the mask.
    entry.append(QByteArray(qsizetype{maskRow} * side, '\0'));
    return entry;
}

QByteArray pngEntry(const QImage& image) {
    QByteArray entry;
    QBuffer buffer(&entry);
    buffer.open(QIODevice::WriteOnly);
    // RGB32 has no alpha channel, which keeps the PNG opaque.
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "PNG");
    return entry;
}

}  // namespace

QByteArray iconFile(const QList<QImage>& images) {
    QList<QByteArray> entries;
    for (const QImage& image : images) {
        // One unfit image rejects the whole file; a width up to 256 also fits the directory's size
        // fields.
        if (image.isNull() || image.width() != image.height() || image.width() > 256) {
            return {};
        }
        const bool indexed = image.format() == QImage::Format_Indexed8;
        entries.append(indexed ? bitmapEntry(image) : pngEntry(image));
    }
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    // Offsets count from the start of the file: with two images the first data begins at 6 + 2 *
    // 16 = 38, the second at 38 plus the first one's size.
    auto offset = quint32(directoryHeaderSize + directoryEntrySize * images.size());
    for (qsizetype index = 0; index < images.size(); ++index) {
        const QImage& image = images.at(index);
        const bool indexed = image.format() == QImage::Format_Indexed8;
        // 256 is written as 0 in the directory's one-byte fields.
        const auto side = quint8(image.width() % 256);
        out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(indexed ? 8 : 32)
            << quint32(entries.at(index).size()) << offset;
        offset += quint32(entries.at(index).size());
    }
    // The data must follow in directory order, without gaps, or the offsets above would be wrong.
    for (const QByteArray& entry : entries) {
        file.append(entry);
    }
    return file;
}
