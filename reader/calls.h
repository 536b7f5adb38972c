#pragma once
// Thin wrappers over the runtime's command and property entries, so that each handler reads as the
// list of steps it is: commands take their records in order and hand back the result record; property
// reads and writes always act on the whole value (member -1).
#include <array>
#include <cstdint>

#include "platform/library/library.h"
#include "platform/runtime/runtime.h"
#include "reader/assets/texts.h"
#include "reader/library_numbers.h"

template <class... Records>
ArgumentRecord CallCore(CoreCommand command, Records... records) {
  std::array<ArgumentRecord, sizeof...(Records)> arguments{records...};
  ArgumentRecord result{};
  CallCoreCommand(command, &result, static_cast<std::int32_t>(arguments.size()), arguments.data());
  return result;
}

// The reader examines no result of a support library's command.
template <class... Records>
void CallLibrary(std::int32_t library, std::int32_t command, Records... records) {
  std::array<ArgumentRecord, sizeof...(Records)> arguments{records...};
  ArgumentRecord ignored{};
  CallLibraryCommand(library, command, &ignored, static_cast<std::int32_t>(arguments.size()), arguments.data());
}

template <class... Records>
void CallSpeech(std::int32_t command, Records... records) {
  CallLibrary(library::Speech, command, records...);
}

// The low 32 bits of a property, as a signed number.
inline std::int32_t ReadNumber(WindowId window, UnitId unit, std::int32_t property) {
  return static_cast<std::int32_t>(ReadUnitProperty(window, unit, property, -1));
}
// A text property: a new heap block for the caller to free, or null when empty.
inline char* ReadText(WindowId window, UnitId unit, std::int32_t property) {
  return reinterpret_cast<char*>(ReadUnitProperty(window, unit, property, -1));
}
inline void WriteNumber(WindowId window, UnitId unit, std::int32_t property, std::int32_t value) {
  WriteUnitProperty(window, unit, property, -1, static_cast<std::uint32_t>(value), 0);
}
inline void WriteAddress(WindowId window, UnitId unit, std::int32_t property, const void* address) {
  WriteUnitProperty(window, unit, property, -1, reinterpret_cast<std::uintptr_t>(address), 0);
}

// The constant empty text in place of a null one; never freed.
inline const char* OrEmptyText(const char* text) { return text != nullptr ? text : texts::EmptyText; }

// A text that a command handed back in its result record.
inline char* ResultText(const ArgumentRecord& result) { return static_cast<char*>(RecordAddress(result)); }
