// SPDX-License-Identifier: GPL-3.0-or-later
#include "baseline_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>

#include "form1_design.h"
#include "image_resources.h"
#include "twips.h"

namespace {

using form1::ControlDesign;
using form1::ControlType;

QRect PixelRect(quiz::Twips left, quiz::Twips top, quiz::Twips width, quiz::Twips height) {
    return {form1::TwipsToPixels(left), form1::TwipsToPixels(top), form1::TwipsToPixels(width),
            form1::TwipsToPixels(height)};
}

QWidget* MakeControl(const ControlDesign& design, QWidget* parent, bool withPhotograph) {
    const QString caption = QString::fromUtf8(design.Caption);
    switch (design.Type) {
        case ControlType::CommandButton:
            return new QPushButton(caption, parent);
        case ControlType::OptionButton:
            return new QRadioButton(caption, parent);
        case ControlType::Frame:
            return new QGroupBox(caption, parent);
        case ControlType::PictureBox: {
            auto* picture = new QLabel(parent);
            picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (withPhotograph) {
                picture->setPixmap(QPixmap(bitoved::PhotographResourcePath()));
            }
            return picture;
        }
        case ControlType::Label: {
            auto* label = new QLabel(caption, parent);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            return label;
        }
    }
    return nullptr;
}

QWidget* PlaceControl(const ControlDesign& design, QWidget* parent, bool withPhotograph) {
    QWidget* control = MakeControl(design, parent, withPhotograph);
    control->setGeometry(PixelRect(design.Left, design.Top, design.Width, design.Height));
    control->setVisible(design.Visible);
    return control;
}

}  // namespace

BaselineWindow::BaselineWindow(bool withPhotograph) {
    setWindowTitle(QStringLiteral("baseline"));
    const auto& window = form1::Form1Design;
    setGeometry(PixelRect(window.Left, window.Top, window.Width, window.Height));
    setFixedSize(size());

    // Each control goes behind those made before it, so that one listed earlier lies in front.
    QWidget* frame = nullptr;
    for (const ControlDesign& design : form1::Form1Controls) {
        QWidget* parent = design.Container == quiz::Control::Frame1 ? frame : this;
        QWidget* widget = PlaceControl(design, parent, withPhotograph);
        widget->lower();
        if (design.Type == ControlType::Frame) {
            frame = widget;
        }
    }
}
