#pragma once
// Checks the window definitions before anything is loaded from them.
#include "platform/runtime/runtime.h"

namespace runtime {

// True when every window, unit, menu item and binding can be loaded as stored: ids of the right kind
// (top four bits 5 for a window, 0 for the window as a unit, 1 for a unit, 2 for a menu item) and
// unique within the window (window ids across the program), known unit kinds, parents that are group
// boxes of the same window without cycles, a menu that starts with a top-level item, and bindings to a
// handler on an id of the window.
bool DefinitionsAreSound(const ProgramDefinition& program);

}  // namespace runtime
