#pragma once
// The speech library as the program loads it, with every command call recorded on its way to the real
// command: the tests see what the reader sent to the speech engine, and the engine still speaks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/library/library.h"

namespace reader_testing {

struct RecordedArgument {
  ArgumentRecord record;
  std::optional<std::string> text;   // a copy of a text argument's bytes; empty for null or other types
};

struct SpeechCall {
  std::int32_t command;
  std::vector<RecordedArgument> arguments;
};

// A descriptor like SpeechLibrary()'s whose commands record before they run.
const LibraryDescriptor* RecordingSpeechLibrary();

// The calls since the last Clear, in order.
const std::vector<SpeechCall>& SpeechCalls();
void ClearSpeechCalls();
// The calls of one command, in order.
std::vector<SpeechCall> SpeechCallsOf(std::int32_t command);

}  // namespace reader_testing
