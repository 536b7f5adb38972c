/*
 * Runs charset conversions through iconv, keeping one descriptor per thread for each charset and
 * direction. ToUtf16 and FromUtf16 find or open the calling thread's converter, and Convert feeds
 * text through it in chunks. Convert stops at the first sequence it cannot convert and leaves the
 * input there for the caller to deal with before calling again.
 */
#include "platform/win/iconv_converter.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <map>
#include <memory>

namespace win_detail {
namespace {

const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);
// WCHAR units in memory order, so converted bytes copy straight into char16_t.
const char* const kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

using ConverterTable = std::map<std::string, std::unique_ptr<IconvConverter>, std::less<>>;

IconvConverter& Lookup(ConverterTable& table, const char* to, const char* from, const char* key) {
  auto found = table.find(std::string_view(key));
  if (found == table.end()) {
    // A charset that iconv cannot open is stored too, so later requests get the same invalid
    // converter, whose Convert returns Failed.
    found = table.emplace(key, std::make_unique<IconvConverter>(to, from)).first;
  }
  return *found->second;
}

}  // namespace

IconvConverter::IconvConverter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}

IconvConverter::~IconvConverter() {
  if (Valid()) iconv_close(static_cast<iconv_t>(descriptor_));
}

bool IconvConverter::Valid() const { return static_cast<iconv_t>(descriptor_) != kInvalid; }

IconvConverter::Step IconvConverter::Convert(std::string_view& in, std::string& out) {
  if (!Valid()) return Step::Failed;
  auto cd = static_cast<iconv_t>(descriptor_);
  // Puts the descriptor back into its initial state, since the previous call may have stopped
  // midway through a text.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char chunk[256];
  while (!in.empty()) {
    char* source = const_cast<char*>(in.data());
    std::size_t sourceLeft = in.size();
    char* target = chunk;
    std::size_t targetLeft = sizeof chunk;
    std::size_t result = iconv(cd, &source, &sourceLeft, &target, &targetLeft);
    // Saved before append, which may allocate and change errno.
    int error = errno;
    out.append(chunk, target - chunk);
    in.remove_prefix(in.size() - sourceLeft);
    if (result != static_cast<std::size_t>(-1)) continue;
    // A full chunk is no failure: its bytes are already in out, so the next round reuses it.
    if (error == E2BIG) continue;
    if (error == EILSEQ) return Step::Invalid;
    if (error == EINVAL) return Step::Incomplete;
    return Step::Failed;
  }
  return Step::Done;
}

IconvConverter& ToUtf16(const char* charset) {
  thread_local ConverterTable table;
  return Lookup(table, kUtf16, charset, charset);
}

IconvConverter& FromUtf16(const char* charset) {
  thread_local ConverterTable table;
  return Lookup(table, charset, kUtf16, charset);
}

}  // namespace win_detail
