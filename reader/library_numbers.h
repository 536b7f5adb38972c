#pragma once
// Where the reader's commands go: the support libraries by their number in the program's table (which
// program_libraries.h builds from these numbers), and the commands of the speech and visual-style
// libraries by their number within their library.
#include <cstdint>

#include "platform/runtime/runtime.h"

namespace library {
constexpr std::int32_t Core = 1;
constexpr std::int32_t Speech = 2;
constexpr std::int32_t InterfacePackTwo = 3;
constexpr std::int32_t VisualStyle = 4;
constexpr std::int32_t InterfacePackOne = 5;
constexpr std::int32_t Count = 5;
}  // namespace library

// The speech library's data type 1: the 8-byte speech object that every speech command names first.
constexpr UnitTypeId SpeechObjectType = 0x20001;

namespace speech_command {
constexpr std::int32_t SpeakText = 0;
constexpr std::int32_t SetSpeechRate = 1;
constexpr std::int32_t SpeakToFile = 2;
constexpr std::int32_t PauseSpeech = 3;
constexpr std::int32_t SelectVoice = 4;
constexpr std::int32_t ResumeSpeech = 5;
constexpr std::int32_t SetSpeechVolume = 6;
constexpr std::int32_t CreateVoice = 7;
constexpr std::int32_t DestroyVoice = 8;
}  // namespace speech_command

namespace visual_style_command {
constexpr std::int32_t ApplyVisualStyle = 0;
}  // namespace visual_style_command

// The speech engine's SpeakMode for plain text.
constexpr std::int32_t SpeakModeText = 0;
