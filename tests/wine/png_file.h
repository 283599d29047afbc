// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wine_test {

// A picture as rows of 0x00RRGGBB pixels from the top.
struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    bool operator==(const Picture&) const = default;
};

// PNG files through the Windows Imaging Component, lossless both ways.
bool SavePng(const std::wstring& path, const Picture& picture);
// Nothing when the file is missing or is not a picture.
std::optional<Picture> LoadPng(const std::wstring& path);

}  // namespace wine_test
