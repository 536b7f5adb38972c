#pragma once
// Makes the unit of a definition's kind, its widget (if any) a child of parent.
#include <memory>

#include "platform/runtime/units/unit.h"

namespace runtime {

// Null for a kind the runtime does not know; the definition check keeps those from loading.
std::unique_ptr<Unit> CreateUnit(WindowUnit& window, const UnitDefinition& definition, QWidget* parent);

}  // namespace runtime
