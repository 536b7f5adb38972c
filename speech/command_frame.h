#pragma once
// How a command reads its frame: the result record, the argument count and the arguments, the speech
// object first. Addresses in records are 64 bits wide: value low holds the low half, value high the high.
#include <cstdint>

#include "platform/library/library.h"
#include "speech/voice_record.h"

constexpr std::int32_t ObjectArgument = 0;

// The runtime always passes a command's full argument list; a shorter list is refused rather than read
// past its end.
bool HasArguments(std::int32_t count, const ArgumentRecord* arguments, std::int32_t required);

// Word 0 of the speech object in argument 0; null also when argument 0 names no object.
VoiceRecord* GetVoiceRecord(const ArgumentRecord* arguments);
void SetVoiceRecord(const ArgumentRecord* arguments, VoiceRecord* record);

std::int32_t IntArgument(const ArgumentRecord& argument);
const char* TextArgument(const ArgumentRecord& argument);   // null is the empty text

// Writes 1 or 0 into value low alone; value high and the data type stay as the runtime zeroed them.
void WriteResult(ArgumentRecord* result, bool succeeded);
