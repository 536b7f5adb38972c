#pragma once
// The visual-style library's look: scheme 2 is an olive-green theme for every standard unit.
#include <cstdint>

namespace runtime {

constexpr std::int32_t OliveGreenScheme = 2;

// Applies the scheme to the whole application, to the units that exist and to those made later.
// False for a scheme the library does not have.
bool ApplyVisualStyle(std::int32_t scheme);

}  // namespace runtime
