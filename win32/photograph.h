// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows_api.h"

namespace win32 {

// The title photograph, decoded from the JPEG in the program's resources by the Windows Imaging
// Component. Owns its bitmap; empty (no bitmap) when the image cannot be decoded.
class Photograph {
  public:
    explicit Photograph(HINSTANCE instance);
    ~Photograph();
    Photograph(const Photograph&) = delete;
    Photograph& operator=(const Photograph&) = delete;

    [[nodiscard]] HBITMAP Bitmap() const { return bitmap_; }
    [[nodiscard]] SIZE Size() const { return size_; }

  private:
    HBITMAP bitmap_ = nullptr;
    SIZE size_{0, 0};
};

}  // namespace win32
