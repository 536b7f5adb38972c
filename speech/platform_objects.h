#pragma once
// Objects of the speech platform are made in any kind of server the class table offers.
#include "platform/com/com_runtime.h"

inline HRESULT CreatePlatformObject(const CLSID& clsid, const IID& iid, void** object) {
  return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER, iid,
                          object);
}
