#include <cstdlib>

#include "platform/com/com_runtime.h"

// A zero-sized request still gets a block of its own, as callers free every block they were given.
void* CoTaskMemAlloc(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }

void CoTaskMemFree(void* block) { std::free(block); }
