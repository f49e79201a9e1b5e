// The file version read from a file's bytes, whole or piece by piece.
#include <gtest/gtest.h>

#include <vector>

#include "framework/os/FileVersion.h"

using namespace qev;

namespace {

// Writes v little-endian, lowest byte first, into b[at] to b[at + 3]; the caller keeps at + 3
// inside the vector because operator[] does no bounds check.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Filler bytes with the fixed part of a version record at `at`.
std::vector<std::uint8_t> WithRecord(std::size_t size, std::size_t at, std::uint32_t ms, std::uint32_t ls,
                                     std::uint32_t structVersion = 0x00010000) {
  std::vector<std::uint8_t> b(size);
  // Filler follows the position (i * 31 + 7, cut to a byte), so the bytes around the record are
  // neither zero nor one repeated value.
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(i * 31 + 7);
  // The record takes 16 bytes from `at`: the signature word, the structure version, then the two
  // version words ms and ls.
  Put32(b, at, 0xFEEF04BD);
  Put32(b, at + 4, structVersion);
  Put32(b, at + 8, ms);
  Put32(b, at + 12, ls);
  return b;
}

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> b, std::size_t size) {
  b.resize(size);
  return b;
}

}  // namespace

TEST(FileVersion, ReadFromTheFixedPartOfTheRecord) {
  auto bytes = WithRecord(200, 100, 0x00030002, 0x000D0000);
  std::optional<TFileVersion> v = FileVersionOf(bytes.data(), bytes.size());
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Text(), "3.2.13.0");
}

TEST(FileVersion, NoneWithoutASoundRecord) {
  struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } const cases[] = {
      {"no record", std::vector<std::uint8_t>(300, 0x5A)},
      {"off the 4-byte grid", WithRecord(200, 101, 0x00010000, 0)},
      {"another structure version", WithRecord(200, 100, 0x00010000, 0, 0x00020000)},
      {"cut short", Cut(WithRecord(204, 188, 0x00010000, 0), 203)},
  };
  // The cut case puts the record at 188, so it needs bytes up to 203; cutting to 203 bytes drops
  // the last byte of the ls word.
  for (const auto& c : cases) EXPECT_FALSE(FileVersionOf(c.bytes.data(), c.bytes.size())) << c.what;
}

TEST(FileVersion, FoundWhateverTheSizeOfThePieces) {
  // Offsets run from the start to 184, the last place a 16-byte record still fits in 200 bytes,
  // and they include places on and off a 64-byte boundary.
  for (std::size_t at : {0u, 4u, 60u, 64u, 184u}) {
    auto bytes = WithRecord(200, at, 0x00020002, 0x00080000);
    for (std::size_t piece = 1; piece <= 40; ++piece) {
      TFileVersionScanner s;
      // The last piece is shorter when the size does not divide 200; min keeps the final Feed
      // inside the buffer.
      for (std::size_t i = 0; i < bytes.size(); i += piece) s.Feed(bytes.data() + i, std::min(piece, bytes.size() - i));
      ASSERT_TRUE(s.Version()) << "record at " << at << ", pieces of " << piece;
      EXPECT_EQ(s.Version()->Text(), "2.2.8.0") << "record at " << at << ", pieces of " << piece;
    }
  }
}

TEST(FileVersion, TheFirstRecordCounts) {
  auto bytes = WithRecord(400, 40, 0x00010000, 0x00000017);
  auto second = WithRecord(400, 300, 0x00010000, 0x0001001D);
  std::copy(second.begin() + 300, second.begin() + 316, bytes.begin() + 300);
  EXPECT_EQ(FileVersionOf(bytes.data(), bytes.size())->Text(), "1.0.0.23");
}
