#pragma once
// The start and the end of each speak request, forwarded from the voice to the receiver unit.
#include "platform/win/types.h"

// Sent to the receiver unit's window: wParam 1 when a request starts, 2 when it ends; lParam 0.
constexpr UINT SpeechEventMessage = 0x8075;

// The voice's notification callback; wParam is the VoiceRecord. Drains the voice's queued events,
// oldest first, to the receiver; events stay queued while no receiver window is known.
void OnVoiceNotify(WPARAM wParam, LPARAM lParam);
