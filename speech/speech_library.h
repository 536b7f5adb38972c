#pragma once
// The speech library as the runtime loads it: one data type, the speech object TextToSpeech, and nine
// commands that drive one voice of the speech platform for each speech object. Commands report 1 or 0
// in value low of their result record and never show a message; the library reaches back into the
// runtime only through the notification entry that the runtime hands it with code 1.
//
// Not provided: a receiver unit hears only the start and the end of each speak request (SpeechEventMessage,
// speech_event_forwarding.h), never words, sentences or bookmarks. A command that fails says nothing of
// why. SpeakToFile writes the format of the voice's current output, waits until the text is spoken and
// answers 1 whatever the voice made of it. SelectVoice matches a description exactly, or with no name
// takes the first voice that names Chinese; it chooses by no other attribute. CreateVoice and
// DestroyVoice write no result. Markup is read as the speech platform reads it (sapi.h).
#include "platform/library/library.h"

const LibraryDescriptor* SpeechLibrary();
