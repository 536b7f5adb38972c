#pragma once
// Loading windows from their definitions, closing them, and the message loops.
#include "platform/runtime/runtime.h"

class QWidget;

namespace runtime {

class WindowUnit;

// Loads the window hidden, centres it when its Placement is 1, raises Created, Moved and Resized, then
// shows it; modal, it blocks the program's other windows and returns only once the window is gone.
// False when the window has no definition. A window already loaded is brought forward instead.
bool LoadWindowById(WindowId window, bool modal);
// Destroys the window now: it leaves the loaded windows, the windows its modal load blocked take input
// again, its nested loop ends, and when it was the last one while the main loop runs, the quit message
// is posted.
void CloseLoadedWindow(WindowUnit& window);
// Posts a close request, which raises MayClose and closes the window once the running handler returned.
void PostCloseRequest(WindowUnit& window);
// Deletes the widget of a window that went once no handler is running: a handler waiting in a nested
// loop may sit on the widget's own event (a click, a menu choice), which must not be deleted under it.
void DeleteWhenHandlersHaveReturned(QWidget* widget);
void DeleteRetiredWidgets();
// The runtime's hidden window, which receives the posted close requests.
HWND CreateRuntimeWindow();

}  // namespace runtime
