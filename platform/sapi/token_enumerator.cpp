/*
 * Hands out token objects made on demand from a fixed list of ids, with next_ as the position that
 * Next advances and Reset rewinds.
 */
#include "platform/sapi/token_enumerator.h"

#include "platform/com/guarded_call.h"
#include "platform/sapi/sp_object_token.h"

namespace sapi {

HRESULT TokenEnumerator::QueryInterface(const IID& iid, void** object) {
  return Answer(iid, object, {IID_IEnumSpObjectTokens});
}

HRESULT TokenEnumerator::Next(ULONG count, ISpObjectToken** tokens, ULONG* fetched) {
  if (tokens == nullptr) return E_POINTER;
  ULONG handed = 0;
  const HRESULT hr = com::GuardedCall([&] {
    // The right side of the assignment is evaluated first, so if creating a token throws, neither
    // handed nor next_ has moved for it. The rollback below then releases exactly the finished
    // tokens. With three ids and a count of two, the calls give two with S_OK, then one with
    // S_FALSE.
    for (; handed < count && next_ < tokenIds_.size(); ++next_) tokens[handed++] = new SpObjectToken(tokenIds_[next_]);
    return S_OK;
  });
  // A failure hands out nothing and leaves the position as it was.
  if (Failed(hr)) {
    next_ -= handed;
    while (handed > 0) tokens[--handed]->Release();
  }
  if (fetched != nullptr) *fetched = handed;
  if (Failed(hr)) return hr;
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
