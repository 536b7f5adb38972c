#include <cstdint>

#include "platform/win/code_page.h"
#include "speech/command_frame.h"
#include "speech/owned_memory.h"
#include "speech/speak_mode.h"
#include "speech/speech_commands.h"
#include "speech/stream_binding.h"

namespace {
// A file name of up to 259 characters and its terminator.
constexpr int FileNameUnits = 260;
}  // namespace

void SpeakToFile(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  WriteResult(result, false);
  using Argument = SpeakToFileArguments;
  if (!HasArguments(count, arguments, Argument::FileName + 1)) return;
  const VoiceRecord* record = GetVoiceRecord(arguments);
  if (!IsVoiceCreated(record)) return;
  const std::optional<SpeakMode> mode = ToSpeakMode(IntArgument(arguments[Argument::Mode]));
  const char* text = TextArgument(arguments[Argument::Text]);
  const char* fileName = TextArgument(arguments[Argument::FileName]);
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

  WCHAR wideFileName[FileNameUnits];
  if (!fileName || MultiByteToWideChar(CP_ACP, 0, fileName, -1, wideFileName, FileNameUnits) == 0) return;

  if (Failed(BindStreamToFile(wideFileName, SPFM_CREATE_ALWAYS, fileStream.Put(), &formatId, waveFormat.get(),
                              SPFEI_ALL_EVENTS)))
    return;

  voice->SetOutput(fileStream.Get(), TRUE);
  // Whatever the voice makes of the text, the file exists and is complete.
  const bool spoken = Speak(*voice.Get(), *mode, text, false).has_value();
  voice->SetOutput(previousOutput.Get(), TRUE);
  // The voice has let go of the stream, so the holder's release closes and completes the file.
  WriteResult(result, spoken);
}
