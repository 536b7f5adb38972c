/*
 * Gives the globals their single definition, with constant initial values set before any code
 * runs.
 */
#include "reader/globals.h"

void* ReaderSpeechObject = nullptr;
std::int32_t SplashCountdown = 0;
std::int32_t OpenFileNumber = 0;
Colour ChosenColor = 0;
