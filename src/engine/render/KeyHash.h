#pragma once
// A 64-bit FNV-1a hash built piece by piece, so cache keys of text and icons are hashed
// without first building a string.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rc {

class KeyHash {
 public:
  KeyHash& Add(const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    return *this;
  }
  KeyHash& Add(std::string_view s) { return Add(s.data(), s.size()).Add(s.size()); }
  /// A plain value (an int, an enum), by its bytes.
  template <class T> KeyHash& Add(const T& v) { return Add(&v, sizeof v); }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

}  // namespace rc
