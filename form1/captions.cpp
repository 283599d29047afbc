// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions.h"

namespace form1 {

std::string ShownCaption(ControlType type, std::string_view text) {
    if (type == ControlType::Label) {
        return std::string(text);
    }
    // "&" is one byte in UTF-8 and never part of another character's bytes.
    std::string caption;
    caption.reserve(text.size());
    for (const char letter : text) {
        caption += letter;
        if (letter == '&') {
            caption += '&';
        }
    }
    return caption;
}

}  // namespace form1
