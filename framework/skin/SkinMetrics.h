// The skin's sizes, colours and font, named once: the frame, the pictures and the layouts use them.
#pragma once

#include "framework/core/Types.h"

namespace qev {

// The font of every skinned control, caption and dialog.
inline constexpr const char* kSkinFontName = "Tahoma";

constexpr TColor kTitleBarColor = ColorRGB(0, 44, 200);
constexpr int kTitleBarHeight = 29;
constexpr int kTitleEndWidth = 35;
constexpr int kTitleButtonSize = 21;
// Where the frame puts its title-bar buttons; a picture button on the title bar belongs there too.
constexpr int kTitleButtonTop = 5;
constexpr int kCheckSize = 13;
constexpr int kBarPictureWidth = 13;
constexpr int kBarPictureHeight = 10;
constexpr int kDialogIconSize = 32;

}  // namespace qev
