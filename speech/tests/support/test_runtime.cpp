/*
 * Connects the library to test units through one process-wide table. A TestUnit enters itself
 * under its pair of ids, HandOverTestRuntime gives the library the address of Entry, and Entry
 * then answers with the address of the unit's object. Speech events come back as messages to the
 * unit's window, which PumpUntil lets arrive.
 */
#include "speech/tests/support/test_runtime.h"

#include <algorithm>
#include <map>
#include <utility>

#include "speech/speech_library.h"

namespace speech_test {

constexpr UINT SpeechEventMessage = 0x8075;

struct UnitTable {
  static std::map<std::pair<std::uint32_t, std::uint32_t>, TestUnit*>& Units() {
    static std::map<std::pair<std::uint32_t, std::uint32_t>, TestUnit*> units;
    return units;
  }
  static int& Lookups() {
    static int lookups = 0;
    return lookups;
  }
  static std::intptr_t Entry(std::int32_t code, std::intptr_t argument1, std::intptr_t argument2) {
    if (code != RuntimeNotification::FindUnitObject) return 0;
    ++Lookups();
    const auto found = Units().find({static_cast<std::uint32_t>(argument1), static_cast<std::uint32_t>(argument2)});
    return found == Units().end() ? 0 : reinterpret_cast<std::intptr_t>(&found->second->object_);
  }
};

ArgumentRecord Int(std::int32_t value) { return {static_cast<std::uint32_t>(value), 0, DataType::Int}; }
ArgumentRecord Text(const char* text) { return AddressRecord(text, DataType::Text); }
ArgumentRecord Unit(std::uint32_t windowId, std::uint32_t unitId) { return {windowId, unitId, LabelType}; }

ArgumentRecord Call(Command command, const SpeechObject& object, const std::vector<ArgumentRecord>& rest) {
  std::vector<ArgumentRecord> arguments{object.Record()};
  arguments.insert(arguments.end(), rest.begin(), rest.end());
  ArgumentRecord result{};
  SpeechLibrary()->commands[command](&result, static_cast<std::int32_t>(arguments.size()), arguments.data());
  return result;
}

TestUnit::TestUnit(std::uint32_t windowId, std::uint32_t unitId) : windowId_(windowId), unitId_(unitId) {
  object_.window = CreateMessageWindow([this](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message != SpeechEventMessage) return 0;
    events_.push_back(wParam);
    if (onEvent) onEvent(wParam);
    return 0;
  });
  // Ids must be unique among live units: a second unit with the same pair takes over the entry.
  UnitTable::Units()[{windowId_, unitId_}] = this;
}

TestUnit::~TestUnit() {
  // Out of the table first, so a lookup during the window's destruction no longer finds the unit.
  UnitTable::Units().erase({windowId_, unitId_});
  DestroyWindowOnly();
}

void TestUnit::DestroyWindowOnly() {
  // The handle is cleared before the window goes, and a second call, as from the destructor, does
  // nothing.
  if (object_.window) DestroyWindow(std::exchange(object_.window, nullptr));
}

void HandOverTestRuntime() {
  UnitTable::Lookups() = 0;
  SpeechLibrary()->notify(LibraryNotification::ProgramStarts, reinterpret_cast<std::intptr_t>(&UnitTable::Entry), 0);
}

int FindUnitObjectCalls() { return UnitTable::Lookups(); }

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left <= std::chrono::milliseconds::zero()) return false;
    // Waits in slices of at most 50 ms, so that a condition which changes without a message is
    // still noticed; 120 ms left gives waits of up to 50, 50 and 20.
    messages::WaitAndPump(std::min(left, std::chrono::milliseconds(50)));
  }
  return true;
}

}  // namespace speech_test
