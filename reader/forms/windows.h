#pragma once
// One definition per window, each in a source file of its own.
#include "platform/runtime/runtime.h"

WindowDefinition MainWindowDefinition();
WindowDefinition SplashWindowDefinition();
WindowDefinition ColorWindowDefinition();
