#pragma once
// No exception leaves a layer: a method at a layer's edge runs its work through GuardedCall, which turns
// whatever escapes into a failure HRESULT. This is the one place where exceptions become results.
#include <new>
#include <utility>

#include "platform/com/hresult.h"

namespace com {

// The failure for the exception being handled; only inside a catch block.
inline HRESULT HresultOfCaughtException() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

// Runs body, which returns an HRESULT, and gives its result or the failure for what it threw.
template <class Body>
HRESULT GuardedCall(Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return HresultOfCaughtException();
  }
}

}  // namespace com
