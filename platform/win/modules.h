#pragma once
// Modules as a table of named entry points, for the one run-time lookup the speech engine makes
// ("GetUserDefaultUILanguage" in "kernel32.dll"). Names of modules compare without regard to case.
#include <string>
#include <string_view>

#include "platform/win/types.h"

HMODULE LoadLibraryW(const WCHAR* name);   // null when no such module
FARPROC GetProcAddress(HMODULE module, const char* name);   // null when the module lacks it
BOOL FreeLibrary(HMODULE module);

namespace modules {
void SetEntryPoint(std::u16string_view module, std::string_view name, FARPROC entry);
void RemoveEntryPoint(std::u16string_view module, std::string_view name);
void RemoveModule(std::u16string_view module);
void Reset();   // "kernel32.dll" with "GetUserDefaultUILanguage" again
}  // namespace modules
