#pragma once
// The COM run time: per-thread initialisation counts, a class table for CoCreateInstance, the task
// allocator and BSTR strings. Classes are registered by the layer that implements them (platform/sapi).
#include <cstddef>
#include <functional>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/com/unknown.h"
#include "platform/win/types.h"

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_ALL = 0x17;

// S_OK for the thread's first initialisation, S_FALSE for each further one; each call needs its
// CoUninitialize.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();
int CoInitializeCount();   // of the calling thread, for tests

// Creates an instance of a registered class and asks it for iid. An unknown class gives
// REGDB_E_CLASSNOTREG, an outer object CLASS_E_NOAGGREGATION; *object is null on every failure.
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, DWORD classContext, const IID& iid, void** object);

namespace com {
// Makes a new object of the class and answers QueryInterface(iid, object) on it.
using ClassFactory = std::function<HRESULT(const IID& iid, void** object)>;
void RegisterClass(const CLSID& clsid, ClassFactory factory);
void UnregisterClass(const CLSID& clsid);
}  // namespace com

void* CoTaskMemAlloc(std::size_t size);   // null when memory runs out
void CoTaskMemFree(void* block);          // null does nothing

// BSTR: UTF-16 text preceded by its length in bytes (32 bits) and followed by a zero unit.
using BSTR = WCHAR*;
BSTR SysAllocString(const WCHAR* text);              // null text gives null
BSTR SysAllocStringLen(const WCHAR* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
