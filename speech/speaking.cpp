#include <cstdint>

#include "speech/command_frame.h"
#include "speech/runtime_link.h"
#include "speech/speak_mode.h"
#include "speech/speech_commands.h"
#include "speech/wide_text.h"

namespace {
constexpr std::int32_t kModeArgument = 1;
constexpr std::int32_t kTextArgument = 2;
constexpr std::int32_t kWaitArgument = 3;
constexpr std::int32_t kReceiverArgument = 4;

bool IsGiven(std::int32_t count, const ArgumentRecord* arguments, std::int32_t index) {
  return count > index && arguments[index].dataType != 0;
}

// A unit that does not exist, or whose window is gone, leaves the receiver as it was.
void TakeReceiver(VoiceRecord& record, const ArgumentRecord& unit) {
  if (InvokeNotifyRuntime(RuntimeNotification::FindUnitObject, unit.valueLow, unit.valueHigh))
    record.receiver = ReceiverUnit{unit.valueLow, unit.valueHigh};
}

bool Speak(ISpVoice& voice, SpeakMode mode, const char* text) {
  if (mode == SpeakMode::None) return true;
  const std::optional<BString> wide = ToWideText(text);
  if (!wide) return false;
  return Succeeded(voice.Speak(wide->get(), SpeakFlags(mode, true), nullptr));
}

// One call on the voice, for an object that has one and an argument in range.
template <class Call>
void VoiceCommand(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments, Call call) {
  WriteResult(result, false);
  if (!HasArguments(count, arguments, 1)) return;
  const VoiceRecord* record = GetVoiceRecord(arguments);
  if (!IsVoiceCreated(record)) return;
  WriteResult(result, Succeeded(call(*record->voice->Get())));
}

template <class Call>
void RangedVoiceCommand(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments, std::int32_t lowest,
                        std::int32_t highest, Call call) {
  WriteResult(result, false);
  if (!HasArguments(count, arguments, 2)) return;
  const std::int32_t value = IntArgument(arguments[1]);
  if (value < lowest || value > highest) return;
  VoiceCommand(result, count, arguments, [&](ISpVoice& voice) { return call(voice, value); });
}
}  // namespace

void SpeakText(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  WriteResult(result, false);
  if (!HasArguments(count, arguments, kTextArgument + 1)) return;
  VoiceRecord* record = GetVoiceRecord(arguments);
  if (!IsVoiceCreated(record)) return;
  const std::optional<SpeakMode> mode = ToSpeakMode(IntArgument(arguments[kModeArgument]));
  if (!mode) return;

  // Before the request is queued, so that its own start already reaches the new receiver.
  if (IsGiven(count, arguments, kReceiverArgument)) TakeReceiver(*record, arguments[kReceiverArgument]);

  const ComPtr<ISpVoice> voice = *record->voice;
  const bool spoken = Speak(*voice.Get(), *mode, TextArgument(arguments[kTextArgument]));

  if (IsGiven(count, arguments, kWaitArgument)) {
    const std::int32_t wait = IntArgument(arguments[kWaitArgument]);
    if (wait != 0) voice->WaitUntilDone(wait > 0 ? static_cast<ULONG>(wait) : INFINITE_WAIT);
  }
  WriteResult(result, spoken);
}

void SetSpeechRate(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  RangedVoiceCommand(result, count, arguments, -10, 10,
                     [](ISpVoice& voice, std::int32_t rate) { return voice.SetRate(rate); });
}

void SetSpeechVolume(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  RangedVoiceCommand(result, count, arguments, 0, 100, [](ISpVoice& voice, std::int32_t volume) {
    return voice.SetVolume(static_cast<USHORT>(volume));
  });
}

void PauseSpeech(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  VoiceCommand(result, count, arguments, [](ISpVoice& voice) { return voice.Pause(); });
}

void ResumeSpeech(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  VoiceCommand(result, count, arguments, [](ISpVoice& voice) { return voice.Resume(); });
}
