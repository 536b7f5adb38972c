#pragma once
// Two texts joined into one new zero-terminated block from the runtime's heap, for the caller to free.
char* JoinedText(const char* first, const char* second);
