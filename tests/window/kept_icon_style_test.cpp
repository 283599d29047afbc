// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>

#include "kept_icon_style.h"

namespace window_test {
namespace {

const QStyle::StandardPixmap kBoxIcons[] = {
    QStyle::SP_MessageBoxInformation,
    QStyle::SP_MessageBoxWarning,
    QStyle::SP_MessageBoxCritical,
    QStyle::SP_MessageBoxQuestion,
};

// Each icon at the sizes and pixel ratios a box or a screen can ask for is drawn as the style it
// stands for draws it.
void ExpectSamePictures(const QIcon& icon, const QIcon& made) {
    for (const int side : {16, 32, 64}) {
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << side << " px at " << ratio);
            EXPECT_EQ(icon.pixmap(QSize(side, side), ratio).toImage(),
                      made.pixmap(QSize(side, side), ratio).toImage());
        }
    }
}

// A box's icon is made once and then handed out again, as the style it stands for makes it.
TEST(KeptIconStyleTest, HandsOutEachBoxIconMadeOnceAsItsStyleMakesIt) {
    const form1::KeptIconStyle style(QStringLiteral("Fusion"));
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QStyle::StandardPixmap which : kBoxIcons) {
        SCOPED_TRACE(which);
        const QIcon first = style.standardIcon(which, nullptr, nullptr);
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(style.standardIcon(which, nullptr, nullptr).cacheKey(), first.cacheKey());
        ExpectSamePictures(first, fusion->standardIcon(which, nullptr, nullptr));
    }
}

// Icons asked for with an option, or other than a box's, are made afresh as the style makes them.
TEST(KeptIconStyleTest, MakesEveryOtherIconAfresh) {
    const form1::KeptIconStyle style(QStringLiteral("Fusion"));
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOption option;
    struct Ask {
        QStyle::StandardPixmap Which;
        const QStyleOption* Option;
    };
    const Ask asks[] = {
        {QStyle::SP_MessageBoxQuestion, &option},
        {QStyle::SP_DialogOkButton, nullptr},
        {QStyle::SP_TitleBarCloseButton, nullptr},
    };
    for (const Ask& ask : asks) {
        SCOPED_TRACE(ask.Which);
        const QIcon first = style.standardIcon(ask.Which, ask.Option, nullptr);
        EXPECT_NE(style.standardIcon(ask.Which, ask.Option, nullptr).cacheKey(), first.cacheKey());
        ExpectSamePictures(first, fusion->standardIcon(ask.Which, ask.Option, nullptr));
    }
}

// The program's style is this one, standing for Fusion.
TEST(KeptIconStyleTest, IsTheApplicationsStyleStandingForFusion) {
    const auto* style = qobject_cast<const form1::KeptIconStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->baseStyle()->name(), QStringLiteral("fusion"));
}

}  // namespace
}  // namespace window_test
