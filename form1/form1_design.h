// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "controls.h"

namespace form1 {

using quiz::Colour;
using quiz::Control;
using quiz::Twips;

namespace colours {
using quiz::LightPink;
inline constexpr Colour Pink = 0x00FF80FF;
inline constexpr Colour LightYellow = 0x0080FFFF;
inline constexpr Colour LightGreen = 0x00C0FFC0;
inline constexpr Colour Purple = 0x00800080;
inline constexpr Colour DarkRed = 0x000000C0;
inline constexpr Colour Black = 0x00000000;
}  // namespace colours

enum class ControlType { CommandButton, PictureBox, Frame, OptionButton, Label };

struct FontForm {
    // Quarter points keep 9.75 points whole: 48 is 12 points, 39 is 9.75 points.
    int QuarterPoints = 0;
    int Weight = 0;
    friend bool operator==(FontForm, FontForm) = default;
};

namespace fonts {
inline constexpr std::string_view Family = "MS Sans Serif";
inline constexpr FontForm LargeBold{48, 700};
inline constexpr FontForm Large{48, 400};
inline constexpr FontForm SmallBold{39, 700};
inline constexpr FontForm Small{39, 400};
}  // namespace fonts

enum class TextAlignment { Left, Centred, Right };

// One control as it is when the window opens. A colour left empty is the toolkit's own
// (the platform text colour, or none for the picture box).
struct ControlDesign {
    Control Name;
    ControlType Type;
    Control Container;
    Twips Left;
    Twips Top;
    Twips Width;
    Twips Height;
    bool Visible;
    int TabIndex;
    std::string_view Caption;
    std::optional<Colour> BackColour;
    std::optional<Colour> TextColour;
    std::optional<FontForm> Font;
    // A label's alignment; the other controls place their text as their kind does.
    std::optional<TextAlignment> Alignment;
};

struct WindowDesign {
    std::string_view Caption;
    // The title of every message box.
    std::string_view BoxTitle;
    Colour BackColour;
    // The inside (client area) and its place from the screen's top-left corner.
    Twips Left;
    Twips Top;
    Twips Width;
    Twips Height;
};

inline constexpr WindowDesign Form1Design{"Битовед", "Внимание!", colours::LightPink, 2610, 1800,
                                          8775,      6045};

// What a screen reader says of the photograph, which has no text of its own.
struct PictureDescription {
    std::string_view Name;
    std::string_view Description;
};

inline constexpr PictureDescription Picture1Description{
    "Фотография: вечерний город над водой",
    "Освещённые высотные дома под розово-фиолетовым небом отражаются в воде"};

// The eighteen controls in layout order: a control listed earlier lies in front of a later one
// that shares its container.
extern const std::array<ControlDesign, 18> Form1Controls;

const ControlDesign& DesignOf(Control name);

}  // namespace form1
