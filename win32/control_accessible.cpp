// SPDX-License-Identifier: GPL-3.0-or-later
#include "control_accessible.h"

#include <string>

#include "accessible_roles.h"
#include "captions.h"
#include "wide_text.h"

namespace win32 {

namespace {

using form1::ControlType;

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Out of its container's inside altogether, where the pupil cannot see it.
bool MovedAway(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    HWND container = GetParent(window);
    RECT inside{};
    GetClientRect(container, &inside);
    MapWindowPoints(container, HWND_DESKTOP, reinterpret_cast<POINT*>(&inside), 2);
    RECT common{};
    return IntersectRect(&common, &place, &inside) == FALSE;
}

// All that the states tell but the focus, which takes a call to the window server to learn.
form1::ControlFacts FactsBesideFocus(HWND window, ControlType type) {
    form1::ControlFacts facts;
    facts.Shown = (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
    facts.MovedAway = MovedAway(window);
    facts.Checked =
        type == ControlType::OptionButton && SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED;
    return facts;
}

}  // namespace

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::uint32_t StatesOfWindow(HWND window, ControlType type) {
    form1::ControlFacts facts = FactsBesideFocus(window, type);
    facts.Focused = GetFocus() == window;
    return form1::StatesOf(type, facts);
}

std::uint32_t StatesBesideFocus(HWND window, ControlType type) {
    return form1::StatesOf(type, FactsBesideFocus(window, type));
}

ControlAccessible* ControlAccessible::Create(const AccessibilityLibrary& library, HWND window,
                                             const form1::ControlDesign& design) {
    void* standard = nullptr;
    if (FAILED(library.CreateStandard(window, OBJID_CLIENT, __uuidof(IAccessible), &standard)) ||
        standard == nullptr) {
        return nullptr;
    }
    return new ControlAccessible(library, window, design, static_cast<IAccessible*>(standard));
}

ControlAccessible::ControlAccessible(const AccessibilityLibrary& library, HWND window,
                                     const form1::ControlDesign& design, IAccessible* standard)
    : library_(library), window_(window), design_(design), standard_(standard) {}

void ControlAccessible::Disconnect() {
    window_ = nullptr;
    if (standard_ != nullptr) {
        standard_->Release();
        standard_ = nullptr;
    }
}

template <typename Call>
HRESULT ControlAccessible::Standard(Call call) const {
    if (window_ == nullptr) {
        return CO_E_OBJNOTCONNECTED;
    }
    return call(*standard_);
}

HRESULT ControlAccessible::QueryInterface(REFIID id, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) ||
        IsEqualIID(id, __uuidof(IAccessible))) {
        *object = static_cast<IAccessible*>(this);
    } else if (IsEqualIID(id, __uuidof(IOleWindow))) {
        *object = static_cast<IOleWindow*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG ControlAccessible::AddRef() { return ++references_; }

ULONG ControlAccessible::Release() {
    const ULONG left = --references_;
    // The window's hook holds a reference until it has disconnected the object.
    if (left == 0) {
        delete this;
    }
    return left;
}

HRESULT ControlAccessible::GetTypeInfoCount(UINT* count) {
    return Standard([&](IAccessible& standard) { return standard.GetTypeInfoCount(count); });
}

HRESULT ControlAccessible::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) {
    return Standard(
        [&](IAccessible& standard) { return standard.GetTypeInfo(index, locale, info); });
}

HRESULT ControlAccessible::GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                         DISPID* ids) {
    return Standard([&](IAccessible& standard) {
        return standard.GetIDsOfNames(id, names, count, locale, ids);
    });
}

HRESULT ControlAccessible::Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                  DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                  UINT* wrongArgument) {
    return Standard([&](IAccessible& standard) {
        return standard.Invoke(member, id, locale, flags, parameters, result, exception,
                               wrongArgument);
    });
}

HRESULT ControlAccessible::get_accParent(IDispatch** parent) {
    return Standard([&](IAccessible& standard) { return standard.get_accParent(parent); });
}

HRESULT ControlAccessible::get_accChildCount(long* count) {
    return Standard([&](IAccessible& standard) { return standard.get_accChildCount(count); });
}

HRESULT ControlAccessible::get_accChild(VARIANT child, IDispatch** object) {
    return Standard([&](IAccessible& standard) { return standard.get_accChild(child, object); });
}

