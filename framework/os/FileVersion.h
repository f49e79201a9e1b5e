// The file version of a Windows program or library, read from its bytes: the fixed part of its
// version record. Fed piece by piece, so a large file never has to be in memory at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace qev {

struct TFileVersion {
  std::uint16_t Major = 0, Minor = 0, Release = 0, Build = 0;
  // "2.2.8.0"
  std::string Text() const;
  bool operator==(const TFileVersion&) const = default;
};

class TFileVersionScanner {
 public:
  // The next bytes of the file, in order.
  void Feed(const std::uint8_t* data, std::size_t size);
  // The first version record found so far.
  const std::optional<TFileVersion>& Version() const { return version_; }

 private:
  void Look(const std::uint8_t* record);
  std::optional<TFileVersion> version_;
  std::uint64_t offset_ = 0;  // of the first byte not yet fed
  std::uint8_t carry_[16] = {};
  std::size_t carried_ = 0;  // bytes of carry_ that end just before offset_
};

std::optional<TFileVersion> FileVersionOf(const std::uint8_t* data, std::size_t size);

}  // namespace qev
