#pragma once
// Choosing one of the installed voices: by exact description, or without a name the first voice whose
// description names Chinese, in English or in Chinese. Each call enumerates the voices afresh.
#include <cstdint>

#include "platform/com/com_ptr.h"
#include "platform/sapi/sapi.h"

// 1 when a voice matched and the voice accepted it, else 0. Only the first matching voice is tried.
int ChooseVoice(const ComPtr<ISpVoice>& voice, const char* name);

// Opens a token category; on success the caller owns *category.
HRESULT GetTokenCategory(const WCHAR* categoryId, ISpObjectTokenCategory** category, BOOL createIfMissing);

// The token's description in the language, else its key's default value. *description is COM task
// memory that the caller frees.
HRESULT GetVoiceDescription(ISpObjectToken* token, LANGID language, WCHAR** description);

// Upper-case hexadecimal without leading zeros; the buffer takes at least 9 units.
void LangIdToHexText(WCHAR* buffer, std::uint32_t value);