HRESULT ControlAccessible::Text(VARIANT child, BSTR* text, bool description) const {
    if (text == nullptr) {
        return E_POINTER;
    }
    *text = nullptr;
    if (window_ == nullptr) {
        return CO_E_OBJNOTCONNECTED;
    }
    if (!IsSelf(child)) {
        return description ? standard_->get_accDescription(child, text)
                           : standard_->get_accName(child, text);
    }
    // The photograph has no text of its own; the design says what it shows.
    std::string value;
    if (design_.Name == quiz::Control::Picture1) {
        value =
            description ? form1::Picture1Description.Description : form1::Picture1Description.Name;
    } else if (!description) {
        value = form1::CaptionOfShown(design_.Type, ToUtf8(WindowText(window_)));
    }
    if (value.empty()) {
        return S_FALSE;
    }
    const std::wstring wide = ToWide(value);
    *text = library_.AllocateText(wide.data(), static_cast<UINT>(wide.size()));
    return *text != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT ControlAccessible::Number(VARIANT child, VARIANT* number, bool state) const {
    if (number == nullptr) {
        return E_POINTER;
    }
    number->vt = VT_EMPTY;
    if (window_ == nullptr) {
        return CO_E_OBJNOTCONNECTED;
    }
    if (!IsSelf(child)) {
        return state ? standard_->get_accState(child, number)
                     : standard_->get_accRole(child, number);
    }
    number->vt = VT_I4;
    number->lVal = static_cast<LONG>(state ? StatesOfWindow(window_, design_.Type)
                                           : static_cast<std::uint32_t>(RoleOf(design_.Type)));
    return S_OK;
}

HRESULT ControlAccessible::get_accName(VARIANT child, BSTR* name) {
    return Text(child, name, false);
}

HRESULT ControlAccessible::get_accValue(VARIANT child, BSTR* value) {
    return Standard([&](IAccessible& standard) { return standard.get_accValue(child, value); });
}

HRESULT ControlAccessible::get_accDescription(VARIANT child, BSTR* description) {
    return Text(child, description, true);
}

HRESULT ControlAccessible::get_accRole(VARIANT child, VARIANT* role) {
    return Number(child, role, false);
}

HRESULT ControlAccessible::get_accState(VARIANT child, VARIANT* state) {
    return Number(child, state, true);
}

HRESULT ControlAccessible::get_accHelp(VARIANT child, BSTR* help) {
    return Standard([&](IAccessible& standard) { return standard.get_accHelp(child, help); });
}

HRESULT ControlAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    return Standard(
        [&](IAccessible& standard) { return standard.get_accHelpTopic(file, child, topic); });
}

HRESULT ControlAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    return Standard(
        [&](IAccessible& standard) { return standard.get_accKeyboardShortcut(child, shortcut); });
}

HRESULT ControlAccessible::get_accFocus(VARIANT* focused) {
    return Standard([&](IAccessible& standard) { return standard.get_accFocus(focused); });
}

HRESULT ControlAccessible::get_accSelection(VARIANT* selected) {
    return Standard([&](IAccessible& standard) { return standard.get_accSelection(selected); });
}

HRESULT ControlAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    return Standard(
        [&](IAccessible& standard) { return standard.get_accDefaultAction(child, action); });
}

HRESULT ControlAccessible::accSelect(long flags, VARIANT child) {
    return Standard([&](IAccessible& standard) { return standard.accSelect(flags, child); });
}

HRESULT ControlAccessible::accLocation(long* left, long* top, long* width, long* height,
                                       VARIANT child) {
    return Standard([&](IAccessible& standard) {
        return standard.accLocation(left, top, width, height, child);
    });
}

HRESULT ControlAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    return Standard(
        [&](IAccessible& standard) { return standard.accNavigate(direction, start, end); });
}

HRESULT ControlAccessible::accHitTest(long left, long top, VARIANT* child) {
    return Standard([&](IAccessible& standard) { return standard.accHitTest(left, top, child); });
}

HRESULT ControlAccessible::accDoDefaultAction(VARIANT child) {
    if (window_ == nullptr) {
        return CO_E_OBJNOTCONNECTED;
    }
    if (!IsSelf(child)) {
        return standard_->accDoDefaultAction(child);
    }
    const form1::AccessibleRole role = RoleOf(design_.Type);
    if (role != form1::AccessibleRole::PushButton && role != form1::AccessibleRole::RadioButton) {
        return DISP_E_MEMBERNOTFOUND;
    }
    if ((StatesOfWindow(window_, design_.Type) &
         static_cast<std::uint32_t>(form1::AccessibleState::Unavailable)) != 0) {
        return E_FAIL;
    }
    // Posted, as the mouse's click comes: a press that opens a message box must not hold the
    // screen reader's call until the box is closed.
    return PostMessageW(window_, BM_CLICK, 0, 0) != FALSE ? S_OK : E_FAIL;
}

HRESULT ControlAccessible::put_accName(VARIANT /*child*/, BSTR /*name*/) { return E_NOTIMPL; }

HRESULT ControlAccessible::put_accValue(VARIANT /*child*/, BSTR /*value*/) { return E_NOTIMPL; }

HRESULT ControlAccessible::GetWindow(HWND* window) {
    if (window == nullptr) {
        return E_POINTER;
    }
    *window = window_;
    return window_ != nullptr ? S_OK : CO_E_OBJNOTCONNECTED;
}

HRESULT ControlAccessible::ContextSensitiveHelp(BOOL /*enter*/) { return E_NOTIMPL; }

}  // namespace win32
