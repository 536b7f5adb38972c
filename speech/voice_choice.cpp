/*
 * Walks the voice tokens in the enumerator's order, reads each description in the user's language
 * and sets the first match on the voice. Running out of tokens and failing to open the category
 * both end in 0.
 */
#include "speech/voice_choice.h"

#include "speech/description_match.h"
#include "speech/owned_memory.h"
#include "speech/platform_objects.h"
#include "speech/user_language.h"

namespace {
constexpr const WCHAR* VoicesCategory = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices";
constexpr const WCHAR* AnyAttributes = u"";

ComPtr<IEnumSpObjectTokens> EnumerateVoices() {
  ComPtr<IEnumSpObjectTokens> tokens;
  ComPtr<ISpObjectTokenCategory> category;
  HRESULT hr = GetTokenCategory(VoicesCategory, category.Put(), FALSE);
  if (Succeeded(hr) && category) hr = category->EnumTokens(AnyAttributes, AnyAttributes, tokens.Put());
  // S_FALSE is no better than a failure here.
  if (hr != S_OK) return {};
  return tokens;
}
}  // namespace

int ChooseVoice(const ComPtr<ISpVoice>& voice, const char* name) {
  const ComPtr<IEnumSpObjectTokens> tokens = EnumerateVoices();
  if (!tokens) return 0;
  for (;;) {
    // Made anew on each pass, so the previous token is released before the next is fetched.
    ComPtr<ISpObjectToken> token;
    if (tokens->Next(1, token.Put(), nullptr) != S_OK || !token) return 0;
    WCHAR* description = nullptr;
    const HRESULT read = GetVoiceDescription(token.Get(), GetUserUiLanguage(), &description);
    // Takes the memory before any check, so every way out of the pass frees it.
    const CoTaskMemory<WCHAR> ownedDescription(description);
    if (Failed(read)) continue;
    switch (MatchDescription(description, name)) {
      case DescriptionMatch::No:
        continue;
      case DescriptionMatch::OutOfMemory:
        return 0;
      case DescriptionMatch::Yes:
        // The first match decides, even when the voice refuses it.
        return Succeeded(voice->SetVoice(token.Get())) ? 1 : 0;
    }
  }
}

HRESULT GetTokenCategory(const WCHAR* categoryId, ISpObjectTokenCategory** category, BOOL createIfMissing) {
  ComPtr<ISpObjectTokenCategory> made;
  HRESULT hr = CreatePlatformObject(CLSID_SpObjectTokenCategory, IID_ISpObjectTokenCategory, made.PutVoid());
  if (Failed(hr)) return hr;
  hr = made->SetId(categoryId, createIfMissing);
  // The new category is released with made, and *category stays untouched.
  if (Failed(hr)) return hr;
  *category = made.Detach();
  return hr;
}

HRESULT GetVoiceDescription(ISpObjectToken* token, LANGID language, WCHAR** description) {
  WCHAR valueName[10];
  LangIdToHexText(valueName, language);
  const HRESULT hr = token->GetStringValue(valueName, description);
  // Only a missing value leads to the default; other failures go back to the caller.
  if (hr != SPERR_NOT_FOUND) return hr;
  return token->GetStringValue(nullptr, description);
}

void LangIdToHexText(WCHAR* buffer, std::uint32_t value) {
  constexpr const WCHAR* Digits = u"0123456789ABCDEF";
  // Starts at 1 so that 0 is written as 0. For 0x409 the loop counts 3 digits, which are then
  // filled in from the end: 9, 0, 4.
  int digits = 1;
  for (std::uint32_t rest = value >> 4; rest != 0; rest >>= 4) ++digits;
  buffer[digits] = 0;
  for (int at = digits - 1; at >= 0; --at, value >>= 4) buffer[at] = Digits[value & 0xF];
}
