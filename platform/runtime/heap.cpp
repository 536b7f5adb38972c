#include <QString>
#include <cstdlib>

#include "platform/runtime/fatal_error.h"
#include "platform/runtime/runtime.h"

void* AllocateMemory(std::int32_t size) {
  // A zero-sized request still gets a block of its own, so every result can be freed.
  void* block = size >= 0 ? std::malloc(size > 0 ? static_cast<std::size_t>(size) : 1) : nullptr;
  if (block == nullptr) {
    runtime::EndWithErrorBox(QStringLiteral("分配 %1 字节内存失败!").arg(size));
  }
  return block;
}

void FreeMemory(void* block) { std::free(block); }
