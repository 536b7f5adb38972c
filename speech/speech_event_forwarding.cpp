#include "speech/speech_event_forwarding.h"

#include <cstdint>

#include "platform/library/library.h"
#include "platform/sapi/sapi.h"
#include "platform/win/messages.h"
#include "speech/runtime_link.h"
#include "speech/voice_record.h"

namespace {
// Asked again for every event: the unit or its window may have gone since the last one.
HWND ReceiverWindow(const VoiceRecord& record) {
  if (!record.receiver) return nullptr;
  const auto* unit = reinterpret_cast<const UnitWindowObject*>(InvokeNotifyRuntime(
      RuntimeNotification::FindUnitObject, record.receiver->windowId, record.receiver->unitId));
  return unit ? unit->window : nullptr;
}

// A receiver's handler runs inside SendMessageA and may destroy the voice.
bool StillHasVoice(const VoiceRecord* record) { return IsLiveVoiceRecord(record) && IsVoiceCreated(record); }
}  // namespace

void OnVoiceNotify(WPARAM wParam, LPARAM) {
  const auto* record = reinterpret_cast<const VoiceRecord*>(wParam);
  while (StillHasVoice(record)) {
    const HWND window = ReceiverWindow(*record);
    if (!window) return;
    SPEVENT event{};
    if ((*record->voice)->GetEvents(1, &event, nullptr) != S_OK) return;
    const auto eventId = static_cast<std::int32_t>(static_cast<std::int16_t>(event.eEventId));
    SendMessageA(window, SpeechEventMessage, static_cast<std::uint32_t>(eventId), 0);
  }
}
