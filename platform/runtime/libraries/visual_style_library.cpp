/*
 * Offers the olive theme as a one-command support library that unpacks the argument, applies the
 * scheme and packs the answer.
 */
#include "platform/runtime/runtime.h"
#include "platform/runtime/internal/visual_style.h"

namespace {

// ApplyVisualStyle(Int scheme) -> Bool.
void ApplyVisualStyleCommand(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  // Without an argument the result stays the cleared record that the dispatcher passed in.
  if (count < 1 || arguments == nullptr) return;
  result->dataType = DataType::Bool;
  result->valueLow = runtime::ApplyVisualStyle(static_cast<std::int32_t>(arguments[0].valueLow)) ? 1 : 0;
}

constexpr LibraryCommand commands[] = {ApplyVisualStyleCommand};
constexpr LibraryDescriptor descriptor = {"visual-style", "视觉风格库", nullptr, 0, commands, 1, nullptr};

}  // namespace

const LibraryDescriptor* VisualStyleLibrary() { return &descriptor; }
