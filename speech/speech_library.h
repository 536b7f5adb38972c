#pragma once
// The speech library as the runtime loads it: one data type, the speech object TextToSpeech, and nine
// commands that drive one voice of the speech platform for each speech object. Commands report 1 or 0
// in value low of their result record and never show a message; the library reaches back into the
// runtime only through the notification entry that the runtime hands it with code 1.
#include "platform/library/library.h"

const LibraryDescriptor* SpeechLibrary();
