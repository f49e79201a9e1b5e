// Rules of the base window that need no window: placing, clamping, term substitution, modules.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/Types.h"

namespace qev {

// The left of a button that is not moved.
constexpr int kNotPlaced = -1;

struct TTitleButtonLefts {
  int Catraca;  // kNotPlaced unless the turnstile button is visible
  int Minimizar;
  int Bandeja;
};

// Left positions (relative to the frame) of the title-bar image buttons for a window W wide.
TTitleButtonLefts TitleButtonLefts(int windowWidth, bool catracaVisible);

// One pass of the keep-on-screen rule; the last test wins when the window is larger than the screen.
TPoint ClampToScreen(int left, int top, int width, int height, int screenWidth, int screenHeight);

// Ctrl+Shift+C exactly: no Alt, no mouse button.
bool IsCalculatorShortcut(std::uint16_t key, TShiftState shift);

// Every occurrence, left to right, without searching the inserted text again.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);

// The audience word for a TipoPublico value; empty outside 0 to 5.
std::string AudienceTerm(std::int32_t tipoPublico, bool capitalised, bool plural);

// The module file of a ModeloCatraca value; empty for 0 and above 18.
std::string ModuleFileName(std::uint8_t modeloCatraca);

// Folder part of a path up to and including its last backslash or drive colon.
std::string ExtractFilePath(const std::string& path);

// The command line that starts a module: its path quoted, one space, then the parameter unchanged.
std::string ModuleCommandLine(const std::string& modulePath, const std::string& parametro);

}  // namespace qev
