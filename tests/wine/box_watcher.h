// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows_api.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wine_test {

// A message box of this process as the watcher found it, before it answered it.
struct SeenBox {
    std::string Title;
    std::string Text;
    bool QuestionIcon = false;
    HWND Owner = nullptr;
    bool OwnerEnabled = true;
};

// Watches, from a thread of its own, for the message boxes that the window's thread opens, reads
// each one and presses its OK button. A box is modal, so the window's thread is inside the box's
// own message loop meanwhile.
class BoxWatcher {
  public:
    // Runs with each box while it is open, before OK is pressed.
    using WhileOpen = std::function<void(HWND box)>;

    explicit BoxWatcher(WhileOpen whileOpen = {});
    ~BoxWatcher();
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    [[nodiscard]] std::vector<SeenBox> Seen() const;

  private:
    void Watch();

    WhileOpen whileOpen_;
    mutable std::mutex mutex_;
    std::vector<SeenBox> seen_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

}  // namespace wine_test
