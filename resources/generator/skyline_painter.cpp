// SPDX-License-Identifier: GPL-3.0-or-later
#include "skyline_painter.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>

#include "seeded_random.h"

namespace {

// Paints the skyline in two stages: the sky, stars, clouds, towers and shore above the waterline,
// then the water, which is computed from those finished pixels. Within the first stage each step
// covers the ones before it, so the order of calls sets what stands in front. One seeded engine is
// handed through the steps that draw at random, and some steps take more or fewer numbers
// depending on earlier results. An added, removed or reordered draw therefore changes everything
// painted after it.
constexpr int width = 540;
constexpr int height = 359;
// The window shows only the top 245 rows or so, so the shore sits where some water still shows.
constexpr int waterline = 196;

// The ranges that one row of towers is drawn from, both ends included. The tops are image rows, so
// a smaller value is a taller tower. PaintSkyline fills the fields by position, so their order
// matters.
struct TowerLayer {
    int Count;
    int MinWidth;
    int MaxWidth;
    int MinTop;
    int MaxTop;
    QColor Facade;
    double LitShare;
    double WindowGlow;
};

// Fills every row above the waterline with opaque colour, which the new image needs, as its pixels
// start out undefined.
void PaintSky(QPainter& painter) {
    QLinearGradient sky(0, 0, 0, waterline);
    sky.setColorAt(0.0, QColor(0x24, 0x12, 0x4A));
    sky.setColorAt(0.25, QColor(0x52, 0x26, 0x80));
    sky.setColorAt(0.50, QColor(0xA8, 0x46, 0x9A));
    sky.setColorAt(0.75, QColor(0xEC, 0x84, 0xA8));
    sky.setColorAt(1.0, QColor(0xFA, 0xB4, 0xA8));
    painter.fillRect(0, 0, width, waterline, sky);

    // The glow where the sun has just set.
    QRadialGradient glow(QPointF(360, waterline), 230);
    glow.setColorAt(0.0, QColor(255, 200, 170, 170));
    glow.setColorAt(0.5, QColor(250, 150, 170, 60));
    // The outer stop keeps the colour of the middle one and drops only its alpha, so the glow ends
    // without a visible rim.
    glow.setColorAt(1.0, QColor(250, 150, 170, 0));
    painter.fillRect(0, 0, width, waterline, glow);
}

void PaintStars(QPainter& painter, SeededRandom& random) {
    for (int i = 0; i < 45; ++i) {
        const double y = random.Between(2.0, 70.0);
        // Stars fade towards the horizon: the factor is about 0.98 at row 2 and 0.22 at row 70, so
        // a draw of 200 gives an alpha of 195 or 44.
        const int alpha = static_cast<int>(random.Between(60.0, 200.0) * (1.0 - y / 90.0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 240, 255, alpha));
        painter.drawEllipse(QPointF(random.Between(0.0, static_cast<double>(width)), y), 0.7, 0.7);
    }
}

void PaintClouds(QPainter& painter, SeededRandom& random) {
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        // One draw a statement: the order of a call's arguments differs between compilers.
        const double y = random.Between(40.0, 130.0);
        const QPointF centre(random.Between(-40.0, width + 40.0), y);
        const double halfWidth = random.Between(70.0, 160.0);
        const double halfHeight = random.Between(3.0, 7.0);
        // The gradient is a circle as wide as the cloud, while the ellipse cuts only a thin band
        // from it, so the cloud fades towards its two ends.
        QRadialGradient cloud(centre, halfWidth);
        cloud.setColorAt(0.0, QColor(255, 170, 200, 70));
        cloud.setColorAt(1.0, QColor(255, 170, 200, 0));
        painter.setBrush(cloud);
        painter.drawEllipse(centre, halfWidth, halfHeight);
    }
}

// Picks one of the five lamp colours and scales its channels by the glow, which dims the windows
// of distant layers. The glow must stay within 0 to 1, the range fromRgbF takes.
QColor WindowLight(SeededRandom& random, double glow) {
    static constexpr std::array<QRgb, 5> lights = {0xFFFFD68C, 0xFFFFECB4, 0xFFFFBE6E, 0xFFFFF4DC,
                                                   0xFFC8DCFF};
    const QColor light(lights.at(static_cast<std::size_t>(random.Between(0, 4))));
    return QColor::fromRgbF(static_cast<float>(light.redF() * glow),
                            static_cast<float>(light.greenF() * glow),
                            static_cast<float>(light.blueF() * glow));
}

