// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <future>

class QMessageBox;

namespace form1 {

// The width in pixels that a window manager's title bar needs to show the title whole: the
// title in a bold font of at least 11 points (the usual title fonts are bold, 8 to 11 points),
// beside the icon and three buttons about as wide as the bar is high, with a margin at each end.
int TitleBarWidth(const QString& title);

// Makes the box at least as wide as its title bar needs; its text, icon and button stay.
void MakeRoomForTitle(QMessageBox& box);

// Measures a title's room on a thread of its own before a box needs it. The title font serves
// nothing else, so loading it is work that the first box would otherwise wait for, a frame
// and more on a busy machine. Owned by the window, so that the measure ends before the
// application does.
class TitleRoomAhead final {
  public:
    TitleRoomAhead() = default;
    TitleRoomAhead(const TitleRoomAhead&) = delete;
    TitleRoomAhead& operator=(const TitleRoomAhead&) = delete;
    // Waits for a measure under way.
    ~TitleRoomAhead();

    // Starts measuring the title, once; a title measured already is not measured again.
    void Start(const QString& title);
    // Keeps the width measured for TitleBarWidth if the measure is done, without waiting for
    // it. True once the started title's width is kept, however it was measured.
    bool Finish();

  private:
    QString title_;
    std::future<int> width_;
};

}  // namespace form1
