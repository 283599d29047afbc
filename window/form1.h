// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "box_title_room.h"
#include "controls.h"
#include "form1_run.h"
#include "form1_widgets.h"
#include "random_source.h"

namespace form1 {

struct WindowAccess;

// The program's one window, built from its design state, with the Clicks of its four command
// buttons and its close given to Form1Run, which alone works its widgets.
class Form1 final : public QWidget, private Form1Widgets {
    Q_OBJECT
    // The tests' way to the widget operations, to see what the window makes of each.
    friend struct WindowAccess;

  public:
    using EndAction = std::function<void()>;

    // The start draws from random, which outlives the window: the clock-seeded source in the
    // program, a scripted one in the tests. The end action runs once when the program is to
    // end, from the exit rules or the close control. Without one, the window is hidden and the
    // event loop left at once.
    explicit Form1(quiz::RandomSource& random, EndAction endAction = {});
    ~Form1() override;
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    [[nodiscard]] const quiz::TestSession& Session() const { return run_.Session(); }

    // Showing the window the first time gives its controls their fonts, right after the window
    // is mapped.
    void setVisible(bool visible) override;

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void SetCaption(quiz::Control control, std::string_view text) override;
    void SetVisible(quiz::Control control, bool visible) override;
    [[nodiscard]] bool GetValue(quiz::Control option) const override;
    void SetValueFalse(quiz::Control option) override;
    void SetBackColour(quiz::Control control, quiz::Colour colour) override;
    void Move(quiz::Control control, quiz::Point place) override;
    // Enables a button exactly while the pupil can reach it.
    void SetReachable(quiz::Control control, bool reachable) override;
    void MessageBox(std::string_view text) override;
    void EndProgram() override;

    void BuildControls();
    void SetFonts();
    // Renders the glyphs of every question screen's texts, so that the Click of Начать тест,
    // and later Следующий вопрос, need not render them first.
    void RenderQuestionGlyphs() const;
    void SetTabOrder();
    [[nodiscard]] QWidget& Widget(quiz::Control control) const;
    // The Click of a button, with the frame held back (below) shown again once it is over.
    void Click(quiz::Control button);
    void ShowHeldFrame();

    std::array<QWidget*, quiz::kControlCount> widgets_{};
    Form1Run run_;
    EndAction endAction_;
    bool fontsSet_ = false;
    bool questionGlyphsReady_ = false;
    bool clicking_ = false;
    // Each control shown while the pointer is over the window makes Qt ask the X server where
    // the pointer is, a round trip the pupil waits for. The options that a Click shows in their
    // frame are shown with the frame instead, hidden for the Click's length: one for all four.
    QWidget* heldFrame_ = nullptr;
    TitleRoomAhead titleRoom_;
    bool measureTitleAfterPaint_ = false;
};

}  // namespace form1
