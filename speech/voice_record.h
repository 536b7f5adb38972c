#pragma once
// The speech object that the runtime hands to every command, and the engine's state behind it.
#include <cstdint>
#include <optional>

#include "platform/com/com_ptr.h"
#include "platform/sapi/sapi.h"

// The unit that hears of the start and end of each speak request. It is held by its ids and looked up
// again at every notification, so a unit or window that went away is never used.
struct ReceiverUnit {
  std::uint32_t windowId;
  std::uint32_t unitId;
};

struct VoiceRecord {
  ComPtr<ISpVoice>* voice;   // the voice cell, allocated on its own; null when there is no voice
  std::optional<ReceiverUnit> receiver;
};

// Owned by the caller, allocated zeroed; the engine writes only its one word.
struct TextToSpeech {
  VoiceRecord* record;
};
static_assert(sizeof(TextToSpeech) == 8);

// Records come from here so that a notification can tell whether its record still exists; the voice
// platform hands back the record's address, and a receiver's handler may destroy the voice.
VoiceRecord* NewVoiceRecord();   // null when memory runs out
void DeleteVoiceRecord(VoiceRecord* record);
bool IsLiveVoiceRecord(const VoiceRecord* record);

bool IsVoiceCreated(const VoiceRecord* record);
