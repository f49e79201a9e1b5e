// Plain value types shared by the whole component layer. No platform headers here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qev {

// 0x00BBGGRR, or 0x80000000 | system colour index.
using TColor = std::uint32_t;

// Red goes in the low byte, then green, then blue. Each part is masked to 8 bits, so ColorRGB(0,
// 120, 215) gives 0x00D77800 and a part of 256 becomes 0.
constexpr TColor ColorRGB(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// These do not test the system flag, so on a system colour they return parts of its index:
// RedOf(clWindow) is 5.
constexpr int RedOf(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr TColor clSystemColor = 0x80000000u;
// Only the top bit is tested, and the index is taken from the low byte alone.
constexpr bool IsSystemColor(TColor c) { return (c & clSystemColor) != 0; }
constexpr int SystemColorIndex(TColor c) { return static_cast<int>(c & 0xFF); }

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clGray = 0x808080;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clRed = 0x0000FF;
// The top bit is clear, so IsSystemColor(clNone) is false.
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;

struct TPoint {
  int X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};

// Contains includes Left and Top but not Right and Bottom: {0,0,10,10} contains (9,9) but not
// (10,10). Edges are not normalised, so Width and Height can be negative.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  // All four edges move together, so the size is kept.
  TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  bool operator==(const TRect&) const = default;
};

// Bounds(5, 5, 10, 20) gives {5, 5, 15, 25}.
constexpr TRect Bounds(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// Each flag is its own bit, so keys, mouse buttons and the double-click mark combine with | into
// one TShiftState.
enum TShiftFlag : unsigned {
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
  ssLeft = 1u << 3,
  ssRight = 1u << 4,
  ssMiddle = 1u << 5,
  ssDouble = 1u << 6,
};
using TShiftState = unsigned;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

enum class TCursor { crDefault, crArrow, crHandPoint, crHourGlass, crIBeam };

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Modal results, the standard codes.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

// Virtual-key codes the program looks at (the system's VK_ names are macros of <windows.h>).
constexpr std::uint16_t vkTab = 9;
constexpr std::uint16_t vkReturn = 13;
constexpr std::uint16_t vkEscape = 27;
constexpr std::uint16_t vkSpace = 32;
constexpr std::uint16_t vkPrior = 33;
constexpr std::uint16_t vkNext = 34;
constexpr std::uint16_t vkEnd = 35;
constexpr std::uint16_t vkHome = 36;
constexpr std::uint16_t vkLeft = 37;
constexpr std::uint16_t vkUp = 38;
constexpr std::uint16_t vkRight = 39;
constexpr std::uint16_t vkDown = 40;
// Letter keys use the code of their upper-case character.
constexpr std::uint16_t vkC = 'C';
constexpr std::uint16_t vkF4 = 115;

// The virtual destructor lets an object be deleted through a TObject pointer, the sender type of
// every event.
class TObject {
 public:
  virtual ~TObject() = default;
};

class TComponent;
using TNotifyEvent = std::function<void(TObject* sender)>;
using TKeyEvent = std::function<void(TObject* sender, std::uint16_t& key, TShiftState shift)>;
using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;

}  // namespace qev
