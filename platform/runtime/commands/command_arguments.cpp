/*
 * Turns argument records into C++ values and values into result records. Each setter replaces the
 * whole record, data type included, so a command can set a default result first and overwrite it
 * later.
 */
#include "platform/runtime/commands/command_arguments.h"

#include <bit>

#include "platform/runtime/internal/gbk_text.h"

namespace runtime {

const ArgumentRecord& ArgumentAt(std::int32_t count, const ArgumentRecord* arguments, std::int32_t index) {
  // Static, so that the reference returned for a missing argument stays valid after the call.
  static constexpr ArgumentRecord omitted{};
  return arguments != nullptr && index >= 0 && index < count ? arguments[index] : omitted;
}

std::string_view TextArgument(const ArgumentRecord& record) {
  return GbkView(static_cast<const char*>(RecordAddress(record)));
}

double DateTimeArgument(const ArgumentRecord& record) {
  // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
  return std::bit_cast<double>((std::uint64_t{record.valueHigh} << 32) | record.valueLow);
}

void SetBoolResult(ArgumentRecord* result, bool value) { *result = {value ? 1u : 0u, 0, DataType::Bool}; }

// A negative value keeps its bits: -1 is stored as 0xFFFFFFFF, which IntArgument reads back as -1.
void SetIntResult(ArgumentRecord* result, std::int32_t value) {
  *result = {static_cast<std::uint32_t>(value), 0, DataType::Int};
}

void SetDateTimeResult(ArgumentRecord* result, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  *result = {static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32), DataType::DateTime};
}

void SetAddressResult(ArgumentRecord* result, const void* block, std::uint32_t dataType) {
  *result = AddressRecord(block, dataType);
}

}  // namespace runtime
