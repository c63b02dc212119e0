/*
 * Tests ReportError, which formats a message with one string argument and writes it to the log
 * when logging is on. It also prints the message to stdout with an 'Error: ' prefix and stores it,
 * with a code suffix, as the application's error text. ShowFatalErrorBox builds the fault report
 * box. Report wraps a single call under a fresh TestApp and held log with stdout captured.
 * ErrorBoxes runs a windowed TestApp to show the stored text appearing in a box when the window is
 * torn down.
 */
#include "engine/framework/error_report.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "engine/base/log_file.h"
#include "platform/message_box_records.h"
#include "support/held_log.h"
#include "engine/framework/test_app.h"
#include "support/window_fixture.h"

namespace {

using testing_support::HeldLog;

struct Reported {
  HRESULT result;
  std::string logged;
  std::string printed;
  std::wstring errorText;
};

Reported Report(bool logOn, const char* format, const char* argument) {
  TestApp app;
  HeldLog held;
  testing::internal::CaptureStdout();
  // A null format goes through the overload that takes no argument.
  const HRESULT hr = format ? ReportError(app, held.log(), logOn, format, argument)
                            : ReportError(app, held.log(), logOn, nullptr);
  const std::string printed = testing::internal::GetCapturedStdout();
  return {hr, held.Written(), printed, app.ErrorText()};
}

TEST(ReportError, LogsPrintsAndLeavesTheTextForTheErrorBox) {
  const std::string long3000(3000, 'e');
  struct Case {
    const char* what;
    bool logOn;
    const char* format;
    const char* argument;
    Reported expected;
  };
  // The format is applied once, so %% becomes % while a % inside the argument is left as it is.
  // The log and print keep 1,023 characters, and the error text keeps only the first 259, with no
  // code suffix.
  const Case cases[] = {
      {"plain", true, "Data file not found, please re-install.\n%s", "\\game\\data.pak",
       {S_OK, "Data file not found, please re-install.\n\\game\\data.pak",
        "Error: Data file not found, please re-install.\n\\game\\data.pak\n",
        L"Data file not found, please re-install.\n\\game\\data.pak\nError code: 0x80004005."}},
      {"percent signs stay as they are", true, "100%% %s", "50% off",
       {S_OK, "100% 50% off", "Error: 100% 50% off\n", L"100% 50% off\nError code: 0x80004005."}},
      {"logging off still prints and sets the error", false, "gone %s", "now",
       {S_OK, "", "Error: gone now\n", L"gone now\nError code: 0x80004005."}},
      {"Latin-1 reaches the box as the same characters", true, "%s", "caf\xE9",
       {S_OK, "caf\xE9", "Error: caf\xE9\n", L"caf\xE9\nError code: 0x80004005."}},
      {"the message is cut to 1,023; the box to 259", true, "%s", long3000.c_str(),
       {S_OK, std::string(1023, 'e'), "Error: " + std::string(1023, 'e') + "\n", std::wstring(259, L'e')}},
      {"null format", true, nullptr, nullptr, {E_FAIL, "", "", L"Invalid error code description."}},
  };
  for (const Case& c : cases) {
    const Reported r = Report(c.logOn, c.format, c.argument);
    EXPECT_EQ(r.result, c.expected.result) << c.what;
    EXPECT_EQ(r.logged, c.expected.logged) << c.what;
    EXPECT_EQ(r.printed, c.expected.printed) << c.what;
    EXPECT_EQ(r.errorText, c.expected.errorText) << c.what;
  }
}

TEST(ReportError, OutOfMemoryMessageShowsTheCodeWithFiveDigits) {
  TestApp app;
  HeldLog held;
  testing::internal::CaptureStdout();
  // The code in this message is padded to five hex digits, as 0x08474 shows, and the usual suffix
  // still follows it in the error text.
  ReportError(app, held.log(), true, kOutOfMemoryFormat, OomImage);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(held.Written(), "Out of memory.\r\nError code 0x08474.");
  EXPECT_EQ(std::wstring(app.ErrorText()), L"Out of memory.\r\nError code 0x08474.\nError code: 0x80004005.");
}

class ErrorBoxes : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // With no graphics library to find, Run takes the GDI path.
    plat::OverrideSetting(plat::Setting::ProgramDir, "/nonexistent-barrowgun-dir");
    testing::internal::CaptureStderr();
  }
  void TearDown() override {
    testing::internal::GetCapturedStderr();
    WindowTest::TearDown();
  }
};

TEST_F(ErrorBoxes, ReportedErrorIsShownWhenTheWindowIsTornDown) {
  TestApp app;
  HeldLog held;
  // InitInstance fails after ReportError has stored its text, so the box shown at teardown carries
  // that text and the title-based caption.
  app.initResult = E_FAIL;
  app.onInit = [&held](TestApp& a) {
    testing::internal::CaptureStdout();
    ReportError(a, held.log(), true, "Failed to acquire resource %s.", "missing");
    testing::internal::GetCapturedStdout();
  };
  app.Run(TestApp::Config());
  ASSERT_EQ(plat::MessageBoxRecords().size(), 1u);
  EXPECT_EQ(plat::MessageBoxRecords()[0].text, L"Failed to acquire resource missing.\nError code: 0x80004005.");
  EXPECT_EQ(plat::MessageBoxRecords()[0].caption, L"Test Error");
}

TEST_F(ErrorBoxes, FatalErrorBoxNamesTheFaultAndAsksForTheLog) {
  int here = 0;
  // The address is printed as hex after 0x, padded to at least eight digits, so the expected text
  // is built the same way with PRIxPTR to suit the pointer width.
  const FaultRecord fault{0xC0000005, 0x1, &here};
  // Returns S_FALSE after showing one box that has no owner, captioned Fatal Error.
  EXPECT_EQ(ShowFatalErrorBox("The game stopped.", fault), S_FALSE);
  ASSERT_EQ(plat::MessageBoxRecords().size(), 1u);
  const plat::MessageBoxRecord& box = plat::MessageBoxRecords()[0];
  char address[32];
  std::snprintf(address, sizeof address, "%08" PRIxPTR, reinterpret_cast<uintptr_t>(&here));
  const std::string expected = std::string("The game stopped.\nCode: 0xc0000005\nFlags: 0x00000001\nAddress: 0x") +
                               address +
                               "\n\nPlease send the file log.txt from the game's folder, with the steps that led to "
                               "this error, to support@barrowgun.example.";
  EXPECT_EQ(box.text, std::wstring(expected.begin(), expected.end()));
  EXPECT_EQ(box.caption, L"Fatal Error");
  EXPECT_EQ(box.owner, nullptr);
}

}  // namespace
