/*
 * Both getters answer from the one key given at construction; the id is that key's path, copied to
 * task memory for the caller to free.
 */
#include "platform/sapi/sp_object_token.h"

#include "platform/com/guarded_call.h"

namespace sapi {

HRESULT SpObjectToken::QueryInterface(const IID& iid, void** object) {
  return Answer(iid, object, {IID_ISpDataKey, IID_ISpObjectToken});
}

HRESULT SpObjectToken::GetStringValue(const WCHAR* valueName, WCHAR** value) {
  return com::GuardedCall([&] { return key_.GetString(valueName, value); });
}

HRESULT SpObjectToken::GetId(WCHAR** tokenId) {
  return com::GuardedCall([&] { return CopyToTaskMemory(key_.Path(), tokenId); });
}

}  // namespace sapi
