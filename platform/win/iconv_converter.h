#pragma once
// A thin owner of one iconv descriptor. Descriptors are not thread-safe, so each thread keeps its own
// (see ToUtf16 and FromUtf16); iconv stays out of the public headers.
#include <cstddef>
#include <string>
#include <string_view>

namespace win_detail {

class IconvConverter final {
 public:
  IconvConverter(const char* to, const char* from);
  ~IconvConverter();
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;

  bool Valid() const;
  enum class Step { Done, Invalid, Incomplete, Failed };
  // Converts as much of in as it can, appending to out and advancing in past what it consumed.
  // Invalid: in starts with a sequence the source charset rejects or the target lacks; Incomplete: in
  // ends inside a sequence.
  Step Convert(std::string_view& in, std::string& out);

 private:
  void* descriptor_;
};

// The calling thread's converter between the named charset and UTF-16 in native byte order, opened on first use.
IconvConverter& ToUtf16(const char* charset);
IconvConverter& FromUtf16(const char* charset);

}  // namespace win_detail
