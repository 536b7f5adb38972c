// The start routine, the speech object's life and the rest of the start-up after the splash.
#include <cstring>

#include "reader/calls.h"
#include "reader/date_time_text.h"
#include "reader/forms/ids.h"
#include "reader/handlers.h"
#include "reader/joined_text.h"
#include "reader/records.h"

namespace {

constexpr std::int32_t SpeechObjectSize = 8;
constexpr std::int32_t ClockInterval = 1000;
constexpr std::int32_t OliveGreenScheme = 2;

}  // namespace

int StartReader() {
  InitializeRuntime();
  // The speech object has to exist before the main window loads, because OnMainWindowCreated
  // selects the voice and speaks the greeting through it.
  CreateSpeechObject();
  // Registered only once there is an object to release; StartReader itself never releases it.
  SetExitCallback(ReleaseSpeechObject);
  LoadStartWindow(ids::MainWindowId);
  RunMessageLoop();
  return 0;
}

void CreateSpeechObject() {
  ReaderSpeechObject = AllocateMemory(SpeechObjectSize);
  // CreateVoice is handed the object with all its bytes zero.
  std::memset(ReaderSpeechObject, 0, SpeechObjectSize);
  CallSpeech(speech_command::CreateVoice, records::SpeechObject());
}

void ReleaseSpeechObject() {
  // DestroyVoice still works on the object, so its memory is freed only afterwards.
  CallSpeech(speech_command::DestroyVoice, records::SpeechObject());
  FreeMemory(ReaderSpeechObject);
}

void OnMainWindowCreated() {
  CallCore(CoreCommand::LoadWindow, records::Window(ids::SplashWindowId, ids::SplashWindowUnit), records::Omitted(),
           records::Bool(true));
  WriteNumber(ids::MainWindowId, ids::ClockTimerUnit, TimerProperty::Interval, ClockInterval);
  CallLibrary(library::VisualStyle, visual_style_command::ApplyVisualStyle, records::Int(OliveGreenScheme));
  CallCore(CoreCommand::SetTrayIcon, records::Window(ids::MainWindowId, ids::MainWindowUnit),
           records::ByteSet(texts::TrayIconImage()), records::Text(texts::TrayTip));
  // The voice is selected before the first SpeakText, so that the greeting is already spoken with
  // it.
  CallSpeech(speech_command::SelectVoice, records::SpeechObject(), records::Text(texts::VoiceName));
  char* dateTime = CurrentDateTimeText();
  char* greeting = JoinedText(texts::GreetingPrefix, OrEmptyText(dateTime));
  // The greeting is a text of its own by now, so the date and time can go. The greeting has to
  // stay until the speech call below has returned.
  FreeMemory(dateTime);
  CallSpeech(speech_command::SpeakText, records::SpeechObject(), records::Int(SpeakModeText),
             records::Text(greeting), records::Omitted(), records::Omitted());
  FreeMemory(greeting);
}
