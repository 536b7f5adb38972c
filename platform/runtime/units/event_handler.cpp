/*
 * Calls the first handler pointer that is set, trying none_, one_ and three_ in that order;
 * missing arguments become 0, and with no pointer set nothing happens.
 */
#include "platform/runtime/runtime.h"

void EventHandler::Invoke(std::span<const std::int32_t> arguments) const {
  const auto argument = [&](std::size_t i) { return i < arguments.size() ? arguments[i] : 0; };
  if (none_ != nullptr) {
    none_();
  } else if (one_ != nullptr) {
    one_(argument(0));
  } else if (three_ != nullptr) {
    three_(argument(0), argument(1), argument(2));
  }
}
