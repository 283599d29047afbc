// SPDX-License-Identifier: GPL-3.0-or-later
#include "icon_painter.h"

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// The layout of one size, in whole pixels: the frame's width with its dark outer line and light
// inner line, the side of a check (the field holds a whole number of them), and the letters' pixel
// size with the width of their dark rim.
struct IconLayout {
    int Side;
    int Frame;
    int Bevel;
    int Square;
    int LetterPixels;
    double Rim;
};

// The 48 px row is the design icon; the others keep its proportions as near as whole pixels allow,
// with fewer checks where eight would be under two pixels each.
constexpr IconLayout iconLayouts[] = {
    {16, 2, 1, 2, 12, 0.75},   {22, 3, 1, 2, 16, 1.0},      {24, 3, 1, 3, 18, 1.0},
    {32, 4, 1, 3, 24, 1.5},    {48, 4, 1, 5, 34, 2.0},      {64, 4, 1, 7, 45, 2.5},
    {128, 12, 3, 13, 90, 5.0}, {256, 20, 5, 27, 180, 10.0},
};

constexpr int maxColours = 256;
const QString serifFamily = QStringLiteral("Liberation Serif");
const QString letters = QStringLiteral("Бв");

void PaintFrame(QPainter& painter, const IconLayout& layout) {
    const int side = layout.Side;
    const int bevel = layout.Bevel;
    painter.fillRect(0, 0, side, side, QColor(0x80, 0x08, 0x1C));
    painter.fillRect(bevel, bevel, side - 2 * bevel, side - 2 * bevel, QColor(0xDC, 0x14, 0x3C));
    const QColor light(0xF0, 0x5A, 0x78);
    painter.fillRect(bevel, bevel, side - 2 * bevel, bevel, light);
    painter.fillRect(bevel, bevel, bevel, side - 2 * bevel, light);
}

void PaintChecks(QPainter& painter, const IconLayout& layout) {
    const int field = layout.Side - 2 * layout.Frame;
    const int square = layout.Square;
    for (int row = 0; row * square < field; ++row) {
        for (int column = 0; column * square < field; ++column) {
            const QColor colour =
                (row + column) % 2 == 0 ? QColor(Qt::black) : QColor(0xC8, 0xC8, 0xC8);
            painter.fillRect(layout.Frame + column * square, layout.Frame + row * square, square,
                             square, colour);
        }
    }
}

void PaintLetters(QPainter& painter, const QFont& font, const IconLayout& layout) {
    QPainterPath path;
    path.addText(0, 0, font, letters);
    const QRectF bounds = path.boundingRect();
    const QPointF centre(layout.Side / 2.0, layout.Side / 2.0);
    path.translate(centre - bounds.center());

    painter.setRenderHint(QPainter::Antialiasing);
    // A dark rim keeps the white letters readable over the light grey squares.
    painter.strokePath(path,
                       QPen(Qt::black, layout.Rim, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, Qt::white);
}

// Qt's own conversion dithers into a fixed palette once a picture has many colours; building the
// palette from the drawn colours keeps every pixel exact. A drawing of over 256 colours (the
// largest size, whose letters' edges take every grey) stays as it was drawn.
QImage ToExactPalette(const QImage& drawn) {
    QList<QRgb> palette;
    QHash<QRgb, uchar> indexOf;
    std::vector<uchar> indices;
    indices.reserve(static_cast<std::size_t>(drawn.width()) *
                    static_cast<std::size_t>(drawn.height()));
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb colour = drawn.pixel(x, y) | 0xFF000000U;
            auto found = indexOf.constFind(colour);
            if (found == indexOf.constEnd()) {
                if (palette.size() == maxColours) {
                    return drawn;
                }
                found = indexOf.insert(colour, static_cast<uchar>(palette.size()));
                palette.append(colour);
            }
            indices.push_back(found.value());
        }
    }

    // A full table of 256 entries: the unused ones are black.
    while (palette.size() < maxColours) {
        palette.append(qRgb(0, 0, 0));
    }
    QImage indexed(drawn.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    auto next = indices.cbegin();
    for (int y = 0; y < indexed.height(); ++y) {
        uchar* line = indexed.scanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            line[x] = *next++;
        }
    }
    return indexed;
}

}  // namespace

QList<int> IconSides() {
    QList<int> sides;
    for (const IconLayout& layout : iconLayouts) {
        sides.append(layout.Side);
    }
    return sides;
}

QImage PaintIcon(int side, QString& error) {
    const auto* layout = std::find_if(std::begin(iconLayouts), std::end(iconLayouts),
                                      [side](const IconLayout& row) { return row.Side == side; });
    if (layout == std::end(iconLayouts)) {
        error = QStringLiteral("no layout for an icon of %1 pixels").arg(side);
        return {};
    }
    QFont font(serifFamily);
    font.setPixelSize(layout->LetterPixels);
    font.setBold(true);
    font.setItalic(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    const QFontInfo used(font);
    if (used.family() != serifFamily || !used.italic()) {
        error = QStringLiteral("%1 Bold Italic is not installed (got %2)")
                    .arg(serifFamily, used.family());
        return {};
    }

    QImage drawn(side, side, QImage::Format_RGB32);
    {
        QPainter painter(&drawn);
        PaintFrame(painter, *layout);
        PaintChecks(painter, *layout);
        PaintLetters(painter, font, *layout);
    }
    return ToExactPalette(drawn);
}
