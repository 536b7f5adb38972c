// The main window's layout: the text area fills the window, the bottom row and the sliders follow it,
// and a window below 625 x 400 grows by 2 x 2 pixels per run, disabled, until it is large enough.
// Every value is read afresh where it is used, since a size write runs this handler again inside it.
#include "reader/arithmetic.h"
#include "reader/calls.h"
#include "reader/forms/ids.h"
#include "reader/handlers.h"

namespace {

constexpr std::int32_t MinimumWidth = 625;
constexpr std::int32_t MinimumHeight = 400;
constexpr double GrowthStep = 2.0;

std::int32_t Read(UnitId unit, std::int32_t property) { return ReadNumber(ids::MainWindowId, unit, property); }
void Write(UnitId unit, std::int32_t property, std::int32_t value) {
  WriteNumber(ids::MainWindowId, unit, property, value);
}

std::int32_t TextBoxHeight() { return Read(ids::TextBoxUnit, CommonProperty::Height); }

}  // namespace

void OnMainWindowResized() {
  using namespace CommonProperty;
  Write(ids::TextBoxUnit, Width, AddTruncated(Read(ids::MainWindowUnit, Width), -12.0));
  Write(ids::TextBoxUnit, Height, AddTruncated(Read(ids::MainWindowUnit, Height), -150.0));
  Write(ids::PauseButtonUnit, Left, 6);
  Write(ids::PauseButtonUnit, Top, AddTruncated(TextBoxHeight(), 50.0));
  Write(ids::SpeakButtonUnit, Top, AddTruncated(TextBoxHeight(), 50.0));
  Write(ids::SpeakButtonUnit, Left, 76);
  Write(ids::ResumeButtonUnit, Top, AddTruncated(TextBoxHeight(), 50.0));
  Write(ids::ResumeButtonUnit, Left, 146);
  Write(ids::VolumeSliderUnit, Left, AddTruncated(Read(ids::TextBoxUnit, Width), -250.0));
  Write(ids::VolumeSliderUnit, Top, AddTruncated(TextBoxHeight(), 50.0));
  Write(ids::VolumeLabelUnit, Left, AddTruncated(Read(ids::VolumeSliderUnit, Left), -35.0));
  Write(ids::VolumeLabelUnit, Top, AddTruncated(TextBoxHeight(), 50.0));
  Write(ids::RateLabelUnit, Left, Read(ids::VolumeLabelUnit, Left));
  Write(ids::RateSliderUnit, Left, Read(ids::VolumeSliderUnit, Left));
  Write(ids::ClearButtonUnit, Left, 216);
  Write(ids::ClearButtonUnit, Top, AddTruncated(TextBoxHeight(), 50.0));

  const bool tooSmall =
      Read(ids::MainWindowUnit, Width) < MinimumWidth || Read(ids::MainWindowUnit, Height) < MinimumHeight;
  if (!tooSmall) {
    Write(ids::MainWindowUnit, Disable, 0);
    return;
  }
  Write(ids::MainWindowUnit, Disable, 1);
  Write(ids::MainWindowUnit, Width, AddTruncated(Read(ids::MainWindowUnit, Width), GrowthStep));
  Write(ids::MainWindowUnit, Height, AddTruncated(Read(ids::MainWindowUnit, Height), GrowthStep));
}
