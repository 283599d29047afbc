// SPDX-License-Identifier: GPL-3.0-or-later
#include "png_file.h"

#include "windows_api.h"

#include <wincodec.h>
#include <wrl/client.h>

namespace wine_test {

namespace {

using Microsoft::WRL::ComPtr;

// COM on the calling thread for as long as the object lives.
class ComScope {
  public:
    // S_FALSE, returned when the thread already has COM in this mode, counts as success too and
    // must be balanced by its own CoUninitialize.
    ComScope() : ready_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComScope() {
        if (ready_) {
            CoUninitialize();
        }
    }
    // A copy would call CoUninitialize a second time for a single initialisation.
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

  private:
    // False when the thread already runs COM in another mode; the destructor then leaves that
    // initialisation alone.
    bool ready_;
};

// The result of CoCreateInstance is not passed on: on failure the pointer stays null, which both
// callers test before using it.
ComPtr<IWICImagingFactory> Factory() {
    ComPtr<IWICImagingFactory> factory;
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                     IID_PPV_ARGS(&factory));
    return factory;
}

// Bytes in a row, four to a pixel and with no padding: a width of 585 gives 2340.
UINT Stride(const Picture& picture) { return static_cast<UINT>(picture.Width) * 4; }

UINT ByteCount(const Picture& picture) {
    return Stride(picture) * static_cast<UINT>(picture.Height);
}

}  // namespace

bool SavePng(const std::wstring& path, const Picture& picture) {
    // Declared before the interface pointers, so destroyed after them: each is released while COM
    // is still up.
    const ComScope com;
    const ComPtr<IWICImagingFactory> factory = Factory();
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    // The order matters: each step uses what an earlier one made, and the first failure skips the
    // rest.
    if (factory == nullptr || FAILED(factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) ||
        FAILED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(&frame, nullptr)) || FAILED(frame->Initialize(nullptr))) {
        return false;
    }
    // SetPixelFormat may replace this with the nearest format the encoder supports, so it is
    // compared again below before raw pixels are written.
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
    // WritePixels takes a pointer to non-const bytes, hence the copy. Pixels must hold Width *
    // Height values, as the byte count is worked out from the sizes alone.
    std::vector<std::uint32_t> pixels = picture.Pixels;
    // The frame has to be committed before its encoder.
    return SUCCEEDED(frame->SetSize(static_cast<UINT>(picture.Width),
                                    static_cast<UINT>(picture.Height))) &&
           SUCCEEDED(frame->SetPixelFormat(&format)) && format == GUID_WICPixelFormat32bppBGR &&
           SUCCEEDED(frame->WritePixels(static_cast<UINT>(picture.Height), Stride(picture),
                                        ByteCount(picture),
                                        reinterpret_cast<BYTE*>(pixels.data()))) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

std::optional<Picture> LoadPng(const std::wstring& path) {
    const ComScope com;
    const ComPtr<IWICImagingFactory> factory = Factory();
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    UINT width = 0;
    UINT height = 0;
    // Only the first frame is read, and the converter turns whatever format it has into four bytes
    // a pixel, the layout Stride assumes.
    if (factory == nullptr ||
        FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, &decoder)) ||
        FAILED(decoder->GetFrame(0, &frame)) || FAILED(frame->GetSize(&width, &height)) ||
        FAILED(factory->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom))) {
        return std::nullopt;
    }
    Picture picture{static_cast<int>(width), static_cast<int>(height),
                    std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    // The null rectangle asks for the whole image.
    if (FAILED(converter->CopyPixels(nullptr, Stride(picture), ByteCount(picture),
                                     reinterpret_cast<BYTE*>(picture.Pixels.data())))) {
        return std::nullopt;
    }
    // The colour alone, as the screen's pixels are compared.
    for (std::uint32_t& pixel : picture.Pixels) {
        // Picture's equality compares whole values, so a leftover fourth byte would count as a
        // difference: 0xFF123456 becomes 0x00123456.
        pixel &= 0x00FFFFFFU;
    }
    return picture;
}

}  // namespace wine_test
