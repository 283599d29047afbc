// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows_api.h"

#include <objbase.h>
#include <wincodec.h>

namespace win32 {

// The title photograph, decoded from the JPEG in the program's resources by the Windows Imaging
// Component's JPEG decoder, taken from its DLL as it is: no decoder or class is looked up in the
// registry. The decoding runs on a thread of its own from construction, beside the making of the
// window, and the first look at the bitmap waits for it. Owns its bitmap; empty (no bitmap) when
// the image cannot be decoded.
class Photograph {
  public:
    explicit Photograph(HINSTANCE instance);
    ~Photograph();
    Photograph(const Photograph&) = delete;
    Photograph& operator=(const Photograph&) = delete;

    // Both wait until the decoding is over.
    [[nodiscard]] HBITMAP Bitmap();
    [[nodiscard]] SIZE Size();

  private:
    // What the decoding takes from the Imaging Component's DLL once it is loaded: its factory,
    // and the class objects of the components it holds.
    struct Codecs {
        HRESULT(WINAPI* CreateFactory)(UINT version, IWICImagingFactory** factory);
        HRESULT(WINAPI* GetClassObject)(REFCLSID component, REFIID kind, void** object);
    };

    static DWORD WINAPI DecodeThread(void* self);
    void Decode(const Codecs& codecs);
    void Wait();

    HINSTANCE instance_;
    // The decoding thread until it has been waited for; the bitmap and size are its to write
    // until then, and are read only after.
    HANDLE thread_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    SIZE size_{0, 0};
};

}  // namespace win32
