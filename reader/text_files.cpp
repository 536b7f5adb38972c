// Opening a text file into the text area, saving the text area as a text file, and closing the file
// that the last open command opened. The open file stays open and is never read or written again.
#include "reader/calls.h"
#include "reader/forms/ids.h"
#include "reader/handlers.h"
#include "reader/joined_text.h"
#include "reader/main_window.h"
#include "reader/records.h"

namespace {

constexpr std::int32_t OpenFileDialog = 0;
constexpr std::int32_t SaveFileDialog = 1;

bool ShowFileDialog() {
  const bool confirmed = CallCore(CoreCommand::OpenCommonDialog, records::SharedDialog()).valueLow != 0;
  return confirmed && MainWindowIsLoaded();
}

char* ReadChosenPath() { return ReadText(ids::MainWindowId, ids::CommonDialogUnit, CommonDialogProperty::FileName); }

void WriteTextArea(const char* text) {
  WriteAddress(ids::MainWindowId, ids::TextBoxUnit, EditBoxProperty::Content, OrEmptyText(text));
}

}  // namespace

void OnOpenFileMenuClicked() {
  WriteNumber(ids::MainWindowId, ids::CommonDialogUnit, CommonDialogProperty::Type, OpenFileDialog);
  if (!ShowFileDialog()) return;
  char* path = ReadChosenPath();
  const ArgumentRecord opened =
      CallCore(CoreCommand::OpenFile, records::Text(OrEmptyText(path)), records::Omitted(), records::Omitted());
  FreeMemory(path);
  OpenFileNumber = static_cast<std::int32_t>(opened.valueLow);
  char* text = ResultText(CallCore(CoreCommand::ReadText, records::Int(OpenFileNumber), records::Omitted()));
  WriteTextArea(text);
  FreeMemory(text);
}

void OnOpenPopupClicked() { OnOpenFileMenuClicked(); }

void OnSaveFileMenuClicked() {
  WriteNumber(ids::MainWindowId, ids::CommonDialogUnit, CommonDialogProperty::Type, SaveFileDialog);
  WriteAddress(ids::MainWindowId, ids::CommonDialogUnit, CommonDialogProperty::Filter, texts::TextFileFilter);
  if (!ShowFileDialog()) return;
  char* path = ReadChosenPath();
  char* name = JoinedText(OrEmptyText(path), texts::TextFileExtension);
  FreeMemory(path);
  char* content = ReadText(ids::MainWindowId, ids::TextBoxUnit, EditBoxProperty::Content);
  auto* bytes = static_cast<ByteSetHeader*>(RecordAddress(CallCore(CoreCommand::ToBytes, records::Text(OrEmptyText(content)))));
  FreeMemory(content);
  CallCore(CoreCommand::WriteToFile, records::Text(name),
           records::ByteSet(bytes != nullptr ? bytes : texts::EmptyByteSet()));
  FreeMemory(name);
  FreeMemory(bytes);
}

void OnSavePopupClicked() { OnSaveFileMenuClicked(); }

void OnCloseFileMenuClicked() {
  WriteTextArea(texts::EmptyText);
  CallCore(CoreCommand::CloseFile, records::Int(OpenFileNumber));
}

void OnClearButtonClicked() { OnCloseFileMenuClicked(); }
