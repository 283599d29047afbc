// SPDX-License-Identifier: GPL-3.0-or-later
#include "design_font.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "twips.h"
#include "wide_text.h"

namespace win32 {

namespace {

// The share of the design's scaled width that a scaled screen's face leaves free.
constexpr int kRoomPercent = 8;

// The sample's width in each form of the bitmap "MS Sans Serif" with Cyrillic letters at 96 dpi.
constexpr std::array<std::pair<form1::FontForm, int>, 4> kDesignSampleWidths{{
    {form1::fonts::LargeBold, 926},
    {form1::fonts::Large, 839},
    {form1::fonts::SmallBold, 783},
    {form1::fonts::Small, 696},
}};

HFONT CreateFontOfHeight(form1::FontForm form, int pixels) {
    // A negative height asks for the character height without the internal leading, as a
    // point size does.
    return CreateFontW(-pixels, 0, 0, 0, form.Weight, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, ToWide(form1::fonts::Family).c_str());
}

}  // namespace

int SampleWidth(HFONT font) {
    HDC context = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(context, font);
    SIZE size{};
    GetTextExtentPoint32W(context, kWidthSample.data(), static_cast<int>(kWidthSample.size()),
                          &size);
    SelectObject(context, previous);
    DeleteDC(context);
    return size.cx;
}

int DesignSampleWidth(form1::FontForm form) {
    for (const auto& [designed, width] : kDesignSampleWidths) {
        if (designed == form) {
            return width;
        }
    }
    throw std::logic_error("the design has no such font form");
}

HFONT CreateDesignFont(form1::FontForm form, int dpi) {
    const int pointPixels = form1::FontPixels(form.QuarterPoints, dpi);
    if (dpi == form1::kLogicalDpi) {
        return CreateFontOfHeight(form, pointPixels);
    }
    const int widest =
        MulDiv(DesignSampleWidth(form), dpi * (100 - kRoomPercent), form1::kLogicalDpi * 100);
    const int smallest = form1::FontPixels(form.QuarterPoints);
    for (int pixels = pointPixels; pixels > smallest; --pixels) {
        HFONT font = CreateFontOfHeight(form, pixels);
        if (SampleWidth(font) <= widest) {
            return font;
        }
        DeleteObject(font);
    }
    return CreateFontOfHeight(form, smallest);
}

}  // namespace win32
