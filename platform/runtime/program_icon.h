#pragma once
// The program's own icon, which every window without an icon of its own shows (in its title bar and
// the task bar). The process entry sets it once the application object exists.
#include <string_view>

// An icon file's bytes; undecodable bytes leave the windows with the window system's default icon.
void SetProgramIcon(std::string_view iconFile);
