// Saving the text area's speech to a sound file: the file always holds RIFF WAVE data, whatever
// extension the command appends.
#include <cstring>

#include "reader/calls.h"
#include "reader/forms/ids.h"
#include "reader/handlers.h"
#include "reader/records.h"
#include "reader/shared_dialog.h"

namespace {

// Sets up the shared dialog unit for saving and shows it; true once a path is confirmed.
bool ConfirmSavePath(const char* filter, const char* defaultExt) {
  WriteNumber(ids::MainWindowId, ids::CommonDialogUnit, CommonDialogProperty::Type, dialog_type::SaveFile);
  WriteAddress(ids::MainWindowId, ids::CommonDialogUnit, CommonDialogProperty::Filter, filter);
  WriteAddress(ids::MainWindowId, ids::CommonDialogUnit, CommonDialogProperty::DefaultExt, defaultExt);
  return SharedDialogConfirmed();
}

void SpeakTextAreaInto(const char* extension) {
  char* name = ChosenPathWith(extension);
  char* content = ReadText(ids::MainWindowId, ids::TextBoxUnit, EditBoxProperty::Content);
  CallSpeech(speech_command::SpeakToFile, records::SpeechObject(), records::Int(SpeakModeText),
             records::Text(OrEmptyText(content)), records::Text(name));
  FreeMemory(content);
  FreeMemory(name);
}

void SaveSpeech(const char* filter, const char* defaultExt, const char* extension) {
  if (!ConfirmSavePath(filter, defaultExt)) return;
  SpeakTextAreaInto(extension);
}

// The extension follows the filter that the unit holds after the dialog: ".mp3" only for the mp3 entry
// alone, which nothing writes, so in practice ".wav".
const char* MusicFileExtension() {
  char* filter = ReadText(ids::MainWindowId, ids::CommonDialogUnit, CommonDialogProperty::Filter);
  const bool mp3Only = std::strcmp(OrEmptyText(filter), texts::Mp3OnlyFilter) == 0;
  FreeMemory(filter);
  return mp3Only ? texts::Mp3Extension : texts::WavExtension;
}

}  // namespace

void OnSaveAsMp3MenuClicked() { SaveSpeech(texts::Mp3AndWavFilter, texts::Mp3DefaultExt, texts::Mp3Extension); }

void OnSaveAsWavMenuClicked() { SaveSpeech(texts::WavFilter, texts::WavDefaultExt, texts::WavExtension); }

void OnSaveAsMusicFileMenuClicked() {
  if (!ConfirmSavePath(texts::Mp3AndWavFilter, texts::Mp3DefaultExt)) return;
  if (ReadNumber(ids::MainWindowId, ids::CommonDialogUnit, CommonDialogProperty::Type) != dialog_type::SaveFile) return;
  SpeakTextAreaInto(MusicFileExtension());
}
