#pragma once
// The tokens of a category, as they were when the enumeration was made, in registry order.
#include <string>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/sapi/sapi.h"

namespace sapi {

class TokenEnumerator final : public com::ComObject<IEnumSpObjectTokens> {
 public:
  explicit TokenEnumerator(std::vector<std::u16string> tokenIds) : tokenIds_(std::move(tokenIds)) {}
  HRESULT QueryInterface(const IID& iid, void** object) override;
  HRESULT Next(ULONG count, ISpObjectToken** tokens, ULONG* fetched) override;
  HRESULT Reset() override;
  HRESULT GetCount(ULONG* count) override;

 private:
  ~TokenEnumerator() override = default;
  std::vector<std::u16string> tokenIds_;
  std::size_t next_ = 0;
};

}  // namespace sapi
