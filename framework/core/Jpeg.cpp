#include "framework/core/Jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <limits>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

#include "framework/core/Exception.h"

namespace qev {

namespace {

// libjpeg is C: an error must leave it by longjmp, never by a C++ exception through its frames.
struct TJpegError {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<TJpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// libjpeg only warns on truncated or damaged entropy data and fills the rest with grey;
// a half-grey picture on the window is a fault, so a warning ends the decoding too.
void EmitMessage(j_common_ptr cinfo, int level) {
  if (level < 0) ErrorExit(cinfo);
}

// Decoding limit: far above any picture of the program, and keeps width * height * 4 inside
// a 32-bit size_t.
constexpr unsigned long kMaxPixels = 64ul * 1024 * 1024;

struct TSession {
  jpeg_decompress_struct cinfo{};
  TJpegError err{};
  ~TSession() { jpeg_destroy_decompress(&cinfo); }
};

// No object with a destructor lives in this frame, so the longjmp back to it is defined.
bool Decode(TSession& s, const std::uint8_t* data, std::size_t size, TPixelImage& out) {
  s.cinfo.err = jpeg_std_error(&s.err.pub);
  s.err.pub.error_exit = ErrorExit;
  s.err.pub.emit_message = EmitMessage;
  if (setjmp(s.err.jump)) return false;

  jpeg_create_decompress(&s.cinfo);
  // 64-bit Windows: unsigned long is narrower than size_t.
  if constexpr (sizeof(std::size_t) > sizeof(unsigned long))
    if (size > std::numeric_limits<unsigned long>::max()) ERREXIT(&s.cinfo, JERR_BUFFER_SIZE);
  jpeg_mem_src(&s.cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&s.cinfo, TRUE);
  s.cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&s.cinfo);
  const JDIMENSION w = s.cinfo.output_width, h = s.cinfo.output_height;
  if (static_cast<unsigned long long>(w) * h > kMaxPixels) ERREXIT(&s.cinfo, JERR_IMAGE_TOO_BIG);

  out.Width = static_cast<int>(w);
  out.Height = static_cast<int>(h);
  out.Pixels.assign(static_cast<std::size_t>(w) * h, 0);
  // Row buffer from libjpeg's own pool: freed with the session, whatever way the decoding ends.
  JSAMPARRAY row = (*s.cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&s.cinfo), JPOOL_IMAGE, w * 3, 1);
  while (s.cinfo.output_scanline < h) {
    std::uint32_t* dst = out.Pixels.data() + static_cast<std::size_t>(s.cinfo.output_scanline) * w;
    jpeg_read_scanlines(&s.cinfo, row, 1);
    const JSAMPLE* p = row[0];
    for (JDIMENSION x = 0; x < w; ++x, p += 3)
      dst[x] = (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
  }
  jpeg_finish_decompress(&s.cinfo);
  return true;
}

}  // namespace

TPixelImage DecodeJpeg(const std::uint8_t* data, std::size_t size) {
  TSession session;
  TPixelImage out;
  if (!Decode(session, data, size, out)) throw Exception(std::string("JPEG error: ") + session.err.message);
  return out;
}

}  // namespace qev
