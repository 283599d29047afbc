// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions.h"

namespace form1 {

std::string ShownCaption(ControlType type, std::string_view text) {
    if (type == ControlType::Label) {
        return std::string(text);
    }
    // "&" is one byte in UTF-8 and never part of another character's bytes.
    std::string caption;
    // A lower bound only: each "&" adds one byte more, and the string then grows by itself.
    caption.reserve(text.size());
    for (const char letter : text) {
        caption += letter;
        if (letter == '&') {
            caption += '&';
        }
    }
    return caption;
}

// Undoes ShownCaption: "R&&D" gives "R&D", and a lone "&" stays.
std::string CaptionOfShown(ControlType type, std::string_view shown) {
    if (type == ControlType::Label) {
        return std::string(shown);
    }
    std::string text;
    text.reserve(shown.size());
    for (std::size_t at = 0; at < shown.size(); ++at) {
        text += shown[at];
        // Skips the second of a pair, so "&&&" gives "&&". The length test keeps a final "&" from
        // reading past the end.
        if (shown[at] == '&' && at + 1 < shown.size() && shown[at + 1] == '&') {
            ++at;
        }
    }
    return text;
}

}  // namespace form1
