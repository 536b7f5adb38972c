#include "platform/runtime/commands/core_commands.h"

namespace runtime {

// No database is ever opened, so there is nothing to close.
void CoreCloseDatabase(ArgumentRecord*, std::int32_t, ArgumentRecord*) {}

}  // namespace runtime
