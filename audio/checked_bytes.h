// A file's bytes, read with every bound checked: a read past the end fails
// the whole reading.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace blivo {

class CheckedBytes {
 public:
  CheckedBytes(std::string_view data) : data_(data) {}

  bool ok() const { return ok_; }
  bool done() const { return !ok_ || at_ >= data_.size(); }
  std::size_t at() const { return at_; }
  void Skip(std::uint64_t n) {
    if (n > data_.size() - std::min(at_, data_.size())) ok_ = false;
    else at_ += static_cast<std::size_t>(n);
  }
  std::uint8_t Byte() {
    if (at_ >= data_.size()) return ok_ = false, 0;
    return static_cast<std::uint8_t>(data_[at_++]);
  }
  std::uint32_t Big(int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | Byte();
    return v;
  }
  std::uint32_t Little32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t{Byte()} << (8 * i);
    return v;
  }
  // A variable-length quantity: at most four bytes of seven bits each.
  std::uint32_t Variable() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t b = Byte();
      v = v << 7 | (b & 0x7F);
      if (!(b & 0x80)) return v;
    }
    ok_ = false;
    return 0;
  }
  bool Tag(std::string_view tag) {
    if (data_.size() - std::min(at_, data_.size()) < tag.size() || data_.substr(at_, tag.size()) != tag) return false;
    at_ += tag.size();
    return true;
  }

 private:
  std::string_view data_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace blivo
