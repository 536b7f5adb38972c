/*
 * Keeps a registry in memory: a tree of keys with string values under two roots, and a table of
 * opened handles. The Reg functions turn names into UTF-16, resolve the handle to a key, refuse a
 * deleted one and then read. The functions in the registry namespace build and prune the tree by
 * UTF-8 paths from a root. Handles share ownership of their keys, so a key removed from the tree
 * lives on while a handle refers to it. One mutex guards tree and handles, and is held for as long
 * as a key is in use.
 */
#include "platform/win/registry.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win/code_page.h"

namespace {

// Predefined roots carry their documented handle values; opened keys get serial numbers well below.
constexpr std::uintptr_t LocalMachineValue = 0x80000002;
constexpr std::uintptr_t UsersValue = 0x80000003;

char16_t FoldAscii(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit; }

bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

struct Key {
  std::u16string name;
  std::vector<std::shared_ptr<Key>> subkeys;   // in creation order
  std::vector<std::pair<std::u16string, std::u16string>> values;
  // Tells holders of an open handle that the key has left the tree, which the key itself could not
  // show otherwise.
  bool deleted = false;

  std::shared_ptr<Key> Subkey(std::u16string_view subName) const {
    for (const auto& subkey : subkeys) {
      if (SameName(subkey->name, subName)) return subkey;
    }
    return nullptr;
  }
  const std::u16string* Value(std::u16string_view valueName) const {
    for (const auto& [name, value] : values) {
      if (SameName(name, valueName)) return &value;
    }
    return nullptr;
  }
  // Marks the whole subtree, because handles may be open on keys further down. The mark is not
  // taken back: creating the same path again makes a new key, and old handles still report
  // ERROR_KEY_DELETED.
  void MarkDeleted() {
    deleted = true;
    for (const auto& subkey : subkeys) subkey->MarkDeleted();
  }
};

// Empty parts are dropped, so leading, trailing and doubled backslashes do not matter: "\A\\B\"
// gives "A" and "B". An empty path gives no parts.
std::vector<std::u16string> SplitPath(std::u16string_view path) {
  std::vector<std::u16string> parts;
  while (!path.empty()) {
    std::size_t slash = path.find(u'\\');
    std::u16string_view part = path.substr(0, slash);
    if (!part.empty()) parts.emplace_back(part);
    if (slash == std::u16string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

class Registry final {
 public:
  // Lives until the process ends, so that static destructors of other layers and threads still running
  // at exit may call in.
  static Registry& Instance() {
    static Registry& registry = *new Registry;
    return registry;
  }

  // Lock this before Resolve, Open or Close, and keep it while reading or changing any key reached
  // through them. IsRoot compares constants and needs no lock.
  std::mutex mutex;

  std::shared_ptr<Key> Resolve(HKEY handle) const {
    auto value = reinterpret_cast<std::uintptr_t>(handle);
    if (value == LocalMachineValue) return localMachine_;
    if (value == UsersValue) return users_;
    auto found = open_.find(value);
    return found == open_.end() ? nullptr : found->second;
  }

  // With an empty path the result is the starting key itself, so opening an empty subkey name
  // gives a second handle to the same key.
  static std::shared_ptr<Key> Find(std::shared_ptr<Key> key, std::u16string_view path) {
    for (const auto& part : SplitPath(path)) {
      if (!key) break;
      key = key->Subkey(part);
    }
    return key;
  }

  // Needs a key that is not null. Parts that exist are reused whatever their ASCII case, and a new
  // key keeps the spelling of the path that made it.
  static std::shared_ptr<Key> FindOrCreate(std::shared_ptr<Key> key, std::u16string_view path) {
    for (const auto& part : SplitPath(path)) {
      std::shared_ptr<Key> next = key->Subkey(part);
      if (!next) {
        next = std::make_shared<Key>();
        next->name = part;
        key->subkeys.push_back(next);
      }
      key = next;
    }
    return key;
  }

  HKEY Open(std::shared_ptr<Key> key) {
    std::uintptr_t value = nextHandle_++;
    open_.emplace(value, std::move(key));
    return reinterpret_cast<HKEY>(value);
  }

  bool Close(HKEY handle) { return open_.erase(reinterpret_cast<std::uintptr_t>(handle)) == 1; }

  static bool IsRoot(HKEY handle) {
    auto value = reinterpret_cast<std::uintptr_t>(handle);
    return value == LocalMachineValue || value == UsersValue;
  }

 private:
  std::shared_ptr<Key> localMachine_ = std::make_shared<Key>();
  std::shared_ptr<Key> users_ = std::make_shared<Key>();
  std::map<std::uintptr_t, std::shared_ptr<Key>> open_;
  std::uintptr_t nextHandle_ = 0x1000;
};

std::u16string FromAnsi(const char* text) { return text ? code_page::Decode(CP_ACP, text) : std::u16string(); }
std::u16string FromUtf8(std::string_view text) { return code_page::Decode(CP_UTF8, text); }
std::u16string FromWide(const WCHAR* text) { return text ? std::u16string(text) : std::u16string(); }

LONG OpenKey(HKEY key, std::u16string_view subKey, HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  Registry& registry = Registry::Instance();
  std::lock_guard lock(registry.mutex);
  std::shared_ptr<Key> parent = registry.Resolve(key);
  if (!parent) return ERROR_INVALID_HANDLE;
  // Cannot hit a root, since DeleteTree marks only keys below it.
  if (parent->deleted) return ERROR_KEY_DELETED;
  std::shared_ptr<Key> found = Registry::Find(parent, subKey);
  if (!found) return ERROR_FILE_NOT_FOUND;
  *result = registry.Open(std::move(found));
  return ERROR_SUCCESS;
}

// Copies the value as bytes (terminator included) under the documented size rules.
LONG QueryValue(HKEY key, std::u16string_view valueName, const DWORD* reserved, DWORD* type, BYTE* data,
                DWORD* dataSize, std::string (*toBytes)(const std::u16string&)) {
  // Data without a size is refused because the room in the buffer would be unknown.
  if (reserved || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
  std::string bytes;
  {
    Registry& registry = Registry::Instance();
    std::lock_guard lock(registry.mutex);
    std::shared_ptr<Key> found = registry.Resolve(key);
    if (!found) return ERROR_INVALID_HANDLE;
    if (found->deleted) return ERROR_KEY_DELETED;
    const std::u16string* value = found->Value(valueName);
    if (!value) return ERROR_FILE_NOT_FOUND;
    // Converted while the lock is held, since value points into the key and SetString may
    // overwrite it. The rest works on this copy, so the caller's buffers are filled without the
    // lock.
    bytes = toBytes(*value);
  }
  if (type) *type = REG_SZ;
  if (!dataSize) return ERROR_SUCCESS;
  auto needed = static_cast<DWORD>(bytes.size());
  if (!data) {
    *dataSize = needed;
    return ERROR_SUCCESS;
  }
  // Nothing is copied in part; the caller learns the size and can try again. For the wide text
  // "ab", needed is (2 + 1) * 2 = 6, so a buffer of 4 bytes gets ERROR_MORE_DATA and the size 6.
  if (*dataSize < needed) {
    *dataSize = needed;
    return ERROR_MORE_DATA;
  }
  std::memcpy(data, bytes.data(), bytes.size());
  *dataSize = needed;
  return ERROR_SUCCESS;
}

std::string AnsiBytes(const std::u16string& value) {
  std::string bytes = code_page::Encode(CP_ACP, value);
  bytes.push_back('\0');
  return bytes;
}

std::string WideBytes(const std::u16string& value) {
  // c_str() ends in a zero unit, so reading one unit past size() is valid and brings the
  // terminator along.
  return std::string(reinterpret_cast<const char*>(value.c_str()), (value.size() + 1) * sizeof(char16_t));
}

}  // namespace

const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(LocalMachineValue);
const HKEY HKEY_USERS = reinterpret_cast<HKEY>(UsersValue);

LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD, DWORD, HKEY* result) {
  return OpenKey(key, FromAnsi(subKey), result);
}

LONG RegOpenKeyExW(HKEY key, const WCHAR* subKey, DWORD, DWORD, HKEY* result) {
  return OpenKey(key, FromWide(subKey), result);
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataSize) {
  return QueryValue(key, FromAnsi(valueName), reserved, type, data, dataSize, AnsiBytes);
}

LONG RegQueryValueExW(HKEY key, const WCHAR* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataSize) {
  return QueryValue(key, FromWide(valueName), reserved, type, data, dataSize, WideBytes);
}

LONG RegEnumKeyExW(HKEY key, DWORD index, WCHAR* name, DWORD* nameLength) {
  if (!name || !nameLength) return ERROR_INVALID_PARAMETER;
  Registry& registry = Registry::Instance();
  std::lock_guard lock(registry.mutex);
  std::shared_ptr<Key> found = registry.Resolve(key);
  if (!found) return ERROR_INVALID_HANDLE;
  if (found->deleted) return ERROR_KEY_DELETED;
  // The index is a position in creation order. Deleting a key moves later ones down by one, so a
  // caller that deletes while counting up skips keys.
  if (index >= found->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  const std::u16string& subName = found->subkeys[index]->name;
  // The length counts units, with the terminator on the way in and without it on the way out:
  // "abc" needs at least 4 and returns 3. When the room is too small the length stays unchanged.
  if (subName.size() + 1 > *nameLength) return ERROR_MORE_DATA;
  std::memcpy(name, subName.c_str(), (subName.size() + 1) * sizeof(WCHAR));
  *nameLength = static_cast<DWORD>(subName.size());
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  // Roots are not in the handle table, so Close would report them as invalid; closing one succeeds
  // and changes nothing.
  if (Registry::IsRoot(key)) return ERROR_SUCCESS;
  Registry& registry = Registry::Instance();
  std::lock_guard lock(registry.mutex);
  return registry.Close(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace registry {

void SetString(HKEY root, std::string_view path, std::string_view valueName, std::u16string_view value) {
  // Only the two roots are accepted; a handle from RegOpenKeyExW is ignored without notice.
  if (!Registry::IsRoot(root)) return;
  Registry& registry = Registry::Instance();
  std::lock_guard lock(registry.mutex);
  std::shared_ptr<Key> key = Registry::FindOrCreate(registry.Resolve(root), FromUtf8(path));
  std::u16string name = FromUtf8(valueName);
  for (auto& [existing, stored] : key->values) {
    // A match in another ASCII case replaces the text but keeps the name as first stored, so a key
    // holds no two names that differ only in case.
    if (SameName(existing, name)) {
      stored = value;
      return;
    }
  }
  key->values.emplace_back(std::move(name), value);
}

void CreateKey(HKEY root, std::string_view path) {
  if (!Registry::IsRoot(root)) return;
  Registry& registry = Registry::Instance();
  std::lock_guard lock(registry.mutex);
  Registry::FindOrCreate(registry.Resolve(root), FromUtf8(path));
}

void DeleteTree(HKEY root, std::string_view path) {
  if (!Registry::IsRoot(root)) return;
  Registry& registry = Registry::Instance();
  std::lock_guard lock(registry.mutex);
  std::shared_ptr<Key> rootKey = registry.Resolve(root);
  std::vector<std::u16string> parts = SplitPath(FromUtf8(path));
  // An empty path empties the root but keeps the root key, so its predefined handle goes on
  // working.
  if (parts.empty()) {
    for (const auto& subkey : rootKey->subkeys) subkey->MarkDeleted();
    rootKey->subkeys.clear();
    rootKey->values.clear();
    return;
  }
  std::shared_ptr<Key> parent = rootKey;
  // Stops one part short, at the key that holds the last one: for "A\B\C" it steps to A and then
  // B. A missing step gives null, and nothing is deleted.
  for (std::size_t i = 0; i + 1 < parts.size() && parent; ++i) parent = parent->Subkey(parts[i]);
  if (!parent) return;
  auto& siblings = parent->subkeys;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    // The subtree is marked before the erase, which may release the last reference to it. The
    // erase also invalidates the iterator, so the loop has to end there.
    if (SameName((*it)->name, parts.back())) {
      (*it)->MarkDeleted();
      siblings.erase(it);
      return;
    }
  }
}

}  // namespace registry
