// Reading aloud, pause and resume, volume and rate: each handler sends one speech command.
#include "reader/arithmetic.h"
#include "reader/calls.h"
#include "reader/forms/ids.h"
#include "reader/handlers.h"
#include "reader/records.h"

namespace {
// The rate sent is the slider's position less this offset: position 1 gives -9, 10 gives 0 and 20
// gives 10.
constexpr double RateOffset = 10.0;
// Equal to RateOffset, so the rate that goes out for this position is 0.
constexpr std::int32_t DefaultRatePosition = 10;
}  // namespace

void OnSpeakButtonClicked() {
  // The handler owns this text and frees it only after the call, because the record passed to
  // CallSpeech is built from the same pointer. An empty text box still sends a command, with the
  // empty text.
  char* content = ReadText(ids::MainWindowId, ids::TextBoxUnit, EditBoxProperty::Content);
  CallSpeech(speech_command::SpeakText, records::SpeechObject(), records::Int(SpeakModeText),
             records::Text(OrEmptyText(content)), records::Omitted(), records::Omitted());
  FreeMemory(content);
}

void OnPauseButtonClicked() { CallSpeech(speech_command::PauseSpeech, records::SpeechObject()); }

void OnResumeButtonClicked() { CallSpeech(speech_command::ResumeSpeech, records::SpeechObject()); }

void OnVolumeSliderChanged() {
  const std::int32_t volume = ReadNumber(ids::MainWindowId, ids::VolumeSliderUnit, SliderBarProperty::Position);
  CallSpeech(speech_command::SetSpeechVolume, records::SpeechObject(), records::Int(volume));
}

void OnRateSliderChanged() {
  const std::int32_t position = ReadNumber(ids::MainWindowId, ids::RateSliderUnit, SliderBarProperty::Position);
  CallSpeech(speech_command::SetSpeechRate, records::SpeechObject(),
             records::Int(AddTruncated(position, -RateOffset)));
}

// Writing the position raises no PositionChanged, so the rate is sent here.
void OnDefaultRateMenuClicked() {
  WriteNumber(ids::MainWindowId, ids::RateSliderUnit, SliderBarProperty::Position, DefaultRatePosition);
  // Reads the position back from the slider, so the write above has to come first.
  OnRateSliderChanged();
}
