/*
 * Builds master server request URLs: each value is percent-escaped into a buffer sized for the
 * worst case and appended after "?" or "&". AddCommonParams appends the protocol version, a
 * platform text read from the OS and the game id.
 */
#include "net/master_request.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/system_info.h"

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Folds only ASCII A-Z to lower case, and counts the texts equal only when both end together, so
// "smart" does not match "smartphone".
bool EqualsIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    const char x = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a + 32) : *a;
    const char y = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b + 32) : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

}  // namespace

void PercentEscape(const char* text, char* buffer, size_t size, u32 flags) {
  if (!buffer || size == 0) return;
  size_t out = 0;
  for (const char* p = text ? text : ""; *p; ++p) {
    // Unsigned, so 0xE9 is "%E9" and never a sign-extended "%FFFFFFE9".
    const unsigned char c = static_cast<unsigned char>(*p);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain || (c == ' ' && (flags & kEscapeBlankAsPlus))) {
      // A plain byte needs one slot besides the terminator, and an escape needs three. With size
      // 4, "é" becomes "%E9" plus the terminator; with size 3 the output stops before it and stays
      // empty but terminated.
      if (out + 1 >= size) break;
      buffer[out++] = plain ? static_cast<char>(c) : '+';
    } else {
      if (out + 3 >= size) break;
      buffer[out++] = '%';
      buffer[out++] = kHex[c >> 4];
      buffer[out++] = kHex[c & 15];
    }
  }
  buffer[out] = 0;
}

void AddQueryParam(String& url, const char* name, const char* value) {
  url.Append(std::strchr(url.CStr(), '?') ? "&" : "?");
  url.Append(name);
  url.Append("=");
  if (!value || !*value) return;
  // At most three bytes per input byte, plus the terminator and one spare: "a b" gets 11 bytes and
  // needs 6 for "a%20b".
  std::vector<char> escaped(3 * std::strlen(value) + 2);
  PercentEscape(value, escaped.data(), escaped.size(), 0);
  url.Append(escaped.data());
}

void AddQueryParamInt(String& url, const char* name, i32 value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  AddQueryParam(url, name, text);
}

String GetPlatformString() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  GetVersionExW(&version);
  wchar_t wide[64] = {};
  char type[64] = {};
  // The wide type name is narrowed one character at a time, with non-ASCII characters written as
  // '?'. When the call fails, type stays empty and the Pocket PC format is chosen.
  if (SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof wide, wide, 0)) {
    for (size_t i = 0; i + 1 < sizeof type && wide[i]; ++i) type[i] = wide[i] < 128 ? static_cast<char>(wide[i]) : '?';
  }
  const char* format = EqualsIgnoringCase(type, "smartphone") ? "Smartphone %u.%u %u" : "Pocket PC %u.%u %u";
  char text[96];
  std::snprintf(text, sizeof text, format, static_cast<unsigned>(version.dwMajorVersion),
                static_cast<unsigned>(version.dwMinorVersion), static_cast<unsigned>(version.dwBuildNumber));
  return String(text);
}

void AddCommonParams(String& url) {
  AddQueryParam(url, "Version", kMasterProtocolVersion);
  AddQueryParam(url, "Platform", GetPlatformString().CStr());
  AddQueryParamInt(url, "GameId", kMasterGameId);
}
