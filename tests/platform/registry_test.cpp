/*
 * Tests an in-memory registry. RegistryReset in SetUp and TearDown gives each test a store holding
 * the default HasKeyboard = 1 under HKCU "Software\Microsoft\Shell". Keys come from
 * RegistryCreateKey, RegistrySetDword, or RegistryLoadText, which reads .reg-style text. Keys and
 * value names match without regard to case, and closed handles are refused.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class Registry : public ::testing::Test {
 protected:
  void SetUp() override { plat::RegistryReset(); }
  void TearDown() override { plat::RegistryReset(); }

  // Opens, queries four bytes, and closes. It returns the open's error, the query's error, or -1
  // when the value exists but is not REG_DWORD.
  static LONG ReadDword(HKEY root, const wchar_t* path, const wchar_t* name, DWORD* out) {
    HKEY key = nullptr;
    LONG r = RegOpenKeyExW(root, path, 0, KEY_READ, &key);
    if (r != 0) return r;
    DWORD type = 0, size = sizeof(DWORD);
    r = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(out), &size);
    RegCloseKey(key);
    if (r == 0 && type != REG_DWORD) return -1;
    return r;
  }
};

TEST_F(Registry, HasKeyboardDefaultsToOne) {
  DWORD v = 0;
  ASSERT_EQ(ReadDword(HKEY_CURRENT_USER, L"Software\\Microsoft\\Shell", L"HasKeyboard", &v), 0);
  EXPECT_EQ(v, 1u);
}

TEST_F(Registry, NoOtherKeyExistsUntilSomeoneMakesIt) {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Marw\\Corvale Engine", 0, KEY_READ, &key),
            static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  // A failed open leaves the key null.
  EXPECT_EQ(key, nullptr);
  plat::RegistryCreateKey(HKEY_LOCAL_MACHINE, L"Software\\Marw\\Corvale Engine");
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Marw\\Corvale Engine", 0, KEY_READ, &key), 0);
  DWORD size = 4, v = 0;
  EXPECT_EQ(RegQueryValueExW(key, L"forcegdi", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &size),
            static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(RegCloseKey(key), 0);
}

TEST_F(Registry, LoadsRegStyleTextCaseInsensitively) {
  // Lines starting with ';' are comments, "HKLM" is accepted for the full root name, and \"
  // escapes a quote in a string.
  ASSERT_TRUE(plat::RegistryLoadText(
      "; display overrides\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Marw\\Corvale Engine]\r\n"
      "\"forcegdi\"=dword:00000001\r\n"
      "\"xpitch\"=dword:fffffd80\r\n"
      "[HKLM\\Software\\Text]\n"
      "\"name\"=\"a \\\"quoted\\\" text\"\n"));
  DWORD v = 0;
  ASSERT_EQ(ReadDword(HKEY_LOCAL_MACHINE, L"software\\MARW\\corvale engine", L"ForceGDI", &v), 0);
  EXPECT_EQ(v, 1u);
  ASSERT_EQ(ReadDword(HKEY_LOCAL_MACHINE, L"Software\\Marw\\Corvale Engine", L"xpitch", &v), 0);
  // 0xfffffd80 read as a signed 32-bit value is -640.
  EXPECT_EQ(static_cast<LONG>(v), -640);

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Text", 0, KEY_READ, &key), 0);
  DWORD type = 0, size = 0;
  // A null buffer asks only for the size: 15 characters plus the terminator, times 2 bytes, is 32.
  ASSERT_EQ(RegQueryValueExW(key, L"name", nullptr, &type, nullptr, &size), 0);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, (std::wcslen(L"a \"quoted\" text") + 1) * sizeof(wchar_t));
  wchar_t small[4];
  DWORD smallSize = sizeof small;
  // An 8-byte buffer is too small for 32 bytes, so the call returns ERROR_MORE_DATA.
  EXPECT_EQ(RegQueryValueExW(key, L"name", nullptr, &type, reinterpret_cast<BYTE*>(small), &smallSize),
            static_cast<LONG>(ERROR_MORE_DATA));
  wchar_t text[32];
  DWORD textSize = sizeof text;
  ASSERT_EQ(RegQueryValueExW(key, L"name", nullptr, &type, reinterpret_cast<BYTE*>(text), &textSize), 0);
  EXPECT_STREQ(text, L"a \"quoted\" text");
  RegCloseKey(key);
}

// Each bad text is rejected whole, which the failed open of key "A" confirms. "123456789" is nine
// hex digits, more than 32 bits.
TEST_F(Registry, RejectsBadTextWhole) {
  const char* bad[] = {
      "\"orphan\"=dword:1\n",                      // a value before any key
      "[HKEY_LOCAL_MACHINE\\A]\n\"v\"=dword:xyz\n",  // not hex
      "[HKEY_LOCAL_MACHINE\\A]\n\"v\"=dword:123456789\n",
      "[HKEY_LOCAL_MACHINE\\A\n",
      "[Software\\NoRoot]\n",
      "[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\"unterminated\n",
  };
  for (const char* text : bad) {
    EXPECT_FALSE(plat::RegistryLoadText(text)) << text;
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"A", 0, KEY_READ, &key), 0) << text;
  }
}

TEST_F(Registry, SubKeysOpenFromOpenKeysAndStaleHandlesAreRefused) {
  plat::RegistrySetDword(HKEY_LOCAL_MACHINE, L"Software\\Marrowick Graphics\\fmod", L"channels", 16);
  HKEY software = nullptr, fmod = nullptr;
  // Setting a value makes its full key path but not "Software" on its own as an openable key.
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_READ, &software), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  plat::RegistryCreateKey(HKEY_LOCAL_MACHINE, L"Software");
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_READ, &software), 0);
  // A subkey path can be opened relative to an already open key.
  ASSERT_EQ(RegOpenKeyExW(software, L"Marrowick Graphics\\fmod", 0, KEY_READ, &fmod), 0);
  DWORD v = 0, size = 4;
  ASSERT_EQ(RegQueryValueExW(fmod, L"channels", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &size), 0);
  EXPECT_EQ(v, 16u);
  EXPECT_EQ(RegCloseKey(fmod), 0);
  // A second close of the same handle fails, and queries through the closed handle are refused.
  EXPECT_NE(RegCloseKey(fmod), 0);
  EXPECT_NE(RegQueryValueExW(fmod, L"channels", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &size), 0);
  RegCloseKey(software);
}

}  // namespace
