// SHA-256, fed piece by piece: names a lock after a folder, and identifies the payloads a build
// carries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qev {

class TSha256 {
 public:
  TSha256();
  void Feed(const void* data, std::size_t size);
  // The digest of everything fed; the object is spent afterwards.
  std::array<std::uint8_t, 32> Digest();
  // The digest in lower-case hexadecimal.
  std::string HexDigest();

 private:
  void Block(const std::uint8_t* p);
  std::array<std::uint32_t, 8> h_;
  std::uint8_t buffer_[64];
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;
};

std::string Sha256Hex(const void* data, std::size_t size);

}  // namespace qev
