// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

#include "controls.h"
#include "random_source.h"
#include "test_session.h"

namespace quiz {

// One arrangement of the option buttons: for a LayoutDraw in [Lowest, Beyond), the three
// buttons named are moved to the rows at tops 900, 1500 and 2100; the fourth stays on top.
struct OptionLayout {
    int Lowest = 0;
    int Beyond = 0;
    std::array<Control, 3> Moved{};
};

extern const std::array<OptionLayout, 4> OptionLayouts;

// What the start writes into Frame1 and into Label8, beside the question number.
inline constexpr std::string_view kFrameCaption = "Выберите ответ (изменения вносите до ПРОВЕРКИ)";
inline constexpr std::string_view kOfTen = "из 10";

inline constexpr std::array<Twips, 3> kLayoutRowTops{900, 1500, 2100};
inline constexpr Twips kLayoutMovedLeft = 350;

// The layout that a LayoutDraw from 50 to 249 selects, or nullptr outside that range.
const OptionLayout* FindLayout(int layoutDraw);

// The Click of Command1: leaves the start screen and shows question 1 of a freshly drawn run.
// Once the order is drawn it does nothing.
void StartTest(TestSession& session, Controls& controls, RandomSource& random);
// Fills Order with a random permutation of 1 to 10, redrawing any candidate already taken.
void DrawOrder(TestSession& session, RandomSource& random);
// Draws LayoutDraw and moves three option buttons into its layout.
void DrawLayout(TestSession& session, Controls& controls, RandomSource& random);

}  // namespace quiz
