#pragma once
// The runtime's side of the speech library, for tests: a notification entry that answers FindUnitObject
// from a table of test units, each a message window that records the speech events it is sent; and
// helpers that call commands through the descriptor with argument records, as the runtime does.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/library/library.h"
#include "platform/win/messages.h"
#include "platform/win/testing/watchdog.h"

namespace speech_test {

enum Command : int { SpeakText = 0, SetSpeechRate, SpeakToFile, PauseSpeech, SelectVoice, ResumeSpeech,
                     SetSpeechVolume, CreateVoice, DestroyVoice };

constexpr std::uint32_t SpeechObjectType = 0x20001;
constexpr std::uint32_t LabelType = 0x10009;

ArgumentRecord Int(std::int32_t value);
ArgumentRecord Text(const char* text);
ArgumentRecord Unit(std::uint32_t windowId, std::uint32_t unitId);
constexpr ArgumentRecord Omitted{};

// The 8-byte speech object, allocated zeroed by its owner.
struct SpeechObject {
  alignas(8) std::uint32_t words[2] = {0, 0};
  ArgumentRecord Record() const { return AddressRecord(words, SpeechObjectType); }
  bool HasVoice() const { return words[0] != 0 || words[1] != 0; }
};

// Runs a command with the speech object first; returns the result record, zeroed before the call.
ArgumentRecord Call(Command command, const SpeechObject& object, const std::vector<ArgumentRecord>& rest = {});

// A unit of a test window. Its window records the wParam of every speech event; a handler may act on
// each event after it is recorded.
class TestUnit {
 public:
  TestUnit(std::uint32_t windowId, std::uint32_t unitId);
  ~TestUnit();
  TestUnit(const TestUnit&) = delete;
  TestUnit& operator=(const TestUnit&) = delete;

  ArgumentRecord Record() const { return Unit(windowId_, unitId_); }
  const std::vector<WPARAM>& events() const { return events_; }
  std::function<void(WPARAM)> onEvent;
  void DestroyWindowOnly();   // the unit stays in the table with a null window

 private:
  friend struct UnitTable;
  std::uint32_t windowId_;
  std::uint32_t unitId_;
  UnitWindowObject object_;
  std::vector<WPARAM> events_;
};

// Hands the test entry to the library (code 1) and starts counting its lookups afresh.
void HandOverTestRuntime();
int FindUnitObjectCalls();

// Pumps the test thread's messages until done() holds; false when the time ran out first.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

using ::Watchdog;

}  // namespace speech_test
