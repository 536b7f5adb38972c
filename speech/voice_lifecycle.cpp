#include <memory>
#include <new>
#include <utility>

#include "platform/com/com_runtime.h"
#include "speech/command_frame.h"
#include "speech/platform_objects.h"
#include "speech/speech_commands.h"
#include "speech/speech_event_forwarding.h"
#include "speech/voice_choice.h"

namespace {
// Only the start and the end of each input stream are raised and queued.
constexpr ULONGLONG SpeechEventInterest =
    SpeventBit(SPEI_START_INPUT_STREAM) | SpeventBit(SPEI_END_INPUT_STREAM) | SPFEI_FLAGCHECK;
static_assert(SpeechEventInterest == 0x0000000240000006);
}  // namespace

void CreateVoice(ArgumentRecord*, std::int32_t count, ArgumentRecord* arguments) {
  if (!HasArguments(count, arguments, ObjectArgument + 1) || !RecordAddress(arguments[ObjectArgument]) ||
      GetVoiceRecord(arguments))
    return;
  VoiceRecord* record = NewVoiceRecord();
  SetVoiceRecord(arguments, record);
  if (!record) return;

  CoInitialize(nullptr);
  // Owned here until the voice is in it, so that nothing is lost should the creation throw.
  std::unique_ptr<ComPtr<ISpVoice>> cell(new (std::nothrow) ComPtr<ISpVoice>);
  if (!cell || Failed(CreatePlatformObject(CLSID_SpVoice, IID_ISpVoice, cell->PutVoid())) ||
      !*cell) {
    DeleteVoiceRecord(record);
    SetVoiceRecord(arguments, nullptr);
    // A failed attempt leaves the thread's COM initialisations as it found them.
    CoUninitialize();
    return;
  }
  record->voice = cell.release();
  record->receiver.reset();

  const ComPtr<ISpVoice>& voice = *record->voice;
  voice->SetInterest(SpeechEventInterest, SpeechEventInterest);
  voice->SetNotifyCallbackFunction(OnVoiceNotify, reinterpret_cast<WPARAM>(record), 0);
  ChooseVoice(voice, nullptr);
}

void DestroyVoice(ArgumentRecord*, std::int32_t count, ArgumentRecord* arguments) {
  if (!HasArguments(count, arguments, ObjectArgument + 1)) return;
  VoiceRecord* record = GetVoiceRecord(arguments);
  if (!record) return;
  if (ComPtr<ISpVoice>* cell = record->voice) {
    // Empty the cell before the release, so nothing reaches the voice through it meanwhile.
    ComPtr<ISpVoice> voice = std::move(*cell);
    voice.Reset();
    delete cell;
    record->voice = nullptr;
  }
  CoUninitialize();
  DeleteVoiceRecord(record);
  SetVoiceRecord(arguments, nullptr);
}

void SelectVoice(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  WriteResult(result, false);
  if (!HasArguments(count, arguments, SelectVoiceArguments::Keyword + 1)) return;
  const VoiceRecord* record = GetVoiceRecord(arguments);
  if (!IsVoiceCreated(record)) return;
  WriteResult(result, ChooseVoice(*record->voice, TextArgument(arguments[SelectVoiceArguments::Keyword])) == 1);
}
