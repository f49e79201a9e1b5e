/* Linked only into the Windows build, beside the cross-built libjpeg.
 *
 * The program decodes its own three baseline pictures at their own size, in colour. libjpeg's
 * decoder still names, in switches chosen at run time, the parts that such pictures never
 * reach: progressive decoding, colour quantisation, merged upsampling, the fast and floating
 * inverse transforms and the scaled ones. Its build has no switch to leave them out, so the
 * link sends those names here instead (the --wrap list in cmake/Windows.cmake), and the code
 * behind them is never linked. Each one fails the way libjpeg fails for a feature left out at
 * compile time: a file that would need it is refused with that error, never decoded wrongly. */
#include <stdio.h>

#include <jpeglib.h>

#include <jerror.h>

static void Refuse(j_decompress_ptr cinfo) { ERREXIT(cinfo, JERR_NOT_COMPILED); }

void __wrap_jinit_phuff_decoder(j_decompress_ptr cinfo) { Refuse(cinfo); }
void __wrap_jinit_1pass_quantizer(j_decompress_ptr cinfo) { Refuse(cinfo); }
void __wrap_jinit_2pass_quantizer(j_decompress_ptr cinfo) { Refuse(cinfo); }
void __wrap_jinit_merged_upsampler(j_decompress_ptr cinfo) { Refuse(cinfo); }

/* Every inverse transform but the accurate 8 x 8 one. */
#define QEV_REFUSED_IDCT(name)                                                                                         \
  void __wrap_##name(j_decompress_ptr cinfo, jpeg_component_info* component, JCOEFPTR coefficients, JSAMPARRAY output, \
                     JDIMENSION column) {                                                                              \
    (void)component;                                                                                                   \
    (void)coefficients;                                                                                                \
    (void)output;                                                                                                      \
    (void)column;                                                                                                      \
    Refuse(cinfo);                                                                                                     \
  }
QEV_REFUSED_IDCT(jpeg_idct_ifast)
QEV_REFUSED_IDCT(jpeg_idct_float)
QEV_REFUSED_IDCT(jpeg_idct_1x1)
QEV_REFUSED_IDCT(jpeg_idct_2x2)
QEV_REFUSED_IDCT(jpeg_idct_3x3)
QEV_REFUSED_IDCT(jpeg_idct_4x4)
QEV_REFUSED_IDCT(jpeg_idct_5x5)
QEV_REFUSED_IDCT(jpeg_idct_6x6)
QEV_REFUSED_IDCT(jpeg_idct_7x7)
QEV_REFUSED_IDCT(jpeg_idct_9x9)
QEV_REFUSED_IDCT(jpeg_idct_10x10)
QEV_REFUSED_IDCT(jpeg_idct_11x11)
QEV_REFUSED_IDCT(jpeg_idct_12x12)
QEV_REFUSED_IDCT(jpeg_idct_13x13)
QEV_REFUSED_IDCT(jpeg_idct_14x14)
QEV_REFUSED_IDCT(jpeg_idct_15x15)
QEV_REFUSED_IDCT(jpeg_idct_16x16)
