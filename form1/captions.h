// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "form1_design.h"

namespace form1 {

// The caption text to give a control of the type so that it shows text as it is: buttons, options
// and the frame would take an "&" for an access key, so every "&" is doubled there (none of the
// captions has an access key); labels draw their text plainly.
std::string ShownCaption(ControlType type, std::string_view text);

// The text a caption of ShownCaption shows, which a screen reader reads as the control's name.
std::string CaptionOfShown(ControlType type, std::string_view shown);

}  // namespace form1
