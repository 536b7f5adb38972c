// Opening a text file into the text area, saving the text area as a text file, and closing the file
// that the last open command opened. The open file stays open and is never read or written again.
#include "reader/calls.h"
#include "reader/forms/ids.h"
#include "reader/handlers.h"
#include "reader/records.h"
#include "reader/shared_dialog.h"

namespace {

void WriteTextArea(const char* text) {
  WriteAddress(ids::MainWindowId, ids::TextBoxUnit, EditBoxProperty::Content, OrEmptyText(text));
}

}  // namespace

void OnOpenFileMenuClicked() {
  WriteNumber(ids::MainWindowId, ids::CommonDialogUnit, CommonDialogProperty::Type, dialog_type::OpenFile);
  if (!SharedDialogConfirmed()) return;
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
  WriteNumber(ids::MainWindowId, ids::CommonDialogUnit, CommonDialogProperty::Type, dialog_type::SaveFile);
  WriteAddress(ids::MainWindowId, ids::CommonDialogUnit, CommonDialogProperty::Filter, texts::TextFileFilter);
  if (!SharedDialogConfirmed()) return;
  char* name = ChosenPathWith(texts::TextFileExtension);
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
