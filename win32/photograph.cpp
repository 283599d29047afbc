// SPDX-License-Identifier: GPL-3.0-or-later
#include "photograph.h"

#include <objbase.h>
#include <wincodec.h>

#include "find_function.h"
#include "resource_ids.h"

namespace win32 {

namespace {

// A COM pointer released when it goes.
template <typename Interface>
class Com {
  public:
    Com() = default;
    ~Com() {
        if (pointer_ != nullptr) {
            pointer_->Release();
        }
    }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;

    Interface** Out() { return &pointer_; }
    Interface* operator->() const { return pointer_; }
    [[nodiscard]] Interface* Get() const { return pointer_; }

  private:
    Interface* pointer_ = nullptr;
};

// The JPEG's bytes, which live as long as the program.
bool FindJpeg(HINSTANCE instance, const BYTE*& data, DWORD& size) {
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(kPhotographResource), RT_RCDATA);
    HGLOBAL loaded = found != nullptr ? LoadResource(instance, found) : nullptr;
    if (loaded == nullptr) {
        return false;
    }
    data = static_cast<const BYTE*>(LockResource(loaded));
    size = SizeofResource(instance, found);
    return data != nullptr && size > 0;
}

}  // namespace

Photograph::Photograph(HINSTANCE instance) : instance_(instance) {
    thread_ = CreateThread(nullptr, 0, &DecodeThread, this, 0, nullptr);
    // Without a thread of its own the photograph is decoded here and now.
    if (thread_ == nullptr) {
        DecodeThread(this);
    }
}

DWORD WINAPI Photograph::DecodeThread(void* self) {
    // COM is loaded here, on the decoding thread, and not with the program: the window's thread
    // needs none of it, and its start-up does not wait for COM's libraries to load.
    // ole32 is one of Windows' known DLLs, which the loader takes from the system folder only.
    HMODULE ole32 = LoadLibraryW(L"ole32.dll");
    if (ole32 == nullptr) {
        return 0;
    }
    const Ole32 com{FindFunction<decltype(&CoInitializeEx)>(ole32, "CoInitializeEx"),
                    FindFunction<decltype(&CoCreateInstance)>(ole32, "CoCreateInstance"),
                    FindFunction<decltype(&CoUninitialize)>(ole32, "CoUninitialize")};
    // The decoding thread's own apartment.
    if (com.Initialize != nullptr && com.CreateInstance != nullptr && com.Uninitialize != nullptr &&
        SUCCEEDED(com.Initialize(nullptr, COINIT_MULTITHREADED))) {
        static_cast<Photograph*>(self)->Decode(com);
        com.Uninitialize();
    }
    FreeLibrary(ole32);
    return 0;
}

void Photograph::Decode(const Ole32& com) {
    const BYTE* jpeg = nullptr;
    DWORD jpegSize = 0;
    if (!FindJpeg(instance_, jpeg, jpegSize)) {
        return;
    }
    // The Imaging Component of Windows 7 is the first version's factory.
    Com<IWICImagingFactory> factory;
    Com<IWICStream> stream;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICFormatConverter> converter;
    UINT width = 0;
    UINT height = 0;
    if (FAILED(com.CreateInstance(CLSID_WICImagingFactory1, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IWICImagingFactory,
                                  reinterpret_cast<void**>(factory.Out()))) ||
        FAILED(factory->CreateStream(stream.Out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(jpeg), jpegSize)) ||
        FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, decoder.Out())) ||
        FAILED(decoder->GetFrame(0, frame.Out())) ||
        FAILED(factory->CreateFormatConverter(converter.Out())) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height))) {
        return;
    }

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    // A negative height makes the rows run from the top, as the decoder gives them.
    info.bmiHeader.biHeight = -static_cast<LONG>(height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bitmap == nullptr) {
        return;
    }
    const UINT stride = width * 4;
    if (FAILED(
            converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(pixels)))) {
        DeleteObject(bitmap);
        return;
    }
    bitmap_ = bitmap;
    size_ = {static_cast<LONG>(width), static_cast<LONG>(height)};
}

void Photograph::Wait() {
    if (thread_ != nullptr) {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
}

HBITMAP Photograph::Bitmap() {
    Wait();
    return bitmap_;
}

SIZE Photograph::Size() {
    Wait();
    return size_;
}

Photograph::~Photograph() {
    Wait();
    if (bitmap_ != nullptr) {
        DeleteObject(bitmap_);
    }
}

}  // namespace win32
