#pragma once
// IUnknown, the base of every interface: reference counting and interface lookup by id. Implementations
// keep a RefCount, forward AddRef and Release to it and delete themselves when Release reaches zero.
#include <atomic>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/win/types.h"

constexpr IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IUnknown {
  virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;   // objects go through Release, never delete
};

// The reference count of an implementation; the object starts with one reference, its creator's.
// Derived classes implement QueryInterface (answering at least IID_IUnknown) and forward
// AddRef/Release here.
class RefCount {
 public:
  ULONG Add() { return ++count_; }
  ULONG Drop() { return --count_; }
 private:
  std::atomic<ULONG> count_{1};
};
