// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <stdexcept>
#include <vector>

#include "application_setup.h"
#include "box_title_room.h"
#include "captions.h"
#include "command_button.h"
#include "form1_accessibility.h"
#include "form1_design.h"
#include "form1_fonts.h"
#include "frame_box.h"
#include "glyph_warmup.h"
#include "image_pixels.h"
#include "option_button.h"
#include "picture_box.h"
#include "qt_colour.h"
#include "question_bank.h"
#include "quiet_box_close.h"
#include "skip_taskbar.h"
#include "stay_in_sight.h"
#include "tab_order.h"
#include "test_start.h"
#include "text_contrast.h"
#include "twips.h"

namespace form1 {

namespace {

using quiz::Control;

QString CaptionFor(ControlType type, std::string_view text) {
    return QString::fromUtf8(ShownCaption(type, text));
}

Qt::Alignment LabelAlignment(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Centred:
            return Qt::AlignHCenter | Qt::AlignTop;
        case TextAlignment::Right:
            return Qt::AlignRight | Qt::AlignTop;
        default:
            return Qt::AlignLeft | Qt::AlignTop;
    }
}

QWidget* MakeWidget(const ControlDesign& design, QWidget* container) {
    switch (design.Type) {
        case ControlType::CommandButton: {
            auto* button = new CommandButton(container);
            button->setText(CaptionFor(design.Type, design.Caption));
            return button;
        }
        case ControlType::PictureBox: {
            auto* picture = new PictureBox(container);
            picture->setPixmap(bitoved::PhotographPixmap());
            picture->setAccessibleName(QString::fromUtf8(Picture1Description.Name));
            picture->setAccessibleDescription(QString::fromUtf8(Picture1Description.Description));
            return picture;
        }
        case ControlType::Frame: {
            auto* frame = new FrameBox(container);
            frame->setTitle(CaptionFor(design.Type, design.Caption));
            return frame;
        }
        case ControlType::OptionButton: {
            auto* option = new OptionButton(container);
            option->setText(CaptionFor(design.Type, design.Caption));
            return option;
        }
        case ControlType::Label: {
            auto* label = new QLabel(container);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(
                LabelAlignment(design.Alignment.value_or(form1::TextAlignment::Left)));
            label->setAutoFillBackground(true);
            label->setText(QString::fromUtf8(design.Caption));
            return label;
        }
    }
    throw std::logic_error("unknown control type");
}

// The text colours of a control on its back colour. A text colour left to the platform is the
// application's, not one inherited from a coloured container (the purple caption of Frame1), and
// its enabled text, in an active window or not, is made readable on the back colour.
void SetTextColours(QPalette& palette, const ControlDesign& design, quiz::Colour back) {
    const QPalette& platform = QApplication::palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role,
                         design.TextColour ? ToQColor(*design.TextColour) : platform.color(role));
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const quiz::Colour text = FromQColor(platform.color(group, role));
            palette.setColor(group, role, ToQColor(DrawnTextColour(design, text, back)));
        }
    }
}

void ApplyColours(QWidget& widget, const ControlDesign& design) {
    QPalette palette = widget.palette();
    SetTextColours(palette, design, design.BackColour.value_or(Form1Design.BackColour));
    if (design.BackColour) {
        palette.setColor(QPalette::Window, ToQColor(*design.BackColour));
        palette.setColor(QPalette::Button, ToQColor(*design.BackColour));
    }
    widget.setPalette(palette);
}

}  // namespace

Form1::Form1(quiz::RandomSource& random, EndAction endAction)
    : run_(*this, random), endAction_(std::move(endAction)) {
    InstallForm1Accessibility();
    if (!endAction_) {
        endAction_ = [this] {
            hide();
            QCoreApplication::exit(0);
        };
    }
    setObjectName(QStringLiteral("Form1"));
    // A dialog frame with a close control only; a plain widget, not a QDialog, so that Esc does
    // not close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QString::fromUtf8(Form1Design.Caption));
    setWindowIcon(QIcon(bitoved::IconPixmap()));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(Form1Design.BackColour));
    setPalette(palette);
    setAutoFillBackground(true);

    BuildControls();
    run_.ShowReach();
    SetTabOrder();

    // setGeometry places the inside of the window, not its frame.
    setGeometry(TwipsToPixels(Form1Design.Left), TwipsToPixels(Form1Design.Top),
                TwipsToPixels(Form1Design.Width), TwipsToPixels(Form1Design.Height));
    setFixedSize(size());
    MarkSkipTaskbar(*this);
    StayInSight(*this);
}

