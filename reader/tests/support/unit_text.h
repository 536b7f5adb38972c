#pragma once
// A text property of a unit of MainWindow as the user would read it (GBK), freed at once.
#include <string>

#include "reader/calls.h"
#include "reader/forms/ids.h"

namespace reader_testing {

inline std::string UnitText(UnitId unit, std::int32_t property) {
  char* text = ReadText(ids::MainWindowId, unit, property);
  std::string copy = text != nullptr ? text : "";
  FreeMemory(text);
  return copy;
}

}  // namespace reader_testing
