/*
 * Writes a PNG without compressing it. Each pixel row gets a filter byte of 0, and the rows are
 * wrapped in a zlib stream of stored deflate blocks that ends with an Adler-32 of the raw rows.
 * The IHDR, IDAT and IEND chunks each end with a CRC-32 over their type and data. CrcTable is
 * built once, on its first use.
 */
#include "tests/e2e/Png.h"

#include <algorithm>
#include <array>

namespace e2e {

namespace {

const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      // 0xEDB88320 is the reflected form of the standard CRC-32 polynomial that PNG and zlib use.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
  PutBig32(out, static_cast<std::uint32_t>(data.size()));
  // start skips the length field, because the chunk CRC covers only the type and the data.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* data, size_t size, std::uint32_t crc) {
  // Inverting on entry and on exit lets a previous result passed as crc continue a checksum over
  // more data.
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = CrcTable()[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t Adler32(const std::uint8_t* data, size_t size) {
  std::uint32_t a = 1, b = 0;
  for (size_t i = 0; i < size; ++i) {
    // 65521 is the largest prime below 65536, and reducing at every step keeps a and b in 16 bits.
    a = (a + data[i]) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgb) {
  // Each row is preceded by its filter type, 0 (none).
  const size_t row = static_cast<size_t>(width) * 3;
  std::vector<std::uint8_t> raw;
  // For a width of 2, a row holds 6 pixel bytes plus its filter byte, so each line takes 7 bytes.
  raw.reserve((row + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    auto begin = rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y));
    raw.insert(raw.end(), begin, begin + static_cast<std::ptrdiff_t>(row));
  }

  // This is the zlib header for deflate with a 32K window; 0x7801 is 30721, which is 31 times 991,
  // so the header check passes.
  std::vector<std::uint8_t> z = {0x78, 0x01};
  size_t at = 0;
  // Because this is a do-while, an empty image still emits one final block of length 0.
  do {
    // A stored block holds at most 65535 bytes, so 70000 raw bytes become a block of 65535 and a
    // final block of 4465.
    const size_t n = std::min<size_t>(raw.size() - at, 65535);
    const bool last = at + n == raw.size();
    // The BFINAL bit comes with BTYPE 00 (stored), so the block header fills this whole byte.
    z.push_back(last ? 1 : 0);
    // LEN is written little-endian, followed by NLEN, its one's complement.
    z.push_back(static_cast<std::uint8_t>(n));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    z.push_back(static_cast<std::uint8_t>(~n));
    z.push_back(static_cast<std::uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  // The Adler-32 of the uncompressed bytes closes the zlib stream, written big-endian.
  PutBig32(z, Adler32(raw.data(), raw.size()));

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBig32(header, static_cast<std::uint32_t>(width));
  PutBig32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, truecolour, deflate, adaptive filters, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", z);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace e2e
