/*
 * Checks the screenshot encoder with no outside decoder. Crc32 and Adler32 must give known values
 * on short inputs. A 200×120 RGB image is then encoded and its chunks are walked, checking each
 * length, each CRC, the IHDR fields and the IHDR, IDAT, IEND order. Finally IDAT's stored deflate
 * blocks are unpacked by hand and compared with the rows the image should give.
 */
#include "tests/e2e/Png.h"

#include <gtest/gtest.h>

namespace e2e {

namespace {

// Reads a big-endian 32-bit value starting at index at; the caller must make sure four bytes are
// left.
std::uint32_t Big32(const std::vector<std::uint8_t>& b, size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

}  // namespace

// Guards against screenshots that no viewer opens: wrong checksums, chunk layout or stored blocks.
TEST(Png, ChecksumsMatchKnownValuesAndTheImageReadsBack) {
  const std::uint8_t iend[] = {'I', 'E', 'N', 'D'};
  EXPECT_EQ(Crc32(iend, 4), 0xAE426082u);
  const std::uint8_t wiki[] = {'W', 'i', 'k', 'i', 'p', 'e', 'd', 'i', 'a'};
  EXPECT_EQ(Adler32(wiki, 9), 0x11E60398u);

  // 601 bytes a row: more than one stored block, whose limit is 65535 bytes.
  const int w = 200, h = 120;
  std::vector<std::uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  // The value depends on the index, so a byte moved, lost or repeated changes what reads back.
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 7 + i / 601);
  const std::vector<std::uint8_t> png = EncodePng(w, h, rgb);

  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
            (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  std::vector<std::string> types;
  std::vector<std::uint8_t> idat;
  // A chunk is a 4-byte length, a 4-byte type, n data bytes and a 4-byte CRC, so 12 + n bytes; the
  // CRC covers type and data, hence n + 4 bytes from at + 4.
  for (size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t n = Big32(png, at);
    ASSERT_LE(at + 12 + n, png.size());
    types.emplace_back(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                       png.begin() + static_cast<std::ptrdiff_t>(at + 8));
    EXPECT_EQ(Big32(png, at + 8 + n), Crc32(png.data() + at + 4, n + 4)) << types.back();
    if (types.back() == "IHDR") {
      EXPECT_EQ(Big32(png, at + 8), static_cast<std::uint32_t>(w));
      EXPECT_EQ(Big32(png, at + 12), static_cast<std::uint32_t>(h));
      EXPECT_EQ(png[at + 16], 8);  // bits per sample
      EXPECT_EQ(png[at + 17], 2);  // truecolour
    }
    if (types.back() == "IDAT")
      idat.assign(png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                  png.begin() + static_cast<std::ptrdiff_t>(at + 8 + n));
    at += 12 + n;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

  // Inflate the stored blocks by hand: each row is its filter byte 0, then the pixels.
  ASSERT_GT(idat.size(), 6u);
  // The zlib header's two bytes, read as a big-endian number, must be a multiple of 31.
  EXPECT_EQ((idat[0] * 256 + idat[1]) % 31, 0) << "zlib header check";
  std::vector<std::uint8_t> raw;
  size_t at = 2;
  int blocks = 0;
  for (bool last = false; !last; ++blocks) {
    ASSERT_LE(at + 5, idat.size());
    // In the block header, bit 0 marks the last block and bits 1–2 give the type, where 0 means
    // stored. LEN and NLEN follow as little-endian values, and NLEN is LEN with every bit flipped.
    last = idat[at] & 1;
    ASSERT_EQ(idat[at] >> 1, 0) << "not a stored block";
    const unsigned len = idat[at + 1] | idat[at + 2] << 8, nlen = idat[at + 3] | idat[at + 4] << 8;
    ASSERT_EQ(len ^ 0xFFFFu, nlen);
    ASSERT_LE(at + 5 + len, idat.size());
    raw.insert(raw.end(), idat.begin() + static_cast<std::ptrdiff_t>(at + 5),
               idat.begin() + static_cast<std::ptrdiff_t>(at + 5 + len));
    at += 5 + len;
  }
  // The raw data is 120 × (1 + 600) = 72120 bytes, which is more than the 65535-byte limit, so it
  // needs at least two blocks; the test expects exactly two.
  EXPECT_EQ(blocks, 2);
  // Exactly four bytes follow the last block: the big-endian Adler-32 of the unpacked data.
  ASSERT_EQ(at + 4, idat.size());
  EXPECT_EQ(Big32(idat, at), Adler32(raw.data(), raw.size()));
  std::vector<std::uint8_t> expected;
  for (int y = 0; y < h; ++y) {
    expected.push_back(0);
    expected.insert(expected.end(), rgb.begin() + y * w * 3, rgb.begin() + (y + 1) * w * 3);
  }
  EXPECT_TRUE(raw == expected) << "pixels do not read back";
}

}  // namespace e2e
