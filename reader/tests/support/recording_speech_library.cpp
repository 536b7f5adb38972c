/*
 * Puts a recording layer in front of the speech library through a copied descriptor with its own
 * command table. Each entry adds its command number and arguments to one list for the process,
 * then calls the real command at the same index. The list grows until it is cleared, so calls of
 * earlier runs stay in it unless ClearSpeechCalls comes between.
 */
#include "reader/tests/support/recording_speech_library.h"

#include <array>
#include <utility>

#include "speech/speech_library.h"

namespace reader_testing {
namespace {

constexpr std::int32_t CommandCount = 9;

std::vector<SpeechCall>& Calls() {
  static std::vector<SpeechCall> calls;
  return calls;
}

void Record(std::int32_t command, std::int32_t count, const ArgumentRecord* arguments) {
  SpeechCall call{command, {}};
  for (std::int32_t i = 0; i < count; ++i) {
    RecordedArgument argument{arguments[i], std::nullopt};
    // The record holds only the address of a text, so the bytes are copied now, while the call
    // keeps them valid.
    if (arguments[i].dataType == DataType::Text && RecordAddress(arguments[i]) != nullptr) {
      argument.text = static_cast<const char*>(RecordAddress(arguments[i]));
    }
    call.arguments.push_back(std::move(argument));
  }
  Calls().push_back(std::move(call));
}

// A command is not told its own number, so there is one function for each: entry 3 is
// RecordedCommand<3>, which records 3 and forwards to commands[3].
template <std::int32_t Command>
void RecordedCommand(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  Record(Command, count, arguments);
  SpeechLibrary()->commands[Command](result, count, arguments);
}

template <std::size_t... Commands>
constexpr std::array<LibraryCommand, sizeof...(Commands)> RecordedCommands(std::index_sequence<Commands...>) {
  return {&RecordedCommand<static_cast<std::int32_t>(Commands)>...};
}

constexpr auto Commands = RecordedCommands(std::make_index_sequence<CommandCount>{});

}  // namespace

const LibraryDescriptor* RecordingSpeechLibrary() {
  static const LibraryDescriptor descriptor = [] {
    LibraryDescriptor copy = *SpeechLibrary();
    copy.commands = Commands.data();
    copy.commandCount = CommandCount;
    return copy;
  }();
  return &descriptor;
}

const std::vector<SpeechCall>& SpeechCalls() { return Calls(); }

void ClearSpeechCalls() { Calls().clear(); }

std::vector<SpeechCall> SpeechCallsOf(std::int32_t command) {
  std::vector<SpeechCall> calls;
  for (const SpeechCall& call : Calls()) {
    if (call.command == command) calls.push_back(call);
  }
  return calls;
}

}  // namespace reader_testing
