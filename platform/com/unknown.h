#pragma once
// IUnknown, the base of every interface: reference counting and interface lookup by id. Implementations
// derive from com::ComObject (com_object.h), which counts the references.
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
