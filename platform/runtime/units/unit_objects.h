#pragma once
// The objects that FindUnitObject hands out, one per (window, unit) for the life of the process, so
// that a library holding one never holds a dangling pointer: a unit that is gone leaves its object with
// a null window handle, and a window loaded again reuses it.
#include "platform/runtime/runtime.h"

namespace runtime {

UnitWindowObject* UnitObjectFor(WindowId window, UnitId unit);

}  // namespace runtime
