#pragma once
// The one way back into the runtime: the notification entry that the runtime hands over with code 1.
#include <cstdint>

#include "platform/library/library.h"

std::int32_t SpeechLibraryNotify(std::int32_t code, std::intptr_t argument1, std::intptr_t argument2);

// Calls the runtime's entry; 0 before the runtime has handed one over.
std::intptr_t InvokeNotifyRuntime(std::int32_t code, std::intptr_t argument1, std::intptr_t argument2);
