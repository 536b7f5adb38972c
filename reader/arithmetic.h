#pragma once
// How the reader combines a unit's value with one of its constants: in double precision, truncated
// toward zero to a 64-bit integer, of which the low 32 bits are used.
#include <cstdint>

inline std::int32_t AddTruncated(std::int32_t value, double constant) {
  const auto wide = static_cast<std::int64_t>(static_cast<double>(value) + constant);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
}
