// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiet_box_close.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace form1 {

namespace {

class ModalityDropper final : public QObject {
  public:
    ModalityDropper(QWidget& box, QWindow& behind) : QObject(&box), box_(box) {
        behind.installEventFilter(this);
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        // The window behind is unblocked only once the box has left Qt's list of modal
        // windows, which Qt does before it hides the box's X window.
        QWindow* boxWindow = box_.windowHandle();
        if (event->type() == QEvent::WindowUnblocked && boxWindow != nullptr) {
            boxWindow->setModality(Qt::NonModal);
        }
        return false;
    }

  private:
    QWidget& box_;
};

}  // namespace

void CloseWithoutPointerQuery(QWidget& box, QWidget& behind) {
    QWindow* behindWindow = behind.windowHandle();
    if (behindWindow != nullptr) {
        new ModalityDropper(box, *behindWindow);
    }
}

}  // namespace form1
