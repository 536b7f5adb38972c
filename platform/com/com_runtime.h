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

// Creates an instance of a registered class and asks it for iid. A null object gives E_POINTER, a calling
// thread without CoInitialize CO_E_NOTINITIALIZED, a context without an in-process or local-server bit
// E_INVALIDARG, an outer object CLASS_E_NOAGGREGATION, an unknown class REGDB_E_CLASSNOTREG; otherwise
// the factory's result. *object is null on every failure.
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, DWORD classContext, const IID& iid, void** object);

namespace com {
// Makes a new object of the class and answers QueryInterface(iid, object) on it. It runs outside the
// class table's lock, so it may itself create objects. Registering a class again replaces its factory;
// an empty factory unregisters the class.
using ClassFactory = std::function<HRESULT(const IID& iid, void** object)>;
void RegisterClass(const CLSID& clsid, ClassFactory factory);
void UnregisterClass(const CLSID& clsid);
}  // namespace com

void* CoTaskMemAlloc(std::size_t size);   // null when memory runs out; a size of 0 gives a block too
void CoTaskMemFree(void* block);          // null does nothing

// BSTR: UTF-16 text preceded by its length in bytes (32 bits) and followed by a zero unit.
using BSTR = WCHAR*;
BSTR SysAllocString(const WCHAR* text);              // null text gives null
// Copies length units (zeros may be among them); a null text gives length zero units. Null when memory
// runs out or the length cannot be held.
BSTR SysAllocStringLen(const WCHAR* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);   // in characters; 0 for null
