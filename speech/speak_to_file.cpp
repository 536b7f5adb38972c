#include <cstdint>

#include "platform/win/code_page.h"
#include "speech/command_frame.h"
#include "speech/owned_memory.h"
#include "speech/speak_mode.h"
#include "speech/speech_commands.h"
#include "speech/stream_binding.h"
#include "speech/wide_text.h"

namespace {
// A file name of up to 259 characters and its terminator.
constexpr int kFileNameUnits = 260;

bool SpeakSynchronously(ISpVoice& voice, SpeakMode mode, const char* text) {
  if (mode == SpeakMode::None) return true;
  const std::optional<BString> wide = ToWideText(text);
  if (!wide) return false;
  // Whatever the voice makes of the text, the file exists and is complete.
  voice.Speak(wide->get(), SpeakFlags(mode, false), nullptr);
  return true;
}
}  // namespace

void SpeakToFile(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  WriteResult(result, false);
  if (!HasArguments(count, arguments, 4)) return;
  const VoiceRecord* record = GetVoiceRecord(arguments);
  if (!IsVoiceCreated(record)) return;
  const std::optional<SpeakMode> mode = ToSpeakMode(IntArgument(arguments[1]));
  const char* text = TextArgument(arguments[2]);
  const char* fileName = TextArgument(arguments[3]);
  if (!mode) return;

  const ComPtr<ISpVoice> voice = *record->voice;
  // Declared before the previous output so that it goes last: its release closes the file.
  ComPtr<ISpStream> fileStream;
  ComPtr<ISpStreamFormat> previousOutput;
  voice->GetOutputStream(previousOutput.Put());
  if (!previousOutput) return;

  GUID formatId = GUID_NULL;
  WAVEFORMATEX* reportedFormat = nullptr;
  previousOutput->GetFormat(&formatId, &reportedFormat);
  const CoTaskMemory<WAVEFORMATEX> waveFormat(reportedFormat);

  WCHAR wideFileName[kFileNameUnits];
  if (!fileName || MultiByteToWideChar(CP_ACP, 0, fileName, -1, wideFileName, kFileNameUnits) == 0) return;

  if (Failed(BindStreamToFile(wideFileName, SPFM_CREATE_ALWAYS, fileStream.Put(), &formatId, waveFormat.get(),
                              SPFEI_ALL_EVENTS)))
    return;

  voice->SetOutput(fileStream.Get(), TRUE);
  const bool spoken = SpeakSynchronously(*voice.Get(), *mode, text);
  voice->SetOutput(previousOutput.Get(), TRUE);
  // The voice has let go of the stream, so the holder's release closes and completes the file.
  WriteResult(result, spoken);
}
