// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows_api.h"

#include <gtest/gtest.h>

namespace wine_test {

// A test that fails when an access violation is raised in this program's own code while the
// test runs, the window's making and destruction included. Wine handles such a fault inside a
// window procedure by itself and carries on, so without this check nothing would show it.
// Faults at addresses in other modules (Wine raises and handles some of its own) are not counted.
class AccessViolationGuard : public testing::Test {
  public:
    AccessViolationGuard();
    ~AccessViolationGuard() override;
    AccessViolationGuard(const AccessViolationGuard&) = delete;
    AccessViolationGuard& operator=(const AccessViolationGuard&) = delete;

  private:
    void* handler_ = nullptr;
};

}  // namespace wine_test
