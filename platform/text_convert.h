// Conversions between the program's narrow texts and the system's wide ones.
//
// The program's narrow texts are in the handheld's ANSI code page, taken here
// as Latin-1: each byte is the code point of the same value, so a conversion
// there and back loses nothing. Wide characters above 255 become '?'.
// File names reach Linux as UTF-8.
#pragma once

#include <string>

#include "platform/types.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;

// Win32 semantics: a source length of -1 converts through the terminating NUL
// (and counts it); a destination size of 0 asks for the size needed. Returns
// the characters written, or 0 with ERROR_INSUFFICIENT_BUFFER.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int srcLength, wchar_t* dst, int dstSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, const wchar_t* src, int srcLength, char* dst, int dstSize,
                        const char* defaultChar, BOOL* usedDefault);

namespace plat {
std::wstring Widen(const char* latin1);
std::string Narrow(const wchar_t* wide);
std::string WideToUtf8(const wchar_t* wide);
std::wstring Utf8ToWide(const char* utf8);
}  // namespace plat
