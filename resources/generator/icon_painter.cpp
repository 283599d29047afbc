// SPDX-License-Identifier: GPL-3.0-or-later
#include "icon_painter.h"

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <vector>

namespace {

constexpr int iconSide = 48;
constexpr int frameWidth = 4;
constexpr int squareSide = 5;
constexpr int maxColours = 256;
const QString serifFamily = QStringLiteral("Liberation Serif");
const QString letters = QStringLiteral("Бв");

void paintFrame(QPainter& painter) {
    painter.fillRect(0, 0, iconSide, iconSide, QColor(0xDC, 0x14, 0x3C));
    painter.setPen(QColor(0x80, 0x08, 0x1C));
    painter.drawRect(0, 0, iconSide - 1, iconSide - 1);
    painter.setPen(QColor(0xF0, 0x5A, 0x78));
    painter.drawLine(1, 1, iconSide - 2, 1);
    painter.drawLine(1, 1, 1, iconSide - 2);
}

void paintChecks(QPainter& painter) {
    const int field = iconSide - 2 * frameWidth;
    for (int row = 0; row * squareSide < field; ++row) {
        for (int column = 0; column * squareSide < field; ++column) {
            const QColor colour =
                (row + column) % 2 == 0 ? QColor(Qt::black) : QColor(0xC8, 0xC8, 0xC8);
            painter.fillRect(frameWidth + column * squareSide, frameWidth + row * squareSide,
                             squareSide, squareSide, colour);
        }
    }
}

void paintLetters(QPainter& painter, const QFont& font) {
    QPainterPath path;
    path.addText(0, 0, font, letters);
    const QRectF bounds = path.boundingRect();
    const QPointF centre(iconSide / 2.0, iconSide / 2.0);
    path.translate(centre - bounds.center());

    painter.setRenderHint(QPainter::Antialiasing);
    // A dark rim keeps the white letters readable over the light grey squares.
    painter.strokePath(path, QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, Qt::white);
}

// Qt's own conversion dithers into a fixed palette once a picture has many colours; building the
// palette from the drawn colours keeps every pixel exact.
QImage toExactPalette(const QImage& drawn, QString& error) {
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
                    error = QStringLiteral("the icon needs more than 256 colours");
                    return {};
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

QImage paintIcon(QString& error) {
    QFont font(serifFamily);
    font.setPixelSize(34);
    font.setBold(true);
    font.setItalic(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    const QFontInfo used(font);
    if (used.family() != serifFamily || !used.italic()) {
        error = QStringLiteral("%1 Bold Italic is not installed (got %2)")
                    .arg(serifFamily, used.family());
        return {};
    }

    QImage drawn(iconSide, iconSide, QImage::Format_RGB32);
    {
        QPainter painter(&drawn);
        paintFrame(painter);
        paintChecks(painter);
        paintLetters(painter, font);
    }
    return toExactPalette(drawn, error);
}
