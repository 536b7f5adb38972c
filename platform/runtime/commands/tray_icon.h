#pragma once
// A window's notification-area icon. It belongs to the window's widget, so it goes when the window is
// destroyed. Its mouse actions raise the window's TrayEvent with the kind: 1 left button released,
// 2 double click, 3 right button released or the context-menu key.
#include <string_view>

namespace runtime {

class WindowUnit;

// Gives the window its icon, or changes the picture and tip of the one it has, and shows it. The
// tip is GBK, cut to its first 62 bytes without splitting a character.
void AttachTrayIcon(WindowUnit& window, std::string_view iconFile, std::string_view tip);

}  // namespace runtime
