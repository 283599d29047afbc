// SPDX-License-Identifier: GPL-3.0-or-later
#include "photograph.h"

#include <objbase.h>
#include <wincodec.h>

#include "find_function.h"
#include "resource_ids.h"
#include "system_library.h"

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
    // does not wait for COM's libraries to load. Both are DLLs of the system folder.
    HMODULE ole32 = LoadSystemLibrary(L"ole32.dll");
    HMODULE windowscodecs = LoadSystemLibrary(L"windowscodecs.dll");
    const auto initialize = ole32 != nullptr
                                ? FindFunction<decltype(&CoInitializeEx)>(ole32, "CoInitializeEx")
                                : nullptr;
    const auto uninitialize = ole32 != nullptr
                                  ? FindFunction<decltype(&CoUninitialize)>(ole32, "CoUninitialize")
                                  : nullptr;
    const Codecs codecs{
        windowscodecs != nullptr ? FindFunction<decltype(Codecs::CreateFactory)>(
                                       windowscodecs, "WICCreateImagingFactory_Proxy")
                                 : nullptr,
        windowscodecs != nullptr
            ? FindFunction<decltype(Codecs::GetClassObject)>(windowscodecs, "DllGetClassObject")
            : nullptr};
    // The decoding thread's own apartment.
    if (initialize != nullptr && uninitialize != nullptr && codecs.CreateFactory != nullptr &&
        codecs.GetClassObject != nullptr && SUCCEEDED(initialize(nullptr, COINIT_MULTITHREADED))) {
        static_cast<Photograph*>(self)->Decode(codecs);
        uninitialize();
    }
    // Both stay loaded: the window's thread needs COM's libraries when it is first activated, and
    // unloading them only to load them again would cost the start-up twice.
    return 0;
}

void Photograph::Decode(const Codecs& codecs) {
    const BYTE* jpeg = nullptr;
    DWORD jpegSize = 0;
    if (!FindJpeg(instance_, jpeg, jpegSize)) {
        return;
    }
    Com<IWICImagingFactory> factory;
    Com<IClassFactory> decoders;
    Com<IWICStream> stream;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICFormatConverter> converter;
    UINT width = 0;
    UINT height = 0;
    // The Imaging Component of Windows 7 is the first version.
    if (FAILED(codecs.CreateFactory(WINCODEC_SDK_VERSION, factory.Out())) ||
        FAILED(codecs.GetClassObject(CLSID_WICJpegDecoder, IID_IClassFactory,
                                     reinterpret_cast<void**>(decoders.Out()))) ||
        FAILED(decoders->CreateInstance(nullptr, IID_IWICBitmapDecoder,
                                        reinterpret_cast<void**>(decoder.Out()))) ||
        FAILED(factory->CreateStream(stream.Out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(jpeg), jpegSize)) ||
        FAILED(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand)) ||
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
