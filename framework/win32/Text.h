/*
 * Converts text between UTF-8 strings and UTF-16 wide strings for Win32 calls.
 */
#pragma once

#include <string>

namespace qev::win32 {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);
std::string Narrow(const wchar_t* utf16, int length);

}  // namespace qev::win32
