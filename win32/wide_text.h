// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace win32 {

// The UTF-16 text of a UTF-8 text, character for character, runs of spaces kept.
std::wstring ToWide(std::string_view utf8);

// The UTF-8 text of a UTF-16 one, for reading the window back.
std::string ToUtf8(std::wstring_view utf16);

}  // namespace win32
