// The master server's request URLs: the escaping of every byte but letters
// and digits, the parameter separator, and the platform text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/master_request.h"
#include "platform/settings.h"

namespace {

// Sized for the worst case: each byte can become three characters ("%XX"), plus the terminator and
// one spare. "3.0" gets 11 bytes, and the result is read up to the first NUL.
std::string Escaped(const std::string& text, u32 flags = 0) {
  std::vector<char> buffer(3 * text.size() + 2);
  PercentEscape(text.c_str(), buffer.data(), buffer.size(), flags);
  return buffer.data();
}

// Only letters and digits pass through. The a_b~c.d-e row shows that '-', '_', '.' and '~' are
// escaped too.
TEST(PercentEscape, CopiesOnlyLettersAndDigitsAndWritesEveryOtherByteAsUpperCaseHex) {
  const struct {
    std::string text;
    const char* escaped;
  } cases[] = {
      {"3.0", "3%2E0"},
      {"Pocket PC 5.1 0", "Pocket%20PC%205%2E1%200"},
      {"O'Neil X", "O%27Neil%20X"},
      {"\xE9", "%E9"},  // unsigned: never %FFFFFFE9
      {"-1", "%2D1"},
      {"a_b~c.d-e", "a%5Fb%7Ec%2Ed%2De"},
      {"%&=?+", "%25%26%3D%3F%2B"},
      {"\x01\x7F\xFF", "%01%7F%FF"},
      {"azAZ09", "azAZ09"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Escaped(c.text), c.escaped) << c.text;
}

// The flag only changes blanks. The '.' is still written as %2E.
TEST(PercentEscape, FlagBitZeroWritesBlanksAsPlus) { EXPECT_EQ(Escaped("a b.c", kEscapeBlankAsPlus), "a+b%2Ec"); }

// Each escape needs its three characters plus the terminator. At size 4, "a" leaves indices 1 to 3
// for "%2E" and no room for the NUL, so output stops at "a". Size 5 fits "a%2E". Prefilling with
// 'X' shows that buffer[size] is never touched.
TEST(PercentEscape, AShortBufferEndsBeforeAnEscapeThatDoesNotFitWhole) {
  const struct {
    size_t size;
    const char* out;
  } cases[] = {{1, ""}, {2, "a"}, {4, "a"}, {5, "a%2E"}, {6, "a%2Eb"}};
  for (const auto& c : cases) {
    char buffer[8];
    std::memset(buffer, 'X', sizeof buffer);
    PercentEscape("a.b", buffer, c.size, 0);
    EXPECT_STREQ(buffer, c.out) << c.size;
    EXPECT_EQ(buffer[c.size], 'X') << "nothing written past the buffer of " << c.size;
  }
}

// The separator is '?' only when the base has none yet, else '&'. A null value gives an empty
// value, and -1 is escaped as %2D1.
TEST(AddQueryParam, StartsWithAQuestionMarkThenJoinsWithAmpersandsAndEscapesValues) {
  const struct {
    const char* base;
    const char* expected;
  } cases[] = {
      {"http://m/master", "http://m/master?Action=List&Name=&Port=%2D1"},
      {"http://m/master?key=1", "http://m/master?key=1&Action=List&Name=&Port=%2D1"},
  };
  for (const auto& c : cases) {
    String url(c.base);
    AddQueryParam(url, "Action", "List");
    AddQueryParam(url, "Name", nullptr);
    AddQueryParamInt(url, "Port", -1);
    EXPECT_STREQ(url.CStr(), c.expected);
  }
}

class PlatformStringTest : public testing::Test {
 protected:
  // Overrides are cleared so that later tests read the real settings.
  void TearDown() override {
    plat::ClearSettingOverride(plat::Setting::PlatformType);
    plat::ClearSettingOverride(plat::Setting::OsVersion);
  }
};

// The type compares without case ("smartphone"), and "Smartphone2003" falls to Pocket PC. The
// version's first two parts stay dotted, its third follows a blank, and a missing third part is
// written as 0.
TEST_F(PlatformStringTest, NamesTheDeviceKindAndTheSystemVersion) {
  const struct {
    const char* type;
    const char* version;
    const char* expected;
  } cases[] = {
      {"PocketPC", "5.1.0", "Pocket PC 5.1 0"},
      {"SmartPhone", "5.2.1236", "Smartphone 5.2 1236"},
      {"smartphone", "4.21", "Smartphone 4.21 0"},
      {"Smartphone2003", "4.2", "Pocket PC 4.2 0"},
  };
  for (const auto& c : cases) {
    plat::OverrideSetting(plat::Setting::PlatformType, c.type);
    plat::OverrideSetting(plat::Setting::OsVersion, c.version);
    EXPECT_STREQ(GetPlatformString().CStr(), c.expected) << c.type;
  }
}

// The base has no query, so Version takes the '?', and Platform and GameId follow with '&'.
TEST_F(PlatformStringTest, CommonParametersFollowInTheirOrder) {
  plat::OverrideSetting(plat::Setting::PlatformType, "PocketPC");
  plat::OverrideSetting(plat::Setting::OsVersion, "5.1.0");
  String url("http://m/");
  AddCommonParams(url);
  EXPECT_STREQ(url.CStr(), "http://m/?Version=3%2E0&Platform=Pocket%20PC%205%2E1%200&GameId=16");
}

}  // namespace
