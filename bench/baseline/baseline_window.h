// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// A window with the program's controls and nothing else: the same kinds and number of widgets
// at the same places with the same texts, but no fonts, colours, icon or handlers. With the
// photograph it shows the title picture as the start screen does.
class BaselineWindow final : public QWidget {
  public:
    explicit BaselineWindow(bool withPhotograph);
};
