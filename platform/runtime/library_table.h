#pragma once
// The program's support libraries by number (from 1; the core library first) and the runtime's
// notification entry that each library is handed at start.
#include <span>

#include "platform/library/library.h"

namespace runtime {

void InstallLibraries(std::span<const LibraryDescriptor* const> libraries);
// Tells every library the code, in table order; code 1 carries the runtime's notification entry.
void NotifyLibraries(std::int32_t code);
std::intptr_t NotifyRuntime(std::int32_t code, std::intptr_t argument1, std::intptr_t argument2);

}  // namespace runtime
