// SPDX-License-Identifier: GPL-3.0-or-later
#include "access_violation_guard.h"

#include <atomic>
#include <cstdint>

namespace wine_test {

namespace {

// Counts access violations raised by code of the process's main module while a guard exists, and
// fails the test if there were any. The constructor clears the counters before registering the
// handler, and the destructor removes the handler before reading them. The counters are shared by
// the whole process and atomic, since the handler runs on the thread that faulted.
std::atomic<int> ownFaults{0};
std::atomic<std::uintptr_t> firstOwnFault{0};

bool InThisModule(const void* address) {
    HMODULE module = nullptr;
    // The reference count stays unchanged, so nothing has to be freed.
    return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                  GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<LPCWSTR>(address), &module) != FALSE &&
           module == GetModuleHandleW(nullptr);
}

// Counts the fault and lets whoever handles it go on as before.
LONG CALLBACK CountOwnFault(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION &&
        InThisModule(record.ExceptionAddress)) {
        // fetch_add returns the old count, so only the first fault stores its offset, which does
        // not depend on the load address.
        if (ownFaults.fetch_add(1) == 0) {
            firstOwnFault = reinterpret_cast<std::uintptr_t>(record.ExceptionAddress) -
                            reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
        }
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

AccessViolationGuard::AccessViolationGuard() {
    ownFaults = 0;
    firstOwnFault = 0;
    handler_ = AddVectoredExceptionHandler(1, &CountOwnFault);
    EXPECT_NE(handler_, nullptr) << "no handler to count access violations with";
}

AccessViolationGuard::~AccessViolationGuard() {
    RemoveVectoredExceptionHandler(handler_);
    EXPECT_EQ(ownFaults.load(), 0)
        << "access violations in this program's code, the first at "
        << "offset 0x" << std::hex << firstOwnFault.load() << " of its module";
}

}  // namespace wine_test
