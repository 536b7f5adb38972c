#pragma once
// The nine commands, each with the runtime's command frame. The table in speech_library.cpp gives their
// numbers.
#include <cstdint>

#include "platform/library/library.h"

// Where each command finds its arguments; the speech object is argument 0 of every command
// (ObjectArgument, command_frame.h).
struct SpeakTextArguments {
  static constexpr std::int32_t Mode = 1;
  static constexpr std::int32_t Text = 2;
  static constexpr std::int32_t Wait = 3;       // may be left out
  static constexpr std::int32_t Receiver = 4;   // may be left out
};
struct SpeakToFileArguments {
  static constexpr std::int32_t Mode = 1;
  static constexpr std::int32_t Text = 2;
  static constexpr std::int32_t FileName = 3;
};
// SetSpeechRate and SetSpeechVolume.
struct SetValueArguments {
  static constexpr std::int32_t Value = 1;
};
struct SelectVoiceArguments {
  static constexpr std::int32_t Keyword = 1;
};

void SpeakText(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void SetSpeechRate(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void SpeakToFile(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void PauseSpeech(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void SelectVoice(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void ResumeSpeech(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void SetSpeechVolume(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void CreateVoice(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void DestroyVoice(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
