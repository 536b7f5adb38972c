/*
 * Holds the one pointer to the current session, null until set.
 */
#include "platform/runtime/session.h"

namespace runtime {
namespace {
Session* current = nullptr;
}

Session* CurrentSession() { return current; }
void SetCurrentSession(Session* session) { current = session; }

}  // namespace runtime
