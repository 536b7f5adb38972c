#pragma once
// The nine commands, each with the runtime's command frame. The table in speech_library.cpp gives their
// numbers.
#include <cstdint>

#include "platform/library/library.h"

void SpeakText(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void SetSpeechRate(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void SpeakToFile(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void PauseSpeech(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void SelectVoice(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void ResumeSpeech(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void SetSpeechVolume(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void CreateVoice(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void DestroyVoice(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
