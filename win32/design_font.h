// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows_api.h"

#include <string_view>

#include "form1_design.h"

namespace win32 {

// The text whose width stands for a face's: the Russian alphabet in both cases, the digits and
// the signs and space that the captions use.
inline constexpr std::wstring_view kWidthSample =
    L"абвгдеёжзийклмнопрстуфхцчшщъыьэюя АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ 0123456789 ,.:;-()?";

// The width in pixels of the sample set in the font.
int SampleWidth(HFONT font);

// The width of the sample in "MS Sans Serif" at 96 dpi in the form's size and weight: the widths
// that the design's texts were laid out in.
int DesignSampleWidth(form1::FontForm form);

// The font of a form on a screen of dpi dots an inch, which the caller deletes. At 96 dpi it is
// the form's own size. On a scaled screen another face stands in for the bitmap "MS Sans Serif",
// so the size is the largest, up to the form's points, at which the sample is no wider than the
// design's scaled to the screen, less a share that keeps room in every box for faces that set
// some words wider than others.
HFONT CreateDesignFont(form1::FontForm form, int dpi);

}  // namespace win32
