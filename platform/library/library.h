#pragma once
// What a support library of the runtime sees: argument records, data-type codes, the command frame,
// the library descriptor with its notification entry, and the runtime's notification codes. Records
// keep their 12-byte layout; where a record carries an address, value low and value high together hold
// the 64-bit address, low half in value low.
#include <cstdint>

#include "platform/win/types.h"

struct ArgumentRecord {
  std::uint32_t valueLow;
  std::uint32_t valueHigh;
  std::uint32_t dataType;
};
static_assert(sizeof(ArgumentRecord) == 12);

namespace DataType {
constexpr std::uint32_t Int = 0x80000301;
constexpr std::uint32_t Bool = 0x80000002;
constexpr std::uint32_t DateTime = 0x80000003;
constexpr std::uint32_t Text = 0x80000004;
constexpr std::uint32_t ByteSet = 0x80000005;
}  // namespace DataType

inline void* RecordAddress(const ArgumentRecord& record) {
  return reinterpret_cast<void*>((std::uint64_t{record.valueHigh} << 32) | record.valueLow);
}
inline ArgumentRecord AddressRecord(const void* address, std::uint32_t dataType) {
  const auto bits = reinterpret_cast<std::uint64_t>(address);
  return {static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32), dataType};
}

// A command: result record (zeroed by the runtime), argument count, arguments.
using LibraryCommand = void (*)(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);

// The runtime's notification entry, handed to each library with code 1: (code, argument 1, argument 2).
using NotifyRuntimeEntry = std::intptr_t (*)(std::int32_t code, std::intptr_t argument1, std::intptr_t argument2);
// A library's notification entry, called by the runtime: (code, argument 1, argument 2) -> result.
using LibraryNotifyEntry = std::int32_t (*)(std::int32_t code, std::intptr_t argument1, std::intptr_t argument2);

namespace LibraryNotification {
constexpr std::int32_t ProgramStarts = 1;   // argument 1: the NotifyRuntimeEntry
constexpr std::int32_t ProgramEnds = 6;
}  // namespace LibraryNotification

namespace RuntimeNotification {
// (WindowId, UnitId) -> address of the unit's UnitWindowObject, or 0 when the unit or its window is gone.
constexpr std::int32_t FindUnitObject = 2006;
}  // namespace RuntimeNotification

// What FindUnitObject hands out: the runtime's object for a unit, whose first field is the unit's
// window handle (null once the unit's window is gone).
struct UnitWindowObject {
  HWND window;
};

struct LibraryDataTypeInfo {
  const char* chineseName;   // GBK
  const char* englishName;
};

struct LibraryDescriptor {
  const char* identifier;
  const char* name;                       // GBK
  const LibraryDataTypeInfo* dataTypes;   // type number n is dataTypes[n - 1]
  std::int32_t dataTypeCount;
  const LibraryCommand* commands;         // indexed by command number
  std::int32_t commandCount;
  LibraryNotifyEntry notify;
};
