/*
 * Carries out the commands that speak aloud, set rate or volume, and pause or resume. Each writes
 * failure first, then checks the argument count, the voice and any values, and only a successful
 * call on the voice turns the answer into 1. The short commands share the two templates below,
 * while SpeakText has its own path because it may also change the receiver and wait.
 */
#include <cstdint>

#include "speech/command_frame.h"
#include "speech/runtime_link.h"
#include "speech/speak_mode.h"
#include "speech/speech_commands.h"

namespace {
// An optional argument must lie inside the list and have a data type other than 0. With a count of
// 4, index 4 is refused before the record is read.
bool IsGiven(std::int32_t count, const ArgumentRecord* arguments, std::int32_t index) {
  return count > index && arguments[index].dataType != 0;
}

// A unit that does not exist, or whose window is gone, leaves the receiver as it was.
void TakeReceiver(VoiceRecord& record, const ArgumentRecord& unit) {
  if (InvokeNotifyRuntime(RuntimeNotification::FindUnitObject, unit.valueLow, unit.valueHigh))
    record.receiver = ReceiverUnit{unit.valueLow, unit.valueHigh};
}

// One call on the voice, for an object that has one and an argument in range.
template <class Call>
void VoiceCommand(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments, Call call) {
  WriteResult(result, false);
  if (!HasArguments(count, arguments, ObjectArgument + 1)) return;
  const VoiceRecord* record = GetVoiceRecord(arguments);
  if (!IsVoiceCreated(record)) return;
  WriteResult(result, Succeeded(call(*record->voice->Get())));
}

// Tests the range before the voice is touched: with limits -10 and 10, a value of 11 leaves the
// answer at 0. VoiceCommand then checks the object and writes the final answer.
template <class Call>
void RangedVoiceCommand(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments, std::int32_t lowest,
                        std::int32_t highest, Call call) {
  WriteResult(result, false);
  if (!HasArguments(count, arguments, SetValueArguments::Value + 1)) return;
  const std::int32_t value = IntArgument(arguments[SetValueArguments::Value]);
  if (value < lowest || value > highest) return;
  VoiceCommand(result, count, arguments, [&](ISpVoice& voice) { return call(voice, value); });
}
}  // namespace

void SpeakText(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  using Argument = SpeakTextArguments;
  WriteResult(result, false);
  if (!HasArguments(count, arguments, Argument::Text + 1)) return;
  VoiceRecord* record = GetVoiceRecord(arguments);
  if (!IsVoiceCreated(record)) return;
  const std::optional<SpeakMode> mode = ToSpeakMode(IntArgument(arguments[Argument::Mode]));
  if (!mode) return;

  // Before the request is queued, so that its own start already reaches the new receiver.
  if (IsGiven(count, arguments, Argument::Receiver)) TakeReceiver(*record, arguments[Argument::Receiver]);

  // This extra reference keeps the voice alive through the speak call and the wait, even if the
  // record drops its own meanwhile.
  const ComPtr<ISpVoice> voice = *record->voice;
  const std::optional<HRESULT> spoken = Speak(*voice.Get(), *mode, TextArgument(arguments[Argument::Text]), true);

  if (IsGiven(count, arguments, Argument::Wait)) {
    const std::int32_t wait = IntArgument(arguments[Argument::Wait]);
    // A positive wait is a limit in milliseconds, so 500 waits half a second at most; a negative
    // one waits without end. How the wait ended does not change the answer.
    if (wait != 0) voice->WaitUntilDone(wait > 0 ? static_cast<ULONG>(wait) : INFINITE_WAIT);
  }
  WriteResult(result, spoken && Succeeded(*spoken));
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
