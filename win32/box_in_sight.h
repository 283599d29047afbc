// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows_api.h"

namespace win32 {

// Posted to the owner of a message box that has been minimised, with the box as wParam: the
// owner puts the box back once the minimising is over.
constexpr UINT kRestoreBoxMessage = WM_APP + 2;

// While it lives, a message box of this thread that is minimised (by the shell, say) is brought
// back, as the window itself is: the box is modal, and minimised it would leave the pupil before
// a disabled window with nothing to answer.
class BoxInSight {
  public:
    BoxInSight();
    ~BoxInSight();
    BoxInSight(const BoxInSight&) = delete;
    BoxInSight& operator=(const BoxInSight&) = delete;

  private:
    HHOOK hook_;
};

}  // namespace win32
