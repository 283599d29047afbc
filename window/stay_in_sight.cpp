// SPDX-License-Identifier: GPL-3.0-or-later
#include "stay_in_sight.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace form1 {

namespace {

void Restore(QWidget& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
}

class Restorer final : public QObject {
  public:
    explicit Restorer(QWidget& window) : QObject(&window), window_(window) {
        // The state has to settle first; changing it back inside its own event is lost.
        later_.setSingleShot(true);
        later_.setInterval(0);
        connect(&later_, &QTimer::timeout, this, &Restorer::BringBack);
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::WindowStateChange &&
            window_.isMinimized()) {
            later_.start();
        }
        return false;
    }

  private:
    void BringBack() {
        if (!window_.isMinimized()) {
            return;
        }
        Restore(window_);
        // An open box comes back over the window and keeps the focus.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal != &window_) {
            Restore(*modal);
            modal->activateWindow();
        } else {
            window_.activateWindow();
        }
    }

    QWidget& window_;
    QTimer later_;
};

}  // namespace

void StayInSight(QWidget& window) { new Restorer(window); }

}  // namespace form1
