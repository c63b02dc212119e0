/*
 * Exercises LogSystemInfo, LogTimerInfo and ProcessorName against device facts set through the
 * plat override hooks. The log file in a temporary folder is read back afterwards. The fixture
 * points the LogFile at that folder, and its destructor clears every override so later tests see
 * the real values.
 */
#include "engine/base/diagnostic_dump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/base/log_file.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/system_info.h"
#include "platform/text_convert.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

class DiagnosticDump : public ::testing::Test {
 protected:
  // The LogFile gets the program-side path, narrowed, while Logged reads the same file through its
  // host path.
  DiagnosticDump() { m_log.SetPath(plat::Narrow(m_dir.Program("log.txt").c_str()).c_str()); }
  ~DiagnosticDump() override {
    plat::ClearAllSettingOverrides();
    plat::SetSystemParametersFail(false);
    plat::OverrideMemoryStatus(nullptr);
    plat::OverrideDiskSpace(nullptr, nullptr);
  }

  // Device facts chosen so that every figure has a known text.
  void UseKnownDevice() {
    plat::OverrideSetting(plat::Setting::OemInfo, "Test OEM 3000");
    plat::OverrideSetting(plat::Setting::PlatformType, "PocketPC");
    plat::OverrideSetting(plat::Setting::OsVersion, "4.21.1088");
    plat::OverrideSetting(plat::Setting::ProcessorType, "2577");
    MEMORYSTATUS memory{};
    memory.dwMemoryLoad = 42;
    memory.dwTotalPhys = 64u << 20;
    memory.dwAvailPhys = 4718592;  // 4.5 MB
    memory.dwTotalVirtual = 32u << 20;
    memory.dwAvailVirtual = 32768000;  // 31.25 MB
    plat::OverrideMemoryStatus(&memory);
    // Free space is 1536 MB. The total adds 2^19 bytes, half a megabyte, to 8192 MB, which prints
    // as 8192.50.
    const u64 freeBytes = u64{1536} << 20;
    const u64 totalBytes = (u64{8192} << 20) + (u64{1} << 19);  // 8192.5 MB
    plat::OverrideDiskSpace(&freeBytes, &totalBytes);
  }

  std::string Logged() {
    std::ifstream in(m_dir.Host("log.txt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TempDir m_dir;
  LogFile m_log;
};

TEST_F(DiagnosticDump, SystemInfoTextOfAKnownDevice) {
  UseKnownDevice();
  EXPECT_EQ(LogSystemInfo(m_log), S_OK);
  // The version setting "4.21.1088" is printed as "Version: 4.21" followed by "Build 1088".
  EXPECT_EQ(Logged(),
            "OEM: Test OEM 3000\n"
            "Processor: Intel Strong Arm\n"
            "Platform: PocketPC\n"
            "Version: 4.21\n"
            "Build 1088\n"
            "Platform: 3\n"
            "Mem load: 42\n"
            "Mem phys total: 64.00 MB\n"
            "Mem phys avail: 4.50 MB\n"
            "Mem virt total: 32.00 MB\n"
            "Mem virt avail: 31.25 MB\n"
            "Free disk: 1536.00 MB\n"
            "Total disk: 8192.50 MB\n"
            "\n");
}

TEST_F(DiagnosticDump, SystemInfoSaysWhatItCouldNotGet) {
  UseKnownDevice();
  // When system parameters fail, the OEM and platform lines become "could not" messages. Processor
  // type 1 is not in the name table, so it prints Unknown.
  plat::SetSystemParametersFail(true);
  plat::OverrideSetting(plat::Setting::ProcessorType, "1");
  LogSystemInfo(m_log);
  const std::string text = Logged();
  EXPECT_EQ(text.substr(0, text.find("Version:")),
            "Could not get oem info.\n"
            "Processor: Unknown\n"
            "Could not get platform info.\n");
}

TEST_F(DiagnosticDump, SystemInfoIsOneWrite) {
  UseKnownDevice();
  // The SYSTEMTIME fields are year, month, day of week, day, hour, minute, second and
  // milliseconds, so the stamp reads 14:07:09:250 03.05.2024. The second find, from offset 20,
  // makes sure that stamp appears only once, meaning the whole text went out in one write.
  const SYSTEMTIME at{2024, 3, 2, 5, 14, 7, 9, 250};
  plat::ScopedFakeClock clock(0, at);
  m_log.SetTimestamp(true);
  LogSystemInfo(m_log);
  const std::string text = Logged();
  EXPECT_EQ(text.rfind("14:07:09:250 03.05.2024  OEM: Test OEM 3000\n", 0), 0u);
  EXPECT_EQ(text.find("03.05.2024", 20), std::string::npos);
}

TEST(ProcessorName, TableOfTypes) {
  struct Case {
    DWORD type;
    const char* name;
  };
  const Case cases[] = {
      {386, "Intel 386"},    {403, "PPC 403"},     {486, "Intel 486"},   {586, "Intel Pentium"},
      {1824, "Intel 720"},   {2577, "Intel Strong Arm"}, {4000, "Mips R4000"}, {10003, "Hitachi SH3"},
      {10005, "Hitachi SH4"}, {0, "Unknown"},      {587, "Unknown"},     {10004, "Unknown"},
  };
  // Types missing from the table, such as 0, 587 and 10004, give "Unknown".
  for (const Case& c : cases) EXPECT_STREQ(ProcessorName(c.type), c.name) << c.type;
}

TEST_F(DiagnosticDump, TimerInfoSplitsTheCounterIntoWords) {
  // The counter is 5,000,000,123 = 1 * 2^32 + 705,032,827, so the high word is 1 and the low word
  // 705032827. At 1e9 counts a second that is 5,000 ms, which is the GTC line.
  plat::ScopedFakeClock clock(5'000'000'123ull);
  EXPECT_EQ(LogTimerInfo(m_log), S_OK);
  EXPECT_EQ(Logged(),
            "QPF: 0 1000000000\n"
            "QPC: 1 705032827\n"
            "QPC: 5000000123\n"
            "GTC: 5000\n"
            "\n");
}

}  // namespace
