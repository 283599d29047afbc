// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QRect>
#include <cstdlib>
#include <functional>
#include <vector>

#include "image_pixels.h"
#include "image_resources.h"

namespace {

using PixelTest = std::function<bool(QRgb)>;

int CountPixels(const QImage& image, const QRect& area, const PixelTest& test) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += test(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

int AreaOf(const QRect& rect) { return rect.width() * rect.height(); }

bool IsCrimson(QRgb c) {
    return qRed(c) > 100 && qRed(c) > 3 * qGreen(c) / 2 && qRed(c) > 3 * qBlue(c) / 2;
}
bool IsNeutral(QRgb c) {
    return std::abs(qRed(c) - qGreen(c)) <= 4 && std::abs(qGreen(c) - qBlue(c)) <= 4;
}
bool IsNearBlack(QRgb c) { return IsNeutral(c) && qGreen(c) < 40; }
bool IsLightGrey(QRgb c) { return IsNeutral(c) && qGreen(c) >= 170 && qGreen(c) <= 225; }
bool IsWhite(QRgb c) { return IsNeutral(c) && qGreen(c) > 245; }

bool IsWarmLight(QRgb c) { return qRed(c) > 200 && qGreen(c) > 150 && qBlue(c) < qRed(c) - 40; }
bool IsPink(QRgb c) {
    return qRed(c) > 200 && qBlue(c) > 110 && qGreen(c) < qRed(c) - 60 && qGreen(c) < qBlue(c);
}
bool IsViolet(QRgb c) { return qBlue(c) > qGreen(c) + 25 && qRed(c) > qGreen(c); }

QByteArray ReadResource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Walks the chunks of a PNG file; empty when the file is not a well-formed PNG.
QList<QByteArray> PngChunkTypes(const QByteArray& png) {
    const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    QList<QByteArray> types;
    if (!png.startsWith(signature)) {
        return types;
    }
    qsizetype at = signature.size();
    while (at + 12 <= png.size()) {
        const auto length = (static_cast<quint32>(static_cast<uchar>(png[at])) << 24) |
                            (static_cast<quint32>(static_cast<uchar>(png[at + 1])) << 16) |
                            (static_cast<quint32>(static_cast<uchar>(png[at + 2])) << 8) |
                            static_cast<quint32>(static_cast<uchar>(png[at + 3]));
        types.append(png.mid(at + 4, 4));
        at += 12 + static_cast<qsizetype>(length);
    }
    return at == png.size() ? types : QList<QByteArray>();
}

TEST(IconResource, IsAnOpaque48By48PalettePng) {
    const QByteArray file = ReadResource(bitoved::IconResourcePath());
    ASSERT_FALSE(file.isEmpty()) << "the icon is not compiled in";
    const QList<QByteArray> chunks = PngChunkTypes(file);
    ASSERT_FALSE(chunks.isEmpty()) << "not a well-formed PNG";
    EXPECT_EQ(chunks.first(), "IHDR");
    EXPECT_TRUE(chunks.contains("PLTE"));
    EXPECT_FALSE(chunks.contains("tRNS")) << "a palette with transparency";
    constexpr int bitDepthAt = 24;
    constexpr int colourTypeAt = 25;
    EXPECT_EQ(file.at(bitDepthAt), 8);
    EXPECT_EQ(file.at(colourTypeAt), 3) << "not a palette image";

    const QImage icon(bitoved::IconResourcePath());
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(48, 48));
    EXPECT_EQ(icon.format(), QImage::Format_Indexed8);
    EXPECT_GT(icon.colorCount(), 2);
    EXPECT_LE(icon.colorCount(), 256);
    EXPECT_EQ(CountPixels(icon, icon.rect(), [](QRgb c) { return qAlpha(c) == 255; }),
              AreaOf(icon.rect()))
        << "some pixels are transparent";
}

struct IconRegion {
    const char* Shows;
    QRect Rect;
    PixelTest Test;
    int AtLeast;
};

TEST(IconResource, ShowsWhiteLettersOnACheckeredFieldInACrimsonFrame) {
    const QImage icon(bitoved::IconResourcePath());
    ASSERT_EQ(icon.size(), QSize(48, 48));
    const QRect field(4, 4, 40, 40);
    const std::vector<IconRegion> regions = {
        {"crimson top edge", QRect(0, 0, 48, 4), IsCrimson, 48 * 4},
        {"crimson bottom edge", QRect(0, 44, 48, 4), IsCrimson, 48 * 4},
        {"crimson left edge", QRect(0, 0, 4, 48), IsCrimson, 48 * 4},
        {"crimson right edge", QRect(44, 0, 4, 48), IsCrimson, 48 * 4},
        {"a field in greys only", field, IsNeutral, AreaOf(field)},
        {"black squares", field, IsNearBlack, 300},
        {"light grey squares", field, IsLightGrey, 300},
        {"white letters", field, IsWhite, 150},
    };
    for (const IconRegion& region : regions) {
        EXPECT_GE(CountPixels(icon, region.Rect, region.Test), region.AtLeast) << region.Shows;
    }
}

TEST(PhotographResource, IsA540By359ColourJpeg) {
    const QByteArray file = ReadResource(bitoved::PhotographResourcePath());
    ASSERT_FALSE(file.isEmpty()) << "the photograph is not compiled in";
    EXPECT_TRUE(file.startsWith(QByteArray("\xFF\xD8\xFF", 3))) << "no JPEG start marker";
    EXPECT_LT(file.size(), 100 * 1024) << "the photograph bloats the program";

    QImageReader reader(bitoved::PhotographResourcePath());
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage photograph = reader.read();
    ASSERT_FALSE(photograph.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(photograph.size(), QSize(540, 359));
    EXPECT_NE(photograph.format(), QImage::Format_Grayscale8);
    EXPECT_FALSE(photograph.allGray());
}

struct PhotographRegion {
    const char* Shows;
    QRect Rect;
    PixelTest Test;
    int AtLeast;
    int AtMost;
};

// The window shows only the top-left 533 x 245 pixels, so the skyline has to read there.
TEST(PhotographResource, ShowsALitSkylineUnderADuskSkyAboveWater) {
    const QImage photograph(bitoved::PhotographResourcePath());
    ASSERT_EQ(photograph.size(), QSize(540, 359));
    const QRect visible(0, 0, 533, 245);
    const QRect topOfSky(0, 0, 540, 24);
    const QRect nearHorizon(0, 140, 540, 56);
    const QRect lowerWater(0, 250, 540, 109);
    const std::vector<PhotographRegion> regions = {
        {"lit windows in the part the window shows", visible, IsWarmLight, 400, AreaOf(visible)},
        {"a violet sky at the top", topOfSky, IsViolet, AreaOf(topOfSky) * 9 / 10,
         AreaOf(topOfSky)},
        {"no pink at the top", topOfSky, IsPink, 0, 0},
        {"a pink sky near the horizon", nearHorizon, IsPink, 300, AreaOf(nearHorizon)},
        {"no bright pink in the water", lowerWater, IsPink, 0, 0},
        {"only dimmed lights in the water", lowerWater, IsWarmLight, 0, 0},
    };
    for (const PhotographRegion& region : regions) {
        const int count = CountPixels(photograph, region.Rect, region.Test);
        EXPECT_GE(count, region.AtLeast) << region.Shows;
        EXPECT_LE(count, region.AtMost) << region.Shows;
    }
}

struct PixelsCase {
    const char* What;
    QString File;
    std::function<QPixmap()> Pixmap;
    const bitoved::pixels::ImagePixels* Pixels;
};

// The pixels the build decoded are the image files' own, pixel for pixel, and the pixmap draws
// from them where the screen takes 32-bit pixels, as this one does.
TEST(ImagePixels, AreTheImageFilesDecodedAndShownWithoutACopy) {
    const PixelsCase cases[] = {
        {"photograph", bitoved::PhotographResourcePath(), &bitoved::PhotographPixmap,
         &bitoved::pixels::Photograph},
        {"icon", bitoved::IconResourcePath(), &bitoved::IconPixmap, &bitoved::pixels::Icon},
    };
    for (const PixelsCase& pixelsCase : cases) {
        SCOPED_TRACE(pixelsCase.What);
        const QImage file = QImage(pixelsCase.File).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(file.isNull());
        const QImage shown = pixelsCase.Pixmap().toImage();
        ASSERT_EQ(shown.size(), file.size());
        EXPECT_EQ(shown.format(), QImage::Format_RGB32);
        int differing = 0;
        for (int y = 0; y < file.height(); ++y) {
            for (int x = 0; x < file.width(); ++x) {
                differing += shown.pixel(x, y) == file.pixel(x, y) ? 0 : 1;
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(static_cast<const void*>(shown.constBits()),
                  static_cast<const void*>(pixelsCase.Pixels->Rows));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    // The test lister of CTest runs this without the test's environment; no screen is ever needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Images are decoded by plugins, found as in the program itself.
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
