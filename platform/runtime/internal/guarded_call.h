#pragma once
// Control that the runtime hands to a handler, a support library or Qt's own event handlers comes back
// as a return, never as an exception: whatever escapes ends the program through the error box with exit
// code -1, so that nothing unwinds Qt's event loop and leaves it half run.
#include <utility>

namespace runtime {

// Only from inside a catch block: the error box, with the exception's own text when it has one.
[[noreturn]] void EndOnEscapedException();

template <class Call>
decltype(auto) Guarded(Call&& call) {
  try {
    return std::forward<Call>(call)();
  } catch (...) {
    EndOnEscapedException();
  }
}

}  // namespace runtime
