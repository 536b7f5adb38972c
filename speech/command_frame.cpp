/*
 * Turns a command's raw argument records into typed values and writes its answer of 1 or 0. The
 * object accessors read argument 0 without checking the list, so HasArguments has to pass before
 * they are called.
 */
#include "speech/command_frame.h"

namespace {
TextToSpeech* SpeechObject(const ArgumentRecord* arguments) {
  return static_cast<TextToSpeech*>(RecordAddress(arguments[ObjectArgument]));
}
}  // namespace

bool HasArguments(std::int32_t count, const ArgumentRecord* arguments, std::int32_t required) {
  return arguments && count >= required;
}

VoiceRecord* GetVoiceRecord(const ArgumentRecord* arguments) {
  const TextToSpeech* object = SpeechObject(arguments);
  return object ? object->record : nullptr;
}

// When argument 0 names no object the record is not stored, and the caller gets no sign of it.
void SetVoiceRecord(const ArgumentRecord* arguments, VoiceRecord* record) {
  if (TextToSpeech* object = SpeechObject(arguments)) object->record = record;
}

std::int32_t IntArgument(const ArgumentRecord& argument) { return static_cast<std::int32_t>(argument.valueLow); }

const char* TextArgument(const ArgumentRecord& argument) { return static_cast<const char*>(RecordAddress(argument)); }

void WriteResult(ArgumentRecord* result, bool succeeded) {
  if (result) result->valueLow = succeeded ? 1 : 0;
}
