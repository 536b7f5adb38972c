/*
 * Keeps the table of installed libraries and routes commands and notifications through it. Both
 * command entries end in Call, which clears the result, checks the number and runs the command
 * under Guarded. NotifyRuntime is the way back, through which a library can ask for a unit's
 * window object.
 */
#include "platform/runtime/library_table.h"

#include <vector>

#include "platform/runtime/internal/guarded_call.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/units/unit.h"
#include "platform/runtime/units/unit_registry.h"

namespace runtime {
namespace {

// Built on first use, so it is ready whatever the order of static initialisation.
std::vector<const LibraryDescriptor*>& Libraries() {
  static std::vector<const LibraryDescriptor*> libraries;
  return libraries;
}

void Call(const LibraryDescriptor* library, std::int32_t command, ArgumentRecord* result, std::int32_t count,
          ArgumentRecord* arguments) {
  // A caller that wants no result still gets the command run.
  ArgumentRecord unused;
  ArgumentRecord* record = result != nullptr ? result : &unused;
  *record = {};
  // A bad library or command number is no error: the caller just gets the cleared record.
  if (library == nullptr || command < 0 || command >= library->commandCount) return;
  const LibraryCommand entry = library->commands[command];
  if (entry == nullptr) return;
  // A null argument array is passed on with count 0, whatever count was claimed, so a command that
  // checks count never reads through null.
  Guarded([&] { entry(record, arguments == nullptr || count < 0 ? 0 : count, arguments); });
}

}  // namespace

// Replaces the earlier table and copies only pointers, so the descriptors must outlive it.
void InstallLibraries(std::span<const LibraryDescriptor* const> libraries) {
  Libraries().assign(libraries.begin(), libraries.end());
}

void NotifyLibraries(std::int32_t code) {
  const auto argument = code == LibraryNotification::ProgramStarts ? reinterpret_cast<std::intptr_t>(&NotifyRuntime) : 0;
  for (const LibraryDescriptor* library : Libraries()) {
    if (library != nullptr && library->notify != nullptr) Guarded([&] { library->notify(code, argument, 0); });
  }
}

// Gives 0 for other codes and for a unit that is not found.
std::intptr_t NotifyRuntime(std::int32_t code, std::intptr_t argument1, std::intptr_t argument2) {
  if (code != RuntimeNotification::FindUnitObject) return 0;
  Unit* unit = FindUnit(static_cast<WindowId>(argument1), static_cast<UnitId>(argument2));
  return unit == nullptr ? 0 : reinterpret_cast<std::intptr_t>(unit->windowObject());
}

}  // namespace runtime

void CallLibraryCommand(std::int32_t library, std::int32_t command, ArgumentRecord* result, std::int32_t count,
                        ArgumentRecord* arguments) {
  const auto& libraries = runtime::Libraries();
  // Numbers start at 1, so library 1 is element 0; 0, negative or too large a number becomes null,
  // which Call turns down.
  const bool known = library >= 1 && static_cast<std::size_t>(library) <= libraries.size();
  runtime::Call(known ? libraries[library - 1] : nullptr, command, result, count, arguments);
}

// Goes straight to the core descriptor, so it does not depend on the installed table.
void CallCoreCommand(CoreCommand command, ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  runtime::Call(CoreLibrary(), static_cast<std::int32_t>(command), result, count, arguments);
}
