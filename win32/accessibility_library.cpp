// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility_library.h"

#include <objbase.h>

#include <optional>

#include "find_function.h"
#include "system_library.h"

namespace win32 {

namespace {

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
