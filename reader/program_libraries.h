#pragma once
// The program's support libraries in the order that library_numbers.h numbers them. The speech library
// is given, so that the process entry hands in the real one and the reader's tests one of their own.
#include <array>

#include "platform/runtime/runtime.h"
#include "reader/library_numbers.h"

using ProgramLibraryTable = std::array<const LibraryDescriptor*, library::Count>;

inline ProgramLibraryTable ProgramLibraries(const LibraryDescriptor* speechLibrary) {
  ProgramLibraryTable libraries{};
  libraries[library::Core - 1] = CoreLibrary();
  libraries[library::Speech - 1] = speechLibrary;
  libraries[library::InterfacePackTwo - 1] = InterfacePackTwoLibrary();
  libraries[library::VisualStyle - 1] = VisualStyleLibrary();
  libraries[library::InterfacePackOne - 1] = InterfacePackOneLibrary();
  return libraries;
}
