#pragma once
// The reader's start routine, its exit callback and every event handler that the window definitions
// bind. Handlers run on the user-interface thread, to completion, and return nothing. They reach the
// speech engine only through the runtime's support-library commands, and a handler that resumes from
// a nested loop after MainWindow went touches none of its units.
#include <cstdint>

// Start-up and exit.
int StartReader();
void CreateSpeechObject();
void ReleaseSpeechObject();

// MainWindow.
void OnMainWindowCreated();
void OnMainWindowResized();
void OnMainWindowTrayEvent(std::int32_t kind);
void OnClockTimerTick();
void OnSpeakButtonClicked();
void OnPauseButtonClicked();
void OnResumeButtonClicked();
void OnClearButtonClicked();
void OnVolumeSliderChanged();
void OnRateSliderChanged();
void OnTextBoxContentChanged();
void OnFileMenuButtonClicked();
void OnSaveMenuButtonClicked();
void OnRateMenuButtonClicked();
void OnMusicMenuButtonClicked();
void OnOpenFileMenuClicked();
void OnSaveFileMenuClicked();
void OnCloseFileMenuClicked();
void OnSaveAsMp3MenuClicked();
void OnSaveAsWavMenuClicked();
void OnChooseFontMenuClicked();
void OnBackgroundColorMenuClicked();
void OnOpenPopupClicked();
void OnContactSupportMenuClicked();
void OnSavePopupClicked();
void OnDefaultRateMenuClicked();
void OnOpenProgramMenuClicked();
void OnExitProgramMenuClicked();
void OnSaveAsMusicFileMenuClicked();

// SplashWindow.
void OnSplashWindowCreated();
void OnSplashTimerTick();

// ColorWindow: a left-button press on a colour label (x, y, key state; unused).
void OnDefaultColorLabelPressed(std::int32_t x, std::int32_t y, std::int32_t keys);
void OnColorLabel2Pressed(std::int32_t x, std::int32_t y, std::int32_t keys);
void OnColorLabel3Pressed(std::int32_t x, std::int32_t y, std::int32_t keys);
void OnColorLabel4Pressed(std::int32_t x, std::int32_t y, std::int32_t keys);
void OnColorLabel5Pressed(std::int32_t x, std::int32_t y, std::int32_t keys);
void OnColorLabel6Pressed(std::int32_t x, std::int32_t y, std::int32_t keys);
void OnColorLabel7Pressed(std::int32_t x, std::int32_t y, std::int32_t keys);
void OnColorLabel8Pressed(std::int32_t x, std::int32_t y, std::int32_t keys);
void OnColorLabel9Pressed(std::int32_t x, std::int32_t y, std::int32_t keys);
void OnColorLabel10Pressed(std::int32_t x, std::int32_t y, std::int32_t keys);
void OnColorLabel11Pressed(std::int32_t x, std::int32_t y, std::int32_t keys);
void OnColorLabel12Pressed(std::int32_t x, std::int32_t y, std::int32_t keys);
void OnColorLabel13Pressed(std::int32_t x, std::int32_t y, std::int32_t keys);
void OnColorLabel14Pressed(std::int32_t x, std::int32_t y, std::int32_t keys);
void OnColorLabel15Pressed(std::int32_t x, std::int32_t y, std::int32_t keys);
void OnColorLabel16Pressed(std::int32_t x, std::int32_t y, std::int32_t keys);
