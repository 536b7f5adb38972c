/*
 * Hands out objects kept in a process-wide map, each on the heap and made on first request, so its
 * address stays fixed as entries are added.
 */
#include "platform/runtime/units/unit_objects.h"

#include <map>
#include <memory>
#include <utility>

namespace runtime {

UnitWindowObject* UnitObjectFor(WindowId window, UnitId unit) {
  static std::map<std::pair<WindowId, UnitId>, std::unique_ptr<UnitWindowObject>> objects;
  auto& object = objects[{window, unit}];
  if (object == nullptr) object = std::make_unique<UnitWindowObject>(UnitWindowObject{nullptr});
  return object.get();
}

}  // namespace runtime
