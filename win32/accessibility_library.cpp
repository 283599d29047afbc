// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility_library.h"

#include <objbase.h>

#include <array>
#include <optional>
#include <string>

#include "find_function.h"

namespace win32 {

namespace {

// A DLL of the system folder, never one of the same name beside the program.
HMODULE LoadSystemLibrary(const wchar_t* name) {
    std::array<wchar_t, MAX_PATH> folder{};
    const UINT length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (length == 0 || length >= folder.size()) {
        return nullptr;
    }
    const std::wstring path = std::wstring(folder.data(), length) + L"\\" + name;
    return LoadLibraryW(path.c_str());
}

std::optional<AccessibilityLibrary> Load() {
    HMODULE ole32 = LoadSystemLibrary(L"ole32.dll");
    HMODULE oleaut32 = LoadSystemLibrary(L"oleaut32.dll");
    HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
    if (ole32 == nullptr || oleaut32 == nullptr || oleacc == nullptr) {
        return std::nullopt;
    }
    const auto initialize = FindFunction<decltype(&CoInitializeEx)>(ole32, "CoInitializeEx");
    if (initialize == nullptr) {
        return std::nullopt;
    }
    // A thread already in an apartment of the other kind keeps it; the objects work there too.
    const HRESULT joined = initialize(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(joined) && joined != RPC_E_CHANGED_MODE) {
        return std::nullopt;
    }
    const AccessibilityLibrary library{
        FindFunction<decltype(&CreateStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject"),
        FindFunction<decltype(&LresultFromObject)>(oleacc, "LresultFromObject"),
        FindFunction<decltype(&SysAllocStringLen)>(oleaut32, "SysAllocStringLen")};
    if (library.CreateStandard == nullptr || library.ResultFromObject == nullptr ||
        library.AllocateText == nullptr) {
        return std::nullopt;
    }
    return library;
}

}  // namespace

const AccessibilityLibrary* LoadAccessibilityLibrary() {
    static const std::optional<AccessibilityLibrary> library = Load();
    return library ? &*library : nullptr;
}

}  // namespace win32
