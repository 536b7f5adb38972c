/*
 * Turns a property access by ids into a virtual call on the unit, looked up afresh each time so
 * that no unit pointer is kept between calls and each kind answers its own indexes.
 */
#include "platform/runtime/runtime.h"
#include "platform/runtime/units/unit.h"
#include "platform/runtime/units/unit_registry.h"

// A unit that is not loaded reads 0 and ignores writes.
std::uintptr_t ReadUnitProperty(WindowId window, UnitId unit, std::int32_t property, std::int32_t member) {
  runtime::Unit* found = runtime::FindUnit(window, unit);
  return found == nullptr ? 0 : found->ReadProperty(property, member);
}

void WriteUnitProperty(WindowId window, UnitId unit, std::int32_t property, std::int32_t member,
                       std::uintptr_t valueLow, std::uint32_t valueHigh) {
  if (runtime::Unit* found = runtime::FindUnit(window, unit)) found->WriteProperty(property, member, valueLow, valueHigh);
}
