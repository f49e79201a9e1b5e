#include "framework/os/FileVersion.h"

#include <algorithm>
#include <cstring>

namespace qev {

namespace {

// The fixed part of a version record begins with this signature, then the structure's version
// 1.0, then the file version as two 32-bit halves; all little-endian, on a 4-byte boundary.
constexpr std::uint32_t kSignature = 0xFEEF04BD;
constexpr std::uint32_t kStructVersion = 0x00010000;
constexpr std::size_t kRecord = 16;

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

std::string TFileVersion::Text() const {
  return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Release) + "." +
         std::to_string(Build);
}

void TFileVersionScanner::Look(const std::uint8_t* r) {
  if (Le32(r) != kSignature || Le32(r + 4) != kStructVersion) return;
  std::uint32_t ms = Le32(r + 8), ls = Le32(r + 12);
  version_ = TFileVersion{static_cast<std::uint16_t>(ms >> 16), static_cast<std::uint16_t>(ms & 0xFFFF),
                          static_cast<std::uint16_t>(ls >> 16), static_cast<std::uint16_t>(ls & 0xFFFF)};
}

void TFileVersionScanner::Feed(const std::uint8_t* data, std::size_t size) {
  if (version_ || size == 0) {
    offset_ += size;
    return;
  }
  // Records that start in the carried tail and end in the new bytes.
  if (carried_ > 0) {
    std::uint8_t joined[2 * kRecord];
    std::size_t take = std::min(size, kRecord);
    std::memcpy(joined, carry_, carried_);
    std::memcpy(joined + carried_, data, take);
    std::uint64_t base = offset_ - carried_;
    for (std::size_t i = 0; i < carried_ && !version_; ++i)
      if ((base + i) % 4 == 0 && i + kRecord <= carried_ + take) Look(joined + i);
  }
  // Records wholly inside the new bytes.
  std::size_t first = static_cast<std::size_t>((4 - offset_ % 4) % 4);
  for (std::size_t i = first; i + kRecord <= size && !version_; i += 4) Look(data + i);
  // Keep the last bytes, which may begin a record that the next piece completes.
  std::uint8_t tail[2 * kRecord];
  std::size_t old = std::min(carried_, kRecord - 1 > size ? kRecord - 1 - size : 0);
  std::memcpy(tail, carry_ + carried_ - old, old);
  std::size_t fresh = std::min(size, kRecord - 1);
  std::memcpy(tail + old, data + size - fresh, fresh);
  carried_ = old + fresh;
  std::memcpy(carry_, tail, carried_);
  offset_ += size;
}

std::optional<TFileVersion> FileVersionOf(const std::uint8_t* data, std::size_t size) {
  TFileVersionScanner s;
  s.Feed(data, size);
  return s.Version();
}

}  // namespace qev