Form1::~Form1() = default;

void Form1::BuildControls() {
    widgets_.at(static_cast<std::size_t>(Control::Form1)) = this;
    for (const ControlDesign& design : Form1Controls) {
        QWidget* widget = MakeWidget(design, &Widget(design.Container));
        widgets_.at(static_cast<std::size_t>(design.Name)) = widget;
        widget->setObjectName(QString::fromUtf8(quiz::ControlName(design.Name)));
        widget->setGeometry(TwipsToPixels(design.Left), TwipsToPixels(design.Top),
                            TwipsToPixels(design.Width), TwipsToPixels(design.Height));
        ApplyColours(*widget, design);
        widget->setVisible(design.Visible);
        // A control earlier in layout order lies in front of every later one.
        widget->lower();
    }
    for (const Control button :
         {Control::Command1, Control::Command2, Control::Command3, Control::Command4}) {
        QObject::connect(qobject_cast<QAbstractButton*>(&Widget(button)), &QAbstractButton::clicked,
                         this, [this, button] { Click(button); });
    }
    // The press comes well before the Click, which comes on the release; the start's texts are
    // made ready then, after the pressed button has been drawn.
    QObject::connect(qobject_cast<QAbstractButton*>(&Widget(Control::Command1)),
                     &QAbstractButton::pressed, this, [this] {
                         if (!questionGlyphsReady_) {
                             questionGlyphsReady_ = true;
                             RenderQuestionGlyphs();
                         }
                     });
}

void Form1::Click(Control button) {
    clicking_ = true;
    run_.Click(button);
    clicking_ = false;
    ShowHeldFrame();
    // No box comes before the first click: the boxes' title is measured while the pupil reads,
    // unless the click ended the run.
    if (isVisible()) {
        measureTitleAfterPaint_ = true;
    }
}

bool Form1::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // Started once the click's changes are painted, so that their painting does not wait for
    // the measure's thread and the font it loads.
    if (event->type() == QEvent::UpdateRequest && measureTitleAfterPaint_) {
        measureTitleAfterPaint_ = false;
        titleRoom_.Start(QString::fromUtf8(Form1Design.BoxTitle));
    }
    return handled;
}

void Form1::ShowHeldFrame() {
    if (heldFrame_ != nullptr) {
        heldFrame_->show();
        heldFrame_ = nullptr;
    }
}

void Form1::RenderQuestionGlyphs() const {
    // Every text that a question screen shows, as its control will draw it: the start shows one
    // of the ten questions, drawn at the Click, and the frame's caption and Следующий вопрос.
    const auto box = [this](Control control) { return Widget(control).rect(); };
    const auto font = [this](Control control) { return Widget(control).font(); };
    const int labelFlags = static_cast<int>(LabelAlignment(TextAlignment::Left)) | Qt::TextWordWrap;
    const int optionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    std::vector<DrawnText> texts;
    for (const quiz::Question& question : quiz::QuestionBank) {
        texts.push_back({font(Control::Label1), box(Control::Label1), labelFlags,
                         QString::fromUtf8(question.Text)});
        for (const std::string_view option : question.OptionTexts) {
            texts.push_back({font(Control::Option1), box(Control::Option1), optionFlags,
                             CaptionFor(ControlType::OptionButton, option)});
        }
    }
    texts.push_back({font(Control::Frame1), box(Control::Frame1),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                     CaptionFor(ControlType::Frame, quiz::kFrameCaption)});
    texts.push_back({font(Control::Command4),
                     CommandButton::CaptionBox(box(Control::Command4), false),
                     CommandButton::kCaptionFlags,
                     CaptionFor(ControlType::CommandButton, DesignOf(Control::Command4).Caption)});
    texts.push_back(
        {font(Control::Label8), box(Control::Label8), labelFlags, QString::fromUtf8(quiz::kOfTen)});
    for (int number = 1; number <= quiz::kQuestionCount; ++number) {
        texts.push_back(
            {font(Control::Label6), box(Control::Label6), labelFlags, QString::number(number)});
    }
    RenderGlyphs(texts, devicePixelRatioF());
}

void Form1::setVisible(bool visible) {
    QWidget::setVisible(visible);
    if (visible && !fontsSet_) {
        fontsSet_ = true;
        SetFonts();
    }
}

