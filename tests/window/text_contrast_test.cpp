// SPDX-License-Identifier: GPL-3.0-or-later
// The text of every control that draws in the platform's colour, as painted under the
// application palettes of a light, a dark and a high-contrast scheme.
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "command_button.h"
#include "form1_design.h"
#include "qt_colour.h"
#include "run_driver.h"
#include "scheme_palette.h"
#include "text_contrast.h"

namespace window_test {
namespace {

using form1::ControlDesign;
using form1::ControlType;

// The box in a control's own pixels that its text is painted in: a button's inside less its
// edge and focus rectangle, an option's text beside its circle, a label's whole inside.
QRect TextBox(QWidget& widget, ControlType type) {
    switch (type) {
        case ControlType::CommandButton:
            return widget.rect().adjusted(5, 5, -5, -5);
        case ControlType::OptionButton: {
            auto& option = dynamic_cast<QRadioButton&>(widget);
            QStyleOptionButton style;
            style.initFrom(&option);
            style.text = option.text();
            return option.style()->subElementRect(QStyle::SE_RadioButtonContents, &style, &option);
        }
        default:
            return widget.contentsRect();
    }
}

int Distance(QRgb pixel, QColor colour) {
    return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green()) +
           std::abs(qBlue(pixel) - colour.blue());
}

// The pixel of the box farthest from the back colour: the core of a letter, whatever the
// smoothing of its edges.
QColor FarthestFrom(const QImage& picture, const QRect& box, QColor back) {
    QRgb farthest = back.rgb();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (Distance(pixel, back) > Distance(farthest, back)) {
                farthest = pixel;
            }
        }
    }
    return {farthest};
}

bool Near(QColor shown, QColor expected) {
    constexpr int kTolerance = 16;
    return std::abs(shown.red() - expected.red()) <= kTolerance &&
           std::abs(shown.green() - expected.green()) <= kTolerance &&
           std::abs(shown.blue() - expected.blue()) <= kTolerance;
}

std::string Hex(QColor colour) { return colour.name().toStdString(); }

struct SchemeCase {
    const char* Name;
    // The scheme's text and window colours; none for the palette the tests start with.
    std::optional<QColor> Text;
    QColor Window;
    // The colour the text is drawn in on the design's light back colours; none for the
    // platform's own text colour, unchanged.
    std::optional<QColor> Drawn;
};

const SchemeCase kSchemes[] = {
    {"the default palette", std::nullopt, {}, std::nullopt},
    {"a light scheme's navy", QColor(0x00, 0x00, 0x80), QColor(0xEF, 0xF0, 0xF1), std::nullopt},
    {"a dark scheme's near-white", kDarkSchemeText, kDarkSchemeWindow, QColor(Qt::black)},
    {"high contrast white", QColor(Qt::white), QColor(Qt::black), QColor(Qt::black)},
    {"high contrast yellow", QColor(Qt::yellow), QColor(Qt::black), QColor(Qt::black)},
};

struct ScreenCase {
    const char* Name;
    std::function<void(RunFixture&)> Reach;
};

const ScreenCase kScreensWithText[] = {
    {"the start", [](RunFixture&) {}},
    {"question 1", [](RunFixture& t) { t.Click("Command1"); }},
    {"question 1 graded", [](RunFixture& t) { t.AnswerUpTo(1, Answers::AllWrong); }},
};

class TextContrast : public RunFixture {
  public:
    // Checks every shown control with text in the platform's colour; returns how many there were.
    int CheckShownTexts(QColor expected) {
        int checked = 0;
        for (const ControlDesign& design : form1::Form1Controls) {
            QWidget& widget = Find(std::string(quiz::ControlName(design.Name)).c_str());
            if (design.TextColour || !widget.isVisible() || ShownText(widget).isEmpty()) {
                continue;
            }
            SCOPED_TRACE(std::string(quiz::ControlName(design.Name)));
            CheckText(widget, design.Type, expected);
            ++checked;
        }
        return checked;
    }

  private:
    static QString ShownText(const QWidget& widget) {
        if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
            return label->text();
        }
        const auto* button = qobject_cast<const QAbstractButton*>(&widget);
        return button != nullptr ? button->text() : QString();
    }

    static void CheckText(QWidget& widget, ControlType type, QColor expected) {
        const QColor back = widget.palette().color(widget.backgroundRole());
        const QImage picture = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor shown = FarthestFrom(picture, TextBox(widget, type), back);
        EXPECT_TRUE(Near(shown, expected))
            << "text drawn in " << Hex(shown) << ", not " << Hex(expected) << ", on " << Hex(back);
        EXPECT_GE(form1::ContrastRatio(form1::FromQColor(shown), form1::FromQColor(back)),
                  form1::kReadableContrast)
            << Hex(shown) << " on " << Hex(back);
        // The window in the background draws its text in the inactive group's colours.
        EXPECT_EQ(widget.palette().color(QPalette::Inactive, widget.foregroundRole()), expected);
    }
};

TEST_F(TextContrast, EveryPlatformColouredTextReadsOnItsBackColour) {
    const QColor defaultText = QApplication::palette().color(QPalette::WindowText);
    for (const SchemeCase& scheme : kSchemes) {
        SCOPED_TRACE(scheme.Name);
        std::optional<SchemePalette> palette;
        if (scheme.Text) {
            palette.emplace(*scheme.Text, scheme.Window);
        }
        const QColor expected = scheme.Drawn.value_or(scheme.Text.value_or(defaultText));
        for (const ScreenCase& screen : kScreensWithText) {
            SCOPED_TRACE(screen.Name);
            Restart();
            screen.Reach(*this);
            EXPECT_GE(CheckShownTexts(expected), 4);
        }
    }
}

}  // namespace
}  // namespace window_test
