// Empty handlers for linking the definitions while the reader library is not built with them.
#include "reader/handlers.h"

// A body here must keep the exact parameter list that handlers.h declares; with a different list
// it would be an overload, and references to the declared function would stay unresolved at link
// time.
void OnMainWindowCreated() {}
// Without the layout code a size change has no further effect: a 600 x 380 window stays that size
// instead of growing by 2 x 2 per run.
void OnMainWindowResized() {}
// The parameter has no name because nothing reads it, but its type is still part of the signature.
void OnMainWindowTrayEvent(std::int32_t) {}
void OnClockTimerTick() {}
void OnSpeakButtonClicked() {}
void OnPauseButtonClicked() {}
void OnResumeButtonClicked() {}
void OnClearButtonClicked() {}
void OnVolumeSliderChanged() {}
void OnRateSliderChanged() {}
void OnTextBoxContentChanged() {}
void OnFileMenuButtonClicked() {}
void OnSaveMenuButtonClicked() {}
void OnRateMenuButtonClicked() {}
void OnMusicMenuButtonClicked() {}
void OnOpenFileMenuClicked() {}
void OnSaveFileMenuClicked() {}
void OnCloseFileMenuClicked() {}
void OnSaveAsMp3MenuClicked() {}
void OnSaveAsWavMenuClicked() {}
void OnChooseFontMenuClicked() {}
void OnBackgroundColorMenuClicked() {}
void OnOpenPopupClicked() {}
// Compiling help.cpp into the same program would define this function twice.
void OnContactSupportMenuClicked() {}
void OnSavePopupClicked() {}
void OnDefaultRateMenuClicked() {}
void OnOpenProgramMenuClicked() {}
void OnExitProgramMenuClicked() {}
void OnSaveAsMusicFileMenuClicked() {}
void OnSplashWindowCreated() {}
void OnSplashTimerTick() {}
// The sixteen colour labels start here, and the numbered names begin at 2 because this one is the
// first. Position and key state are dropped, so a press leaves ChosenColor unchanged.
void OnDefaultColorLabelPressed(std::int32_t, std::int32_t, std::int32_t) {}
void OnColorLabel2Pressed(std::int32_t, std::int32_t, std::int32_t) {}
void OnColorLabel3Pressed(std::int32_t, std::int32_t, std::int32_t) {}
void OnColorLabel4Pressed(std::int32_t, std::int32_t, std::int32_t) {}
void OnColorLabel5Pressed(std::int32_t, std::int32_t, std::int32_t) {}
void OnColorLabel6Pressed(std::int32_t, std::int32_t, std::int32_t) {}
void OnColorLabel7Pressed(std::int32_t, std::int32_t, std::int32_t) {}
void OnColorLabel8Pressed(std::int32_t, std::int32_t, std::int32_t) {}
void OnColorLabel9Pressed(std::int32_t, std::int32_t, std::int32_t) {}
void OnColorLabel10Pressed(std::int32_t, std::int32_t, std::int32_t) {}
void OnColorLabel11Pressed(std::int32_t, std::int32_t, std::int32_t) {}
void OnColorLabel12Pressed(std::int32_t, std::int32_t, std::int32_t) {}
void OnColorLabel13Pressed(std::int32_t, std::int32_t, std::int32_t) {}
void OnColorLabel14Pressed(std::int32_t, std::int32_t, std::int32_t) {}
void OnColorLabel15Pressed(std::int32_t, std::int32_t, std::int32_t) {}
void OnColorLabel16Pressed(std::int32_t, std::int32_t, std::int32_t) {}
