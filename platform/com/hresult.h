/*
 * Result codes as signed 32-bit integers, with the sign alone separating success from failure, so
 * callers test Succeeded or Failed instead of comparing with S_OK.
 */
#pragma once
// HRESULT values: negative means failure. Codes keep their documented values.
#include <cstdint>

using HRESULT = std::int32_t;

// Codes are written as unsigned hex because their top bit is set; the cast keeps the bits and
// makes them negative, so 0x80004005 becomes -2147467259.
constexpr HRESULT MakeHresult(std::uint32_t bits) { return static_cast<HRESULT>(bits); }
// S_FALSE is 1 and so counts as success; compare with S_OK where the difference matters.
constexpr bool Succeeded(HRESULT hr) { return hr >= 0; }
constexpr bool Failed(HRESULT hr) { return hr < 0; }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = MakeHresult(0x80004001);
constexpr HRESULT E_NOINTERFACE = MakeHresult(0x80004002);
constexpr HRESULT E_POINTER = MakeHresult(0x80004003);
constexpr HRESULT E_ABORT = MakeHresult(0x80004004);
constexpr HRESULT E_FAIL = MakeHresult(0x80004005);
constexpr HRESULT E_UNEXPECTED = MakeHresult(0x8000FFFF);
constexpr HRESULT E_ACCESSDENIED = MakeHresult(0x80070005);
constexpr HRESULT E_OUTOFMEMORY = MakeHresult(0x8007000E);
constexpr HRESULT E_INVALIDARG = MakeHresult(0x80070057);
constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHresult(0x80040110);
constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHresult(0x80040154);
constexpr HRESULT CO_E_NOTINITIALIZED = MakeHresult(0x800401F0);
constexpr HRESULT STG_E_FILENOTFOUND = MakeHresult(0x80030002);
constexpr HRESULT STG_E_PATHNOTFOUND = MakeHresult(0x80030003);
constexpr HRESULT STG_E_ACCESSDENIED = MakeHresult(0x80030005);
constexpr HRESULT STG_E_WRITEFAULT = MakeHresult(0x8003001D);
constexpr HRESULT STG_E_READFAULT = MakeHresult(0x8003001E);
constexpr HRESULT STG_E_MEDIUMFULL = MakeHresult(0x80030070);
