// JPEG decoding with libjpeg, for the pictures the program carries as resources.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/core/Image.h"

namespace qev {

// Decodes a whole JPEG file held in memory. Throws Exception on data that is not a
// complete, intact JPEG picture (a picture that decodes only in part counts as corrupt).
TPixelImage DecodeJpeg(const std::uint8_t* data, std::size_t size);

}  // namespace qev
