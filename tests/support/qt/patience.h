// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace window_test {

// The limit of every wait for a state of a window, in milliseconds: far past what a loaded
// machine takes, so that only a hang reaches it.
inline constexpr int kPatienceMs = 60'000;

}  // namespace window_test
