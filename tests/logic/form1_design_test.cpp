// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <stdexcept>

#include "form1_design.h"

namespace {

// The front ends look each control's design up by its name.
TEST(DesignTableTest, EachControlsDesignIsFoundByItsName) {
    for (const form1::ControlDesign& design : form1::Form1Controls) {
        SCOPED_TRACE(quiz::ControlName(design.Name));
        EXPECT_EQ(&form1::DesignOf(design.Name), &design);
    }
    EXPECT_THROW(static_cast<void>(form1::DesignOf(quiz::Control::Form1)), std::out_of_range);
}

}  // namespace
