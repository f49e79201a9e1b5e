// Drawing steps that several skinned controls share.
#pragma once

#include <string>

#include "framework/core/Canvas.h"
#include "framework/core/Control.h"

namespace qev {

void FillArea(TCanvas& c, const TRect& r, TColor color);
// Text without background, in a font with its colour replaced.
void DrawTextIn(TCanvas& c, const TFont& font, TColor color, const std::string& text, TRect r, unsigned flags);
// Every other pixel of a rectangle's outline, as the system's focus frame.
void DottedFrame(TCanvas& c, const TRect& r, TColor color);
// The colour a control stands on: its parent's. The pictures cannot show what is behind them.
TColor ColorBehind(const TControl& c);

}  // namespace qev
