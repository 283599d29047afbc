// SPDX-License-Identifier: GPL-3.0-or-later
#include "box_closer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>

#include "find_control.h"
#include "patience.h"

namespace robustness {

const char* BoxClosingName(BoxClosing way) {
    switch (way) {
        case BoxClosing::ClickOk:
            return "a click on OK";
        case BoxClosing::Escape:
            return "Esc";
        case BoxClosing::Enter:
            return "Enter";
        case BoxClosing::Space:
            return "Space";
        case BoxClosing::CloseControl:
            return "the box's close control";
    }
    return "?";
}

void BoxCloser::Prepare(BoxClosing way, std::optional<quiz::Control> clickBehind) {
    way_ = way;
    clickBehind_ = clickBehind;
}

// The pupil answers a box once it is shown and in front. Platforms map and activate windows
// late, and offscreen a click on the window behind the box makes that one active, where a
// desktop keeps the box in front; so the box is brought back as the pupil would.
bool BoxCloser::BringToFront(QMessageBox& box) {
    // How long one request to activate the box is given before it is asked again.
    constexpr int kAskAgainMs = 200;
    QElapsedTimer clock;
    clock.start();
    static_cast<void>(QTest::qWaitForWindowExposed(&box, window_test::kPatienceMs));
    while (clock.elapsed() < window_test::kPatienceMs) {
        QCoreApplication::processEvents();
        if (box.isActiveWindow()) {
            return true;
        }
        box.activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(&box, kAskAgainMs));
    }
    return false;
}

void BoxCloser::Handle(QMessageBox& box) {
    texts_.push_back(box.text().toStdString());
    if (box.windowTitle() != QStringLiteral("Внимание!") || box.icon() != QMessageBox::Question ||
        box.buttons().size() != 1) {
        problems_.push_back("the box \"" + texts_.back() + "\" lacks its title, icon or OK");
    }
    if (clickBehind_) {
        QWidget& behind = window_test::FindControl(form_, *clickBehind_);
        if (behind.isVisible()) {
            QTest::mouseClick(&behind, Qt::LeftButton, {}, behind.rect().center());
        }
    }
    if (!BringToFront(box)) {
        problems_.push_back("the box \"" + texts_.back() + "\" never came to the front");
    }
    switch (way_) {
        case BoxClosing::ClickOk:
            if (QAbstractButton* ok = box.button(QMessageBox::Ok)) {
                QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
            }
            break;
        case BoxClosing::Escape:
            QTest::keyClick(&box, Qt::Key_Escape);
            break;
        case BoxClosing::Enter:
            QTest::keyClick(&box, Qt::Key_Return);
            break;
        case BoxClosing::Space: {
            QWidget* focused = box.focusWidget();
            QTest::keyClick(focused != nullptr ? focused : &box, Qt::Key_Space);
            break;
        }
        case BoxClosing::CloseControl:
            box.close();
            break;
    }
    if (box.isVisible()) {
        problems_.push_back("the box \"" + texts_.back() + "\" stayed open after " +
                            BoxClosingName(way_));
        box.done(0);
    }
}

}  // namespace robustness
