/*
 * Reads and creates registry keys from one full path string. Each read splits the path into a root
 * and a subkey, opens the key through OpenKey and closes it on return, so no handle is kept
 * between calls. A path with an unknown root opens nothing and reads like a missing key. Text goes
 * out as a copy in task memory.
 */
#include "platform/sapi/registry_key.h"

#include <cstring>

#include "platform/win/code_page.h"
#include "platform/win/registry.h"

namespace sapi {
namespace {

struct Location {
  HKEY root = nullptr;
  std::u16string subKey;
};

// Folds only A to Z, which is enough for the root names.
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; };
    if (lower(text[i]) != lower(prefix[i])) return false;
  }
  return true;
}

Location Locate(std::u16string_view path) {
  const std::pair<std::u16string_view, HKEY> roots[] = {{u"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
                                                        {u"HKEY_USERS", HKEY_USERS}};
  for (const auto& [name, root] : roots) {
    if (!StartsWithNoCase(path, name)) continue;
    std::u16string_view rest = path.substr(name.size());
    // The root name must end at a backslash or at the end of the path: HKEY_USERS\A gives subkey
    // A, while HKEY_USERSX matches no root.
    if (!rest.empty() && rest.front() != u'\\') continue;
    if (!rest.empty()) rest.remove_prefix(1);
    return {root, std::u16string(rest)};
  }
  return {};
}

class OpenKey {
 public:
  explicit OpenKey(const std::u16string& path) {
    const Location location = Locate(path);
    if (location.root == nullptr) return;
    if (RegOpenKeyExW(location.root, location.subKey.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~OpenKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  // Two owners would close the same handle twice.
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

bool RegistryKey::Exists() const { return OpenKey(path_).Get() != nullptr; }

HRESULT RegistryKey::GetString(const WCHAR* valueName, WCHAR** value) const {
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  OpenKey key(path_);
  if (key.Get() == nullptr) return SPERR_NOT_FOUND;
  DWORD size = 0;
  LONG status = RegQueryValueExW(key.Get(), valueName, nullptr, nullptr, nullptr, &size);
  if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA) return SPERR_NOT_FOUND;
  // One zero unit more than the reported size, so that text stored without a terminator still
  // ends: 10 bytes give 6 units.
  std::u16string text(size / sizeof(WCHAR) + 1, u'\0');
  DWORD bufferSize = static_cast<DWORD>(text.size() * sizeof(WCHAR));
  status = RegQueryValueExW(key.Get(), valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &bufferSize);
  if (status != ERROR_SUCCESS) return SPERR_NOT_FOUND;
  // Cuts at the first terminator, which drops the stored one and the spare.
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  return CopyToTaskMemory(text, value);
}

std::vector<std::u16string> RegistryKey::Subkeys() const {
  std::vector<std::u16string> paths;
  OpenKey key(path_);
  if (key.Get() == nullptr) return paths;
  for (DWORD index = 0;; ++index) {
    WCHAR name[256];
    // Goes in as the buffer's capacity and comes back as the name's length, so it is set anew for
    // each subkey.
    DWORD length = 256;
    if (RegEnumKeyExW(key.Get(), index, name, &length) != ERROR_SUCCESS) break;
    paths.push_back(path_ + u"\\" + std::u16string(name, length));
  }
  return paths;
}

bool RegistryKey::Create() const {
  const Location location = Locate(path_);
  if (location.root == nullptr) return false;
  registry::CreateKey(location.root, code_page::Encode(CP_UTF8, location.subKey));
  return true;
}

// The view need not end in a terminator, so the copy adds its own: 5 units take 12 bytes.
HRESULT CopyToTaskMemory(std::u16string_view text, WCHAR** copy) {
  if (copy == nullptr) return E_POINTER;
  *copy = static_cast<WCHAR*>(CoTaskMemAlloc((text.size() + 1) * sizeof(WCHAR)));
  if (*copy == nullptr) return E_OUTOFMEMORY;
  std::memcpy(*copy, text.data(), text.size() * sizeof(WCHAR));
  (*copy)[text.size()] = u'\0';
  return S_OK;
}

}  // namespace sapi
