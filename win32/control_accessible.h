// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows_api.h"

#include <oleacc.h>
#include <oleidl.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "accessibility_library.h"
#include "form1_design.h"

namespace win32 {

// The whole text of a window.
std::wstring WindowText(HWND window);

// The states of a control's window as the form layer's table gives them, bits of STATE_SYSTEM_*.
std::uint32_t StatesOfWindow(HWND window, form1::ControlType type);
// The same without the focus, which has an event of its own, and so without asking for it.
std::uint32_t StatesBesideFocus(HWND window, form1::ControlType type);

// The accessible object of one of Form1's controls: what Microsoft Active Accessibility, and so a
// Windows screen reader, reads of it. Its name, role, states and description come from the design
// and the form layer's table; its place, parent and neighbours from the system's standard object
// of the control's window. Once the window is gone it answers every call with
// CO_E_OBJNOTCONNECTED, for as long as a client still holds it.
class ControlAccessible final : public IAccessible, public IOleWindow {
  public:
    // Made with one reference, the caller's; null when the standard object cannot be made.
    static ControlAccessible* Create(const AccessibilityLibrary& library, HWND window,
                                     const form1::ControlDesign& design);
    // Freed by its last Release, never by its owner.
    virtual ~ControlAccessible() = default;
    ControlAccessible(const ControlAccessible&) = delete;
    ControlAccessible& operator=(const ControlAccessible&) = delete;

    // The window is going: the object lets it and the standard object go.
    void Disconnect();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* wrongArgument) override;

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enter) override;

  private:
    ControlAccessible(const AccessibilityLibrary& library, HWND window,
                      const form1::ControlDesign& design, IAccessible* standard);

    // The answer of the standard object, or CO_E_OBJNOTCONNECTED once the window is gone.
    template <typename Call>
    HRESULT Standard(Call call) const;
    // The control's own text for a question about itself; a question about a child goes to the
    // standard object.
    HRESULT Text(VARIANT child, BSTR* text, bool description) const;
    HRESULT Number(VARIANT child, VARIANT* number, bool state) const;

    std::atomic<ULONG> references_{1};
    const AccessibilityLibrary& library_;
    HWND window_;
    const form1::ControlDesign& design_;
    IAccessible* standard_;
};

}  // namespace win32
