/*
 * Converts text between wide characters and narrow bytes, both under Win32 calls and as plain
 * helpers. A code page of CP_UTF8 goes through UTF-8 and every other value is handled as Latin-1.
 * The Win32 calls convert into a temporary string first, so a size query and a real call share one
 * path and an undersized buffer is never partly written.
 */
#include "platform/text_convert.h"

#include <cwchar>
#include <cstring>

#include "platform/last_error.h"

namespace {

// UTF-8 encoding of one code point; invalid ones become U+FFFD.
void AppendUtf8(std::string& out, u32 c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD, const char* src, int srcLength, wchar_t* dst, int dstSize) {
  if (!src || dstSize < 0 || (dstSize > 0 && !dst)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring converted;
  // With a length of -1 the copied bytes include the NUL. Utf8ToWide stops at the first NUL it
  // meets, and the next check puts back one wide NUL so the returned count includes it.
  if (codePage == CP_UTF8) {
    const std::string bytes = srcLength < 0 ? std::string(src, std::strlen(src) + 1) : std::string(src, srcLength);
    converted = plat::Utf8ToWide(bytes.c_str());
    if (bytes.size() > std::strlen(bytes.c_str())) converted.push_back(L'\0');
  } else {
    // In the Latin-1 path each byte becomes the wide character of the same value, and any NUL is
    // copied like other bytes.
    const size_t n = srcLength < 0 ? std::strlen(src) + 1 : static_cast<size_t>(srcLength);
    converted.resize(n);
    for (size_t i = 0; i < n; ++i) converted[i] = static_cast<wchar_t>(static_cast<unsigned char>(src[i]));
  }
  const int needed = static_cast<int>(converted.size());
  // A size query returns here, before the buffer check, so dst may be null.
  if (dstSize == 0) return needed;
  if (needed > dstSize) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::wmemcpy(dst, converted.data(), converted.size());
  return needed;
}

int WideCharToMultiByte(UINT codePage, DWORD, const wchar_t* src, int srcLength, char* dst, int dstSize,
                        const char* defaultChar, BOOL* usedDefault) {
  if (!src || dstSize < 0 || (dstSize > 0 && !dst)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const size_t n = srcLength < 0 ? std::wcslen(src) + 1 : static_cast<size_t>(srcLength);
  std::string converted;
  bool defaulted = false;
  if (codePage == CP_UTF8) {
    // A NUL counted by length -1 encodes as a single zero byte.
    for (size_t i = 0; i < n; ++i) AppendUtf8(converted, static_cast<u32>(src[i]));
  } else {
    const char fallback = defaultChar ? *defaultChar : '?';
    for (size_t i = 0; i < n; ++i) {
      const u32 c = static_cast<u32>(src[i]);
      if (c > 0xFF) {
        converted += fallback;
        defaulted = true;
      } else {
        converted += static_cast<char>(c);
      }
    }
  }
  // The flag is also set on a size query, and it is always FALSE for UTF-8.
  if (usedDefault) *usedDefault = defaulted ? TRUE : FALSE;
  const int needed = static_cast<int>(converted.size());
  if (dstSize == 0) return needed;
  if (needed > dstSize) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(dst, converted.data(), converted.size());
  return needed;
}

namespace plat {

std::wstring Widen(const char* latin1) {
  std::wstring out;
  if (!latin1) return out;
  for (const char* p = latin1; *p; ++p) out += static_cast<wchar_t>(static_cast<unsigned char>(*p));
  return out;
}

std::string Narrow(const wchar_t* wide) {
  std::string out;
  if (!wide) return out;
  // Characters above 0xFF become '?', with no way to tell them from a real '?'.
  for (const wchar_t* p = wide; *p; ++p) out += static_cast<u32>(*p) > 0xFF ? '?' : static_cast<char>(*p);
  return out;
}

std::string WideToUtf8(const wchar_t* wide) {
  std::string out;
  if (!wide) return out;
  for (const wchar_t* p = wide; *p; ++p) AppendUtf8(out, static_cast<u32>(*p));
  return out;
}

std::wstring Utf8ToWide(const char* utf8) {
  std::wstring out;
  if (!utf8) return out;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p) {
    u32 c = *p;
    int extra = 0;
    if (c < 0x80) {
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      c &= 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      c &= 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      c &= 0x07;
      extra = 3;
    } else {
      // A stray continuation byte, or a lead byte of 0xF8 or above, gives one U+FFFD and uses up
      // only that byte.
      out += static_cast<wchar_t>(0xFFFD);
      ++p;
      continue;
    }
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i) {
      // A missing continuation byte, including the NUL at the end of the text, stops the sequence
      // without using that byte. The sequence becomes one U+FFFD and the byte is read again as a
      // new lead.
      if ((*p & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (*p & 0x3F);
      ++p;
    }
    out += static_cast<wchar_t>(ok ? c : 0xFFFD);
  }
  return out;
}

}  // namespace plat
