/*
 * Finds a key's value in key-value text and parses numbers with range checks. Each Read* helper
 * copies the value into a stack buffer of kConfigValueMax bytes. A find error (-1 or -2) is passed
 * through, and a parse failure becomes -3.
 */
#include "engine/base/config_text.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/base/text_scan.h"

i32 FindConfigValue(const char* text, const char* key, char* dst, i32 max) {
  if (!text || !key || !*key || !dst || max < 1) return -1;
  const size_t keyLength = std::strlen(key);
  const char* p = std::strstr(text, key);
  while (p && !IsBlank(p[keyLength])) p = std::strstr(p + keyLength, key);
  if (!p) return -1;
  const char* value = p + keyLength;
  SkipBlanks(value);
  // The end of the value's own line, whatever line ends the rest of the text uses.
  const size_t length = std::strcspn(value, "\r\n");
  // The NUL needs a byte of its own, so with max 256 a value of 255 characters fits and 256 fails.
  if (length >= static_cast<size_t>(max)) {
    dst[0] = '\0';
    return -2;
  }
  std::memcpy(dst, value, length);
  dst[length] = '\0';
  TrimRight(dst);
  // The length is counted after trimming, so trailing blanks are not included.
  return static_cast<i32>(std::strlen(dst));
}

i32 ParseInt(const char* text, i32* value) {
  if (!text) return 0;
  char* end = nullptr;
  errno = 0;
  const long long n = std::strtoll(text, &end, 10);
  // The value is parsed as a long long and then checked against the i32 range. "3000000000"
  // parses, but it is above INT32_MAX and gives 0.
  if (end == text || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return 0;
  *value = static_cast<i32>(n);
  return 1;
}

i32 ParseFloat(const char* text, float* value) {
  if (!text) return 0;
  char* end = nullptr;
  errno = 0;
  const float f = std::strtof(text, &end);
  // Only an overflow to infinity fails. A value that underflows sets ERANGE but is still accepted.
  if (end == text || (errno == ERANGE && std::isinf(f))) return 0;
  *value = f;
  return 1;
}

i32 ReadConfigInt(const char* text, const char* key, i32* value) {
  char buffer[kConfigValueMax];
  const i32 found = FindConfigValue(text, key, buffer, kConfigValueMax);
  if (found < 0) return found;
  return ParseInt(buffer, value) ? 1 : -3;
}

i32 ReadConfigFloat(const char* text, const char* key, float* value) {
  char buffer[kConfigValueMax];
  const i32 found = FindConfigValue(text, key, buffer, kConfigValueMax);
  if (found < 0) return found;
  return ParseFloat(buffer, value) ? 1 : -3;
}

i32 ReadConfigString(const char* text, const char* key, String& value) {
  char buffer[kConfigValueMax];
  const i32 found = FindConfigValue(text, key, buffer, kConfigValueMax);
  if (found >= 0) value = String(buffer);
  return found;
}
