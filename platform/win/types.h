#pragma once
// The fixed-width vocabulary of the Windows services that the speech engine calls. Widths follow the
// documented 32-bit Windows ABI except where an address must fit: handles, WPARAM, LPARAM and LRESULT
// are pointer-sized, as on 64-bit Windows.
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using ULONG = std::uint32_t;
using LONG = std::int32_t;
using BOOL = std::int32_t;
using USHORT = std::uint16_t;
using ULONGLONG = std::uint64_t;
using LANGID = std::uint16_t;
using WCHAR = char16_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

struct WindowHandle;            // opaque; see messages.h
using HWND = WindowHandle*;
struct RegistryKey;             // opaque; see registry.h
using HKEY = RegistryKey*;
struct ModuleHandle;            // opaque; see modules.h
using HMODULE = ModuleHandle*;
using FARPROC = void (*)();

// Win32 error codes that the stand-ins return.
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_INSUFFICIENT_BUFFER = 122;
constexpr LONG ERROR_MORE_DATA = 234;
