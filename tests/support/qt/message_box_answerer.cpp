// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_box_answerer.h"

#include <QAbstractButton>
#include <QApplication>

namespace window_test {

void MessageBoxAnswerer::PressOk(QMessageBox& box) { box.button(QMessageBox::Ok)->click(); }

MessageBoxAnswerer::MessageBoxAnswerer(BoxAction close, BoxAction whileOpen)
    : close_(std::move(close)), whileOpen_(std::move(whileOpen)) {
    // A zero interval fires on every pass of whichever event loop runs, the box's included, so
    // that a box is answered as soon as it shows.
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &MessageBoxAnswerer::Poll);
    timer_.start();
}

QStringList MessageBoxAnswerer::Texts() const {
    QStringList texts;
    for (const SeenBox& box : seen_) {
        texts << box.Text;
    }
    return texts;
}

void MessageBoxAnswerer::Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || box == current_) {
        return;
    }
    current_ = box;
    seen_.push_back({box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
                     box->buttons().size(), box->textFormat(), box->isModal(),
                     box->parentWidget()});
    if (whileOpen_) {
        whileOpen_(*box);
    }
    close_(*box);
}

}  // namespace window_test
