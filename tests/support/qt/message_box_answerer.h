// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

namespace window_test {

// What a test saw of one message box.
struct SeenBox {
    QString Text;
    QString Title;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    qsizetype ButtonCount = 0;
    Qt::TextFormat Format = Qt::AutoText;
    bool Modal = false;
    QWidget* Parent = nullptr;
};

// Watches for the modal message box while an action waits on it, records it, lets the test act
// while it is open, and then closes it the way the test chose.
class MessageBoxAnswerer final : public QObject {
  public:
    using BoxAction = std::function<void(QMessageBox&)>;

    static void PressOk(QMessageBox& box);

    explicit MessageBoxAnswerer(BoxAction close = PressOk, BoxAction whileOpen = {});

    [[nodiscard]] const std::vector<SeenBox>& Seen() const { return seen_; }
    [[nodiscard]] QStringList Texts() const;

  private:
    void Poll();

    BoxAction close_;
    BoxAction whileOpen_;
    QTimer timer_;
    QPointer<QMessageBox> current_;
    std::vector<SeenBox> seen_;
};

}  // namespace window_test
