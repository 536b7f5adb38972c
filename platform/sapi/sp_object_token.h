#pragma once
// SpObjectToken: one voice's registry key; its values are the voice's descriptions and settings.
#include "platform/com/com_object.h"
#include "platform/sapi/registry_key.h"

namespace sapi {

class SpObjectToken final : public com::ComObject<ISpObjectToken> {
 public:
  explicit SpObjectToken(std::u16string id) : key_(std::move(id)) {}
  HRESULT QueryInterface(const IID& iid, void** object) override;
  HRESULT GetStringValue(const WCHAR* valueName, WCHAR** value) override;
  HRESULT GetId(WCHAR** tokenId) override;

 private:
  ~SpObjectToken() override = default;
  RegistryKey key_;
};

}  // namespace sapi
