/*
 * Wraps one registry key that SetId chooses and the other calls depend on. Until SetId succeeds,
 * reading a value or listing tokens answers SPERR_UNINITIALIZED. EnumTokens builds its list from
 * the subkeys found under the key's Tokens path.
 */
#include "platform/sapi/sp_object_token_category.h"

#include "platform/com/guarded_call.h"
#include "platform/sapi/token_enumerator.h"

namespace sapi {

HRESULT SpObjectTokenCategory::QueryInterface(const IID& iid, void** object) {
  return Answer(iid, object, {IID_ISpDataKey, IID_ISpObjectTokenCategory});
}

HRESULT SpObjectTokenCategory::GetStringValue(const WCHAR* valueName, WCHAR** value) {
  return com::GuardedCall([&] {
    if (!key_) return SPERR_UNINITIALIZED;
    return key_->GetString(valueName, value);
  });
}

HRESULT SpObjectTokenCategory::SetId(const WCHAR* categoryId, BOOL createIfNotExist) {
  return com::GuardedCall([&] {
    if (categoryId == nullptr || categoryId[0] == u'\0') return E_INVALIDARG;
    // A category is bound once; a second id is refused rather than replacing the first.
    if (key_) return E_UNEXPECTED;
    RegistryKey key{std::u16string(categoryId)};
    // The key is created only if it is missing and the caller asked for that. key_ is set
    // afterwards, so a failed call can be repeated.
    if (!key.Exists() && !(createIfNotExist && key.Create())) return SPERR_NOT_FOUND;
    key_ = std::move(key);
    return S_OK;
  });
}

HRESULT SpObjectTokenCategory::EnumTokens(const WCHAR* requiredAttributes, const WCHAR* optionalAttributes,
                                          IEnumSpObjectTokens** tokens) {
  return com::GuardedCall([&] {
    if (tokens == nullptr) return E_POINTER;
    *tokens = nullptr;
    if (!key_) return SPERR_UNINITIALIZED;
    // Choosing tokens by attribute is not offered; every caller lists all of them.
    const bool required = requiredAttributes != nullptr && requiredAttributes[0] != u'\0';
    const bool optional = optionalAttributes != nullptr && optionalAttributes[0] != u'\0';
    // Null and empty filters both mean no filter.
    if (required || optional) return E_NOTIMPL;
    *tokens = new TokenEnumerator(RegistryKey(key_->Path() + u"\\Tokens").Subkeys());
    return S_OK;
  });
}

}  // namespace sapi
