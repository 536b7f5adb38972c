#pragma once
// The reader's window definitions as data: MainWindow, SplashWindow and ColorWindow, with every unit,
// menu item, design value and event binding. Captions and names are GBK bytes. The definitions hold
// no code; the handlers they bind are declared in reader/handlers.h.
#include <span>

#include "platform/runtime/runtime.h"

// MainWindow first, then SplashWindow and ColorWindow.
std::span<const WindowDefinition> ProgramWindows();
