// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_failure.h"

#include <cstdlib>
#include <exception>
#include <string>

#include "wide_text.h"
#include "windows_api.h"

namespace win32 {

SystemRefusal::SystemRefusal(std::string_view what)
    : std::runtime_error(std::string(what) + " (system error " + std::to_string(GetLastError()) +
                         ")") {}

int RunReportingFailure(const std::function<int()>& program, const FailureReport& report) {
    try {
        return program();
    } catch (const std::exception& failure) {
        report(failure.what());
    }
    return EXIT_FAILURE;
}

void ShowStartFailure(std::string_view reason) {
    OutputDebugStringW(ToWide("bitoved: " + std::string(reason) + "\n").c_str());
    MessageBoxW(nullptr, ToWide("Не удалось открыть окно программы. Запустите её ещё раз.").c_str(),
                ToWide("Битовед").c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace win32
