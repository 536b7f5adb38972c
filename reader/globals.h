#pragma once
// The reader's four globals, all zero when the program starts.
#include <cstdint>

#include "platform/runtime/runtime.h"

// The one speech object (8 bytes from the runtime's heap), made before any window is loaded and freed
// by the exit callback.
extern void* ReaderSpeechObject;
// Splash timer ticks still to come before the splash closes.
extern std::int32_t SplashCountdown;
// The file that the last open command opened (0: none or opening failed); closing keeps the number.
extern std::int32_t OpenFileNumber;
// The colour last picked in the colour window; black until the first pick.
extern Colour ChosenColor;
