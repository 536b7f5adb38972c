#include "platform/sapi/sp_object_token.h"

namespace sapi {

HRESULT SpObjectToken::QueryInterface(const IID& iid, void** object) {
  return Answer(iid, object, {IID_ISpDataKey, IID_ISpObjectToken});
}

HRESULT SpObjectToken::GetStringValue(const WCHAR* valueName, WCHAR** value) { return key_.GetString(valueName, value); }

HRESULT SpObjectToken::GetId(WCHAR** tokenId) { return CopyToTaskMemory(key_.Path(), tokenId); }

}  // namespace sapi
