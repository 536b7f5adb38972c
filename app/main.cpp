// The process entry: the program's support libraries in order, the speech platform, then the
// runtime's application object, which runs the reader's start routine and the clean-up.
#include "platform/runtime/program_icon.h"
#include "platform/runtime/runtime.h"
#include "platform/sapi/sapi.h"
#include "reader/assets/pictures.h"
#include "reader/forms/forms.h"
#include "reader/handlers.h"
#include "reader/program_libraries.h"
#include "speech/speech_library.h"

int main(int argc, char** argv) {
  const ProgramLibraryTable libraries = ProgramLibraries(SpeechLibrary());
  sapi::RegisterSpeechPlatform();
  // The application object keeps the definition for the whole run.
  const ProgramDefinition program{ProgramWindows(), libraries};
  Application application(argc, argv, program);
  // The notification-area icon's picture is also the program's own icon.
  SetProgramIcon(pictures::FileBytes(pictures::TrayIcon()));
  return application.Run(StartReader);
}
