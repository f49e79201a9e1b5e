/*
 * The look settings and the dialog icon kinds of skinned controls.
 */
#pragma once

namespace qev {

enum class TsuiUIStyle { Custom, WinXP, MacOS };

enum class TsuiIconType { suiNone, suiWarning, suiStop, suiInformation, suiHelp };

}  // namespace qev
