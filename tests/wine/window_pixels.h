// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows_api.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wine_test {

// The top-down 32-bit pixels of a picture of the given size that `draw` paints into a memory DC.
template <typename Draw>
std::vector<std::uint32_t> PixelsDrawnBy(SIZE size, Draw draw) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC target = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(target, bitmap);
    draw(target);
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(first,
                                      first + static_cast<std::ptrdiff_t>(size.cx) * size.cy);
    SelectObject(target, previous);
    DeleteDC(target);
    DeleteObject(bitmap);
    // The colour alone: the fourth byte is whatever each source left there.
    for (std::uint32_t& pixel : pixels) {
        pixel &= 0x00FFFFFFU;
    }
    return pixels;
}

// The pixels of the inside of a window as it shows them now, children included.
inline std::vector<std::uint32_t> ShownPixels(HWND window, SIZE size) {
    return PixelsDrawnBy(size, [window, size](HDC target) {
        HDC shown = GetDC(window);
        BitBlt(target, 0, 0, size.cx, size.cy, shown, 0, 0, SRCCOPY);
        ReleaseDC(window, shown);
    });
}

}  // namespace wine_test
