/*
 * Tests the system-information calls: texts and versions read from settings overrides, the
 * defaults when none are set, a switch that forces failure, and a memory status that is either
 * measured or replaced by a given struct. Each test changes plat state, and the fixture's TearDown
 * undoes all three kinds, so no test sees another's values.
 */
#include "platform/system_info.h"

#include <gtest/gtest.h>

#include "platform/settings.h"

namespace {

class SystemInfo : public ::testing::Test {
 protected:
  // Runs after every test, even a failed one, so DesktopDefaults gets the built-in values whatever
  // order the tests run in.
  void TearDown() override {
    plat::ClearAllSettingOverrides();
    plat::SetSystemParametersFail(false);
    plat::OverrideMemoryStatus(nullptr);
  }
};

TEST_F(SystemInfo, TextsComeFromSettingsAndAreCutToTheBuffer) {
  plat::OverrideSetting(plat::Setting::PlatformType, "SmartPhone");
  plat::OverrideSetting(plat::Setting::OemInfo, "Compaq iPAQ H3800");
  wchar_t text[256];
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof text, text, 0));
  EXPECT_STREQ(text, L"SmartPhone");
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETOEMINFO, sizeof text, text, 0));
  EXPECT_STREQ(text, L"Compaq iPAQ H3800");
  wchar_t small[6];
  // The size argument is in bytes, and sizeof small holds six wide characters, so the text is cut
  // to five characters and a terminating NUL.
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETOEMINFO, sizeof small, small, 0));
  EXPECT_STREQ(small, L"Compa");
  // With the fail switch on, the same call that just succeeded returns false.
  plat::SetSystemParametersFail(true);
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETOEMINFO, sizeof text, text, 0));
}

TEST_F(SystemInfo, DesktopDefaults) {
  wchar_t text[256];
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof text, text, 0));
  EXPECT_STREQ(text, L"PocketPC");
  OSVERSIONINFOW v{};
  v.dwOSVersionInfoSize = sizeof v;
  ASSERT_TRUE(GetVersionExW(&v));
  EXPECT_EQ(v.dwMajorVersion, 5u);
  EXPECT_EQ(v.dwMinorVersion, 2u);
  EXPECT_EQ(v.dwPlatformId, VER_PLATFORM_WIN32_CE);
  EXPECT_STREQ(v.szCSDVersion, L"");
}

TEST_F(SystemInfo, VersionAndProcessorOverrides) {
  // The dotted version string splits into major, minor and build: 4, 21 and 1088.
  plat::OverrideSetting(plat::Setting::OsVersion, "4.21.1088");
  plat::OverrideSetting(plat::Setting::ProcessorType, "2577");
  OSVERSIONINFOW v{};
  // dwOSVersionInfoSize is left zero here, and the call is still expected to succeed.
  ASSERT_TRUE(GetVersionExW(&v));
  EXPECT_EQ(v.dwMajorVersion, 4u);
  EXPECT_EQ(v.dwMinorVersion, 21u);
  EXPECT_EQ(v.dwBuildNumber, 1088u);
  SYSTEM_INFO si{};
  GetSystemInfo(&si);
  EXPECT_EQ(si.dwProcessorType, 2577u);
}

TEST_F(SystemInfo, MemoryStatusIsRealOrOverridden) {
  MEMORYSTATUS m{};
  GlobalMemoryStatus(&m);
  // A measured reading: total memory above zero and a load percentage of at most 100.
  EXPECT_GT(m.dwTotalPhys, 0u);
  EXPECT_LE(m.dwMemoryLoad, 100u);
  MEMORYSTATUS small{};
  small.dwAvailPhys = 4718592;  // 4.50 MB
  small.dwTotalPhys = 32 << 20;
  // From here the given struct is returned instead of measured values. Its dwLength was left zero,
  // yet the result has it set to the struct size.
  plat::OverrideMemoryStatus(&small);
  GlobalMemoryStatus(&m);
  EXPECT_EQ(m.dwAvailPhys, 4718592u);
  EXPECT_EQ(m.dwLength, sizeof(MEMORYSTATUS));
}

}  // namespace
