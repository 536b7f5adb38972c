#include "reader/forms/forms.h"

#include "reader/forms/windows.h"

std::span<const WindowDefinition> ProgramWindows() {
  // Built on first use, so that it never depends on the order of static initialisation.
  static const WindowDefinition windows[] = {MainWindowDefinition(), SplashWindowDefinition(),
                                             ColorWindowDefinition()};
  return windows;
}