void PaintWindows(QPainter& painter, SeededRandom& random, const QRect& tower,
                  const TowerLayer& layer) {
    const int windowWidth = tower.width() > 30 ? 3 : 2;
    // A pane and the gap of 2 pixels to the next one.
    const int step = windowWidth + 2;
    const int rowStep = 5;
    const QColor dark = layer.Facade.lighter(125);
    const int columns = (tower.width() - 4) / step;
    // The last column needs no gap after it, hence the + 2 when the rest is halved. A tower 28
    // wide has panes of 2, a step of 4 and 6 columns; these span 22 pixels and leave a margin of 3
    // on each side.
    const int left = tower.left() + (tower.width() - columns * step + 2) / 2;
    // Whole floors tend to be lit or dark together, as in offices at dusk.
    for (int top = tower.top() + 5; top + 3 < waterline - 3; top += rowStep) {
        // A share of 0.25 with a draw of -0.28 would be negative; clamped to 0, it leaves the
        // whole floor dark.
        const double floorShare = std::clamp(layer.LitShare + random.Between(-0.3, 0.3), 0.0, 1.0);
        for (int column = 0; column < columns; ++column) {
            const QColor colour =
                random.Chance(floorShare) ? WindowLight(random, layer.WindowGlow) : dark;
            painter.fillRect(left + column * step, top, windowWidth, 3, colour);
        }
    }
}

// Adds a stepped block, a mast with a red lamp or a spire above the tower's top edge; a draw of 0
// leaves the roof flat.
void PaintRoof(QPainter& painter, SeededRandom& random, const QRect& tower, const QColor& facade) {
    const int roof = random.Between(0, 3);
    if (roof == 1) {
        const QRect step(tower.left() + tower.width() / 4, tower.top() - 8, tower.width() / 2, 8);
        painter.fillRect(step, facade);
    } else if (roof == 2) {
        const int mast = tower.left() + tower.width() / 2;
        const int mastTop = tower.top() - random.Between(14, 28);
        painter.fillRect(mast, mastTop, 1, tower.top() - mastTop, facade);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 60, 60));
        painter.drawEllipse(QPointF(mast + 0.5, mastTop), 1.3, 1.3);
    } else if (roof == 3) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(facade);
        // The base reaches one row into the tower so that no seam shows; the face painted
        // afterwards covers the overlap. QRect's right() is the last column inside, so + 1 gives
        // the outer edge.
        const QPolygon spire({QPoint(tower.left(), tower.top() + 1),
                              QPoint(tower.left() + tower.width() / 2, tower.top() - 16),
                              QPoint(tower.right() + 1, tower.top() + 1)});
        painter.drawPolygon(spire);
    }
}

void PaintTower(QPainter& painter, SeededRandom& random, const QRect& tower,
                const TowerLayer& layer) {
    PaintRoof(painter, random, tower, layer.Facade);
    // A glass face catches the pink sky on its left side.
    QLinearGradient face(tower.left(), 0, tower.right(), 0);
    face.setColorAt(0.0, layer.Facade.lighter(150));
    face.setColorAt(0.35, layer.Facade);
    face.setColorAt(1.0, layer.Facade.darker(130));
    painter.fillRect(tower, face);
    PaintWindows(painter, random, tower, layer);
}

void PaintLayer(QPainter& painter, SeededRandom& random, const TowerLayer& layer) {
    for (int i = 0; i < layer.Count; ++i) {
        const int towerWidth = random.Between(layer.MinWidth, layer.MaxWidth);
        // Keeps the tower's middle within the picture while its sides may be cut off: a width of
        // 28 allows a left edge from -14 to 526.
        const int left = random.Between(-towerWidth / 2, width - towerWidth / 2);
        const int top = random.Between(layer.MinTop, layer.MaxTop);
        PaintTower(painter, random, QRect(left, top, towerWidth, waterline - top), layer);
    }
}

void PaintShore(QPainter& painter, SeededRandom& random) {
    painter.fillRect(0, waterline - 3, width, 3, QColor(0x20, 0x14, 0x30));
    painter.setPen(Qt::NoPen);
    for (int x = 3; x < width; x += 11) {
        painter.setBrush(QColor(255, 214, 150, random.Between(170, 255)));
        painter.drawEllipse(QPointF(x + 0.5, waterline - 2.0), 0.9, 0.9);
    }
}

