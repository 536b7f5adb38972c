#pragma once
// A registry held in memory with the two roots the speech engine reads, HKEY_LOCAL_MACHINE and
// HKEY_USERS. Key paths use backslashes and are matched without regard to case (ASCII rules), as are value
// names. Values are strings, stored as UTF-16 and handed out in the system code page by the 8-bit calls.
// It is seeded by start-up code (voice tokens) and by tests; nothing is persisted. Every call is
// thread-safe. Each handle that RegOpenKeyEx hands out stays valid until RegCloseKey; a handle whose key
// was deleted meanwhile answers ERROR_KEY_DELETED.
#include <string>
#include <string_view>

#include "platform/win/types.h"

extern const HKEY HKEY_LOCAL_MACHINE;
extern const HKEY HKEY_USERS;

constexpr DWORD KEY_READ = 0x20019;
constexpr DWORD REG_SZ = 1;

// The registry's own errors beside those of types.h: no subkey at the index asked for, and a handle
// whose key was deleted.
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
constexpr LONG ERROR_KEY_DELETED = 1018;

LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, DWORD desired, HKEY* result);
LONG RegOpenKeyExW(HKEY key, const WCHAR* subKey, DWORD options, DWORD desired, HKEY* result);
// An empty or null value name reads the key's default value. A value that does not fit *dataSize bytes
// (terminator included) fails with ERROR_MORE_DATA and sets *dataSize to the size needed.
LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataSize);
LONG RegQueryValueExW(HKEY key, const WCHAR* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataSize);
// Names the subkey at index (0-based, in the order the keys were created); ERROR_NO_MORE_ITEMS past the end.
// nameLength is in characters: on entry the room in name, terminator included; on success the length of
// the name written, terminator excluded. A name that does not fit gives ERROR_MORE_DATA.
LONG RegEnumKeyExW(HKEY key, DWORD index, WCHAR* name, DWORD* nameLength);
LONG RegCloseKey(HKEY key);

// Seeding, for start-up code and tests. Paths are UTF-8 and relative to the root; missing keys are made.
namespace registry {
void SetString(HKEY root, std::string_view path, std::string_view valueName, std::u16string_view value);
void CreateKey(HKEY root, std::string_view path);
// No-op when missing; an empty path empties the root itself.
void DeleteTree(HKEY root, std::string_view path);
}  // namespace registry
