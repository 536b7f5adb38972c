#pragma once
// Reading the argument records of a core command and filling its result record. A record past the
// count, like an omitted one, reads as all zero.
#include <cstdint>
#include <string_view>

#include "platform/library/library.h"
#include "platform/runtime/runtime.h"

namespace runtime {

const ArgumentRecord& ArgumentAt(std::int32_t count, const ArgumentRecord* arguments, std::int32_t index);
inline bool IsOmitted(const ArgumentRecord& record) {
  return record.valueLow == 0 && record.valueHigh == 0 && record.dataType == 0;
}
inline std::int32_t IntArgument(const ArgumentRecord& record) { return static_cast<std::int32_t>(record.valueLow); }
// A text's GBK bytes up to its terminating zero; null reads as empty.
std::string_view TextArgument(const ArgumentRecord& record);
double DateTimeArgument(const ArgumentRecord& record);
inline WindowId WindowArgument(const ArgumentRecord& record) { return record.valueLow; }
inline UnitId UnitArgument(const ArgumentRecord& record) { return record.valueHigh; }

void SetBoolResult(ArgumentRecord* result, bool value);
void SetIntResult(ArgumentRecord* result, std::int32_t value);
void SetDateTimeResult(ArgumentRecord* result, double value);
// A heap block (text or byte set) as an address; null gives address 0.
void SetAddressResult(ArgumentRecord* result, const void* block, std::uint32_t dataType);

}  // namespace runtime