// Reads a colour between two pixels of a row by linear mixing: at x = 10.25, neighbours of 100 and
// 200 give 125. The image must hold 32-bit pixels.
QRgb SampleRow(const QImage& image, int row, double x) {
    // The limit of 538.999 keeps left at 538 or less, so that left + 1 is still inside the row.
    const double clamped = std::clamp(x, 0.0, width - 1.001);
    const int left = static_cast<int>(clamped);
    const double share = clamped - left;
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
    const QRgb a = line[left];
    const QRgb b = line[left + 1];
    const auto mix = [share](int p, int q) {
        return static_cast<int>(std::lround(p + (q - p) * share));
    };
    return qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}

// The water mirrors what stands above it. Each row is shifted sideways by its own small amount,
// more towards the viewer, and averaged with its neighbours, which breaks the lights into
// shimmering streaks; the deeper rows fade into a dark violet.
void PaintReflection(QImage& image, SeededRandom& random) {
    // A separate copy of the finished upper part, so writing the water rows cannot touch what is
    // being sampled.
    const QImage above = image.copy(0, 0, width, waterline);
    const QColor deep(0x1A, 0x10, 0x38);
    for (int y = waterline; y < height; ++y) {
        const int depth = y - waterline;
        const double nearness = static_cast<double>(depth) / (height - waterline);
        const double amplitude = 0.5 + 4.0 * nearness;
        const double shift =
            amplitude * (0.75 * random.Between(-1.0, 1.0) + 0.25 * std::sin(depth * 0.37));
        // The mirrored colour's share falls from 0.70 at the shore to about 0.38 at the bottom;
        // the deep violet gets the rest.
        const double keep = 0.70 - 0.32 * nearness;
        // The first water row mirrors row 195, the last one row 33.
        const int source = waterline - 1 - depth;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            std::array<int, 3> sum = {0, 0, 0};
            int samples = 0;
            // Averages five rows around the mirrored one. At the shore these are 193 to 197, and
            // the clamp turns the two below the waterline into 195.
            for (int row = source - 2; row <= source + 2; ++row) {
                const QRgb mirrored =
                    SampleRow(above, std::clamp(row, 0, waterline - 1), x + shift);
                sum[0] += qRed(mirrored);
                sum[1] += qGreen(mirrored);
                sum[2] += qBlue(mirrored);
                ++samples;
            }
            // The two weights add up to 1, so the result stays within a channel's range. A total
            // of 1000 over 5 samples with keep 0.70 and a deep value of 26 gives 140 + 7.8,
            // rounded to 148.
            const auto blend = [keep, samples](int total, int deepValue) {
                return static_cast<int>(
                    std::lround(total * keep / samples + deepValue * (1.0 - keep)));
            };
            line[x] = qRgb(blend(sum[0], deep.red()), blend(sum[1], deep.green()),
                           blend(sum[2], deep.blue()));
        }
    }

    // Glints of the sky on the crests of the waves.
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        const double y = random.Between(waterline + 3.0, static_cast<double>(height));
        const double nearness = (y - waterline) / (height - waterline);
        painter.setBrush(QColor(255, 170, 210, static_cast<int>(random.Between(25.0, 70.0))));
        // Glints grow towards the viewer, from half the drawn length at the shore to one and a
        // half times at the bottom.
        const double length = random.Between(8.0, 40.0) * (0.5 + nearness);
        painter.drawRect(QRectF(random.Between(-20.0, static_cast<double>(width)), y, length, 1.0));
    }
}

}  // namespace

QImage PaintSkyline() {
    SeededRandom random(20240917U);
    QImage image(width, height, QImage::Format_RGB32);
    {
        // The enclosing block ends this painter before PaintReflection writes the pixels directly
        // and opens a painter of its own on the same image.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintSky(painter);
        PaintStars(painter, random);
        PaintClouds(painter, random);

        // From back to front: the far towers are many, low, pale and dimly lit, the near ones few,
        // tall, dark and bright. Reversing the rows would hide the near towers behind the far
        // ones.
        const std::array<TowerLayer, 3> layers = {{
            {26, 12, 28, 120, 165, QColor(0x8A, 0x52, 0x96), 0.25, 0.55},
            {22, 18, 38, 70, 140, QColor(0x3E, 0x28, 0x5A), 0.40, 0.80},
            {11, 26, 48, 32, 120, QColor(0x22, 0x16, 0x36), 0.50, 1.00},
        }};
        for (const TowerLayer& layer : layers) {
            PaintLayer(painter, random, layer);
        }
        PaintShore(painter, random);
    }
    PaintReflection(image, random);
    return image;
}
