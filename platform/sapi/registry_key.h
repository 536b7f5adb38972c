#pragma once
// Data keys named by their full registry path, "HKEY_LOCAL_MACHINE\..." or "HKEY_USERS\...", read
// afresh on every call so that they always show what the registry holds.
#include <string>
#include <vector>

#include "platform/sapi/sapi.h"

namespace sapi {

class RegistryKey {
 public:
  explicit RegistryKey(std::u16string path) : path_(std::move(path)) {}

  const std::u16string& Path() const { return path_; }
  bool Exists() const;
  // A null or empty name reads the default value; SPERR_NOT_FOUND for a missing key or value.
  HRESULT GetString(const WCHAR* valueName, WCHAR** value) const;
  // The full paths of the subkeys, in the order they were made; empty when the key is missing.
  std::vector<std::u16string> Subkeys() const;
  // Makes the key; false when the root is not one of the registry's.
  bool Create() const;

 private:
  std::u16string path_;
};

// A copy in COM task memory, as the ISp* calls hand out text.
HRESULT CopyToTaskMemory(std::u16string_view text, WCHAR** copy);

}  // namespace sapi
