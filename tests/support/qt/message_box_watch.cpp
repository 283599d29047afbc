// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_box_watch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <memory>

// Polls from a timer, which also fires inside the box's own event loop, so it is armed before the
// call that opens the box.
void WhenMessageBoxOpens(std::function<void(QMessageBox&)> handle) {
    constexpr int kPollMilliseconds = 10;
    // 500 polls of 10 ms wait about 5 seconds.
    constexpr int kPolls = 500;
    auto* timer = new QTimer(qApp);
    auto polls = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, polls, handle = std::move(handle)] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Stopped before handle runs, or a nested event loop could handle the box twice.
            timer->stop();
            timer->deleteLater();
            handle(*box);
        } else if (++*polls == kPolls) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no message box opened";
        }
    });
    timer->start(kPollMilliseconds);
}
