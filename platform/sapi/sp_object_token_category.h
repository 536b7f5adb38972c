#pragma once
// SpObjectTokenCategory: a registry key whose "Tokens" subkeys are the objects of one kind (voices).
#include <optional>

#include "platform/com/com_object.h"
#include "platform/sapi/registry_key.h"

namespace sapi {

class SpObjectTokenCategory final : public com::ComObject<ISpObjectTokenCategory> {
 public:
  HRESULT QueryInterface(const IID& iid, void** object) override;
  HRESULT GetStringValue(const WCHAR* valueName, WCHAR** value) override;
  HRESULT SetId(const WCHAR* categoryId, BOOL createIfNotExist) override;
  HRESULT EnumTokens(const WCHAR* requiredAttributes, const WCHAR* optionalAttributes,
                     IEnumSpObjectTokens** tokens) override;

 private:
  ~SpObjectTokenCategory() override = default;
  std::optional<RegistryKey> key_;
};

}  // namespace sapi
