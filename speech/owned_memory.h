#pragma once
// Owning holders for blocks that the COM run time hands out.
#include <memory>

#include "platform/com/com_runtime.h"

struct CoTaskMemoryFree {
  void operator()(void* block) const { CoTaskMemFree(block); }
};
template <class T>
using CoTaskMemory = std::unique_ptr<T, CoTaskMemoryFree>;

struct BStringFree {
  void operator()(WCHAR* text) const { SysFreeString(text); }
};
using BString = std::unique_ptr<WCHAR, BStringFree>;
