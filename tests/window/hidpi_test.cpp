// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>

#include "form1_fixture.h"
#include "image_pixels.h"

namespace window_test {
namespace {

// Run at a device pixel ratio of 2: the window is twice as large in device pixels, the layout
// is the same in logical pixels, and the photograph keeps one image pixel to a logical pixel.
using HiDpiTest = Form1Fixture;

TEST_F(HiDpiTest, TheWindowIsTwiceAsLargeWithTheSameLayout) {
    ASSERT_EQ(Form().devicePixelRatio(), 2.0);
    EXPECT_EQ(Form().geometry(), QRect(174, 120, 585, 403));
    EXPECT_EQ(Find("Command4").geometry(), QRect(200, 336, 193, 33));
    EXPECT_EQ(Find("Label1").geometry(), QRect(24, 56, 545, 89));
    const QImage screen = Form().grab().toImage();
    EXPECT_EQ(screen.size(), QSize(1170, 806));
    EXPECT_EQ(Find("Label2").font().pixelSize(), 13);
}

// Against the pixels the window is given (their match with the image file is the resources'
// test), so that no image plugin is loaded here.
TEST_F(HiDpiTest, ThePhotographIsScaledWithTheLogicalPixel) {
    const QImage photograph = bitoved::PhotographPixmap().toImage();
    const QImage shown = Find("Picture1").grab().toImage();
    ASSERT_EQ(shown.size(), QSize(2 * 537, 2 * 249));
    const int border = 2;
    for (const QPoint pixel : {QPoint(0, 0), QPoint(100, 50), QPoint(532, 244)}) {
        SCOPED_TRACE(pixel.x());
        const QPoint device = 2 * (pixel + QPoint(border, border));
        for (const QPoint within : {QPoint(0, 0), QPoint(1, 1)}) {
            EXPECT_EQ(QColor(shown.pixel(device + within)), QColor(photograph.pixel(pixel)));
        }
    }
}

}  // namespace
}  // namespace window_test
