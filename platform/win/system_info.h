#pragma once
// The system facts the speech engine asks for: the Windows version and the user's language ids. The
// language ids derive from the process's locale (LC_ALL, LC_MESSAGES, LANG): zh_CN gives 0x804, en_US
// 0x409, an unknown or absent locale 0x409. The version reported is Windows NT 5.1. Tests can set each.
#include <optional>

#include "platform/win/types.h"

struct OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;   // 148
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  char szCSDVersion[128];
};
static_assert(sizeof(OSVERSIONINFOA) == 148);

constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

// Fails (returns FALSE) when the size field is not 148, or when a test asked it to fail.
BOOL GetVersionExA(OSVERSIONINFOA* info);
LANGID GetUserDefaultLangID();
LANGID GetUserDefaultUILanguage();

namespace system_info {
struct Version { DWORD platformId; DWORD major; DWORD minor; };
// std::nullopt makes GetVersionExA fail.
void SetVersion(std::optional<Version> version);
void SetUserDefaultLangID(LANGID id);
void SetUserDefaultUILanguage(LANGID id);
void Reset();   // back to what the locale and the defaults give
}  // namespace system_info
