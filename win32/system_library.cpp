// SPDX-License-Identifier: GPL-3.0-or-later
#include "system_library.h"

#include <array>
#include <string>

namespace win32 {

HMODULE LoadSystemLibrary(const wchar_t* name) {
    std::array<wchar_t, MAX_PATH> folder{};
    const UINT length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (length == 0 || length >= folder.size()) {
        return nullptr;
    }
    const std::wstring path = std::wstring(folder.data(), length) + L"\\" + name;
    return LoadLibraryW(path.c_str());
}

}  // namespace win32