void Form1::SetFonts() {
    // Nothing is drawn or measured before the first paint, which comes from the event loop: the
    // fonts need only be there by then. Choosing their family reads the font database, which the
    // first paint would read anyway; with the window already mapped, the window manager frames
    // it in the meantime.
    SetApplicationFont();
    for (const ControlDesign& design : Form1Controls) {
        if (design.Font) {
            Widget(design.Name).setFont(FontFor(*design.Font));
        }
    }
}

void Form1::SetTabOrder() {
    QWidget* previous = nullptr;
    for (const ControlDesign* design : InTabOrder()) {
        QWidget& widget = Widget(design->Name);
        if (widget.focusPolicy() == Qt::NoFocus) {
            continue;
        }
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, &widget);
        }
        previous = &widget;
    }
    Widget(Control::Command1).setFocus(Qt::OtherFocusReason);
}

QWidget& Form1::Widget(Control control) const {
    QWidget* widget = widgets_.at(static_cast<std::size_t>(control));
    if (widget == nullptr) {
        throw std::logic_error("Form1 has not made this control yet");
    }
    return *widget;
}

void Form1::SetReachable(Control control, bool reachable) {
    QWidget& widget = Widget(control);
    // A hidden or moved-away button would still be reached by a screen reader, whose press
    // action clicks it; a disabled button offers it no action, and its click() does nothing.
    if (qobject_cast<QAbstractButton*>(&widget) != nullptr) {
        widget.setEnabled(reachable);
    }
}

void Form1::SetCaption(Control control, std::string_view text) {
    QWidget& widget = Widget(control);
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setText(QString::fromUtf8(text));
    } else if (auto* frame = qobject_cast<QGroupBox*>(&widget)) {
        frame->setTitle(CaptionFor(ControlType::Frame, text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        button->setText(CaptionFor(DesignOf(control).Type, text));
    } else if (control == Control::Form1) {
        setWindowTitle(QString::fromUtf8(text));
    }
}

void Form1::SetVisible(Control control, bool visible) {
    QWidget& widget = Widget(control);
    QWidget* container = widget.parentWidget();
    // Hiding a frame that holds the focus would move the focus out of it for good.
    const bool holdFrame = visible && clicking_ && container != this && container->isVisible() &&
                           !container->isAncestorOf(focusWidget());
    if (holdFrame) {
        container->hide();
        heldFrame_ = container;
    }
    widget.setVisible(visible);
}

bool Form1::GetValue(Control option) const {
    const auto* button = qobject_cast<const QAbstractButton*>(&Widget(option));
    return button != nullptr && button->isChecked();
}

void Form1::SetValueFalse(Control option) {
    if (auto* button = qobject_cast<OptionButton*>(&Widget(option))) {
        button->Unselect();
    }
}

void Form1::SetBackColour(Control control, quiz::Colour colour) {
    QWidget& widget = Widget(control);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    palette.setColor(QPalette::Button, ToQColor(colour));
    if (control != Control::Form1) {
        SetTextColours(palette, DesignOf(control), colour);
    }
    widget.setPalette(palette);
}

void Form1::Move(Control control, quiz::Point place) {
    QWidget& widget = Widget(control);
    widget.move(TwipsToPixels(place.Left), TwipsToPixels(place.Top));
    if (place == quiz::OffScreen) {
        // Out of sight means out of the keyboard's reach too; the focus moves on rather than
        // stay on a control nobody can see.
        const bool hadFocus = focusWidget() == &widget;
        widget.setFocusPolicy(Qt::NoFocus);
        if (hadFocus) {
            focusNextChild();
        }
    }
}

void Form1::MessageBox(std::string_view text) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(Form1Design.BoxTitle),
                    QString::fromUtf8(text), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    titleRoom_.Finish();
    // The box must not open over a window with its frame missing.
    ShowHeldFrame();
    MakeRoomForTitle(box);
    // Owned by Form1 it opens over the window; some taskbars still list a transient dialog.
    MarkSkipTaskbar(box);
    StayInSight(box);
    CloseWithoutPointerQuery(box, *this);
    box.exec();
}

void Form1::EndProgram() { endAction_(); }

void Form1::closeEvent(QCloseEvent* event) {
    // The close control ends the program in every state. While a message box is open Qt does
    // not deliver the window manager's close to the window behind it, so none arrives then.
    run_.Close();
    event->accept();
}

}  // namespace form1
