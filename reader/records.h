#pragma once
// The argument records that the reader builds for its commands. Ids and numbers go into value low
// (a unit's UnitId into value high); an address fills value low and value high together.
#include <cstdint>

#include "platform/library/library.h"
#include "platform/runtime/runtime.h"
#include "reader/forms/ids.h"
#include "reader/globals.h"
#include "reader/library_numbers.h"

namespace records {

inline ArgumentRecord Omitted() { return {0, 0, 0}; }
inline ArgumentRecord Int(std::int32_t number) {
  return {static_cast<std::uint32_t>(number), 0, DataType::Int};
}
inline ArgumentRecord Bool(bool value) { return {value ? 1u : 0u, 0, DataType::Bool}; }
inline ArgumentRecord Text(const char* text) { return AddressRecord(text, DataType::Text); }
inline ArgumentRecord ByteSet(const ByteSetHeader* bytes) { return AddressRecord(bytes, DataType::ByteSet); }
// A window through its own unit, a unit or a menu item.
inline ArgumentRecord Unit(WindowId window, UnitId unit, UnitTypeId type) { return {window, unit, type}; }
inline ArgumentRecord Window(WindowId window, UnitId ownUnit) { return Unit(window, ownUnit, UnitType::Window); }
inline ArgumentRecord SpeechObject() { return AddressRecord(ReaderSpeechObject, SpeechObjectType); }
// 通用对话框1, the dialog unit that every file and font command shares.
inline ArgumentRecord SharedDialog() {
  return Unit(ids::MainWindowId, ids::CommonDialogUnit, UnitType::CommonDialog);
}

}  // namespace records
