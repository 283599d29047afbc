// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <functional>

// Runs handle on the next message box that opens, from inside its modal loop, where the test
// reads it and closes it. A box that never opens fails the running test.
void WhenMessageBoxOpens(std::function<void(QMessageBox&)> handle);
