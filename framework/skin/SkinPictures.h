// The skin's own pictures, drawn in code: title bar, title-bar buttons, push-button face, check
// marks, progress stripes and dialog icons. Pictures have no transparency, so each one is drawn
// over the colour (or title-bar row) it will stand on.
#pragma once

#include "framework/core/Image.h"
#include "framework/core/Types.h"
#include "framework/skin/SkinMetrics.h"
#include "framework/skin/SkinTypes.h"

namespace qev {

class TsuiImageButton;

enum class TTitleGlyph { None, Close, Minimize, Maximize, Menu, Tray, Turnstile };
enum class TButtonState { Normal, Hot, Pressed };
enum class TTitleSection { LeftEnd, Middle, RightEnd };

// A plain colour of a picture, 0x00RRGGBB; system colours are resolved through the backend.
std::uint32_t PixelOf(TColor c);

// The colour of a title-bar row; `base` is the frame's border colour.
TColor TitleBarColorAt(int y, TColor base = kTitleBarColor);
// A section of the title bar, kTitleBarHeight high: the two ends are kTitleEndWidth wide and
// carry the rounded top corners; the middle is stretched between them.
TPixelImage TitleBarPicture(TTitleSection section, TColor base = kTitleBarColor, int roundCorner = 13);

// A kTitleButtonSize square title-bar button, blue (red-orange for Close) with a white glyph,
// its corners showing the title bar as it is from row `top` down.
TPixelImage TitleButtonPicture(TTitleGlyph glyph, TButtonState state, TColor base = kTitleBarColor,
                               int top = kTitleButtonTop);
// Gives a picture button the three state pictures of a glyph.
void UseTitleGlyph(TsuiImageButton& button, TTitleGlyph glyph);

TPixelImage PushButtonPicture(int width, int height, TButtonState state, bool focused, bool enabled, TColor background);
// A kCheckSize square check box (or radio circle).
TPixelImage CheckPicture(bool radio, bool checked, bool enabled, TColor background);
// The tile of a MacOS-style progress bar: glossy blue with diagonal stripes, seamless side by side.
TPixelImage MacOSBarPicture();
TPixelImage DialogIconPicture(TsuiIconType type, TColor background);

// The same picture with rows repeated or dropped to a new height.
TPixelImage ScaleHeight(const TPixelImage& image, int height);

}  // namespace qev
