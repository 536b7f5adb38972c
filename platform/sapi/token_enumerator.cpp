#include "platform/sapi/token_enumerator.h"

#include "platform/sapi/sp_object_token.h"

namespace sapi {

HRESULT TokenEnumerator::QueryInterface(const IID& iid, void** object) {
  return Answer(iid, object, {IID_IEnumSpObjectTokens});
}

HRESULT TokenEnumerator::Next(ULONG count, ISpObjectToken** tokens, ULONG* fetched) {
  if (tokens == nullptr) return E_POINTER;
  ULONG handed = 0;
  while (handed < count && next_ < tokenIds_.size()) tokens[handed++] = new SpObjectToken(tokenIds_[next_++]);
  if (fetched != nullptr) *fetched = handed;
  return handed == count ? S_OK : S_FALSE;
}

HRESULT TokenEnumerator::Reset() {
  next_ = 0;
  return S_OK;
}

HRESULT TokenEnumerator::GetCount(ULONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<ULONG>(tokenIds_.size());
  return S_OK;
}

}  // namespace sapi
