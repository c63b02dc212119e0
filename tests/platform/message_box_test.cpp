/*
 * Tests headless message boxes and FormatMessageW. A box's answer comes from a one-shot scripted
 * answer first. Next comes the configured MessageBoxAnswer setting, used only when it is one of
 * the box's buttons. Otherwise the default button is used, which is the second with MB_DEFBUTTON2.
 * Each box is logged to stderr, with CRLF shown as " / " plus the answer number, and kept in
 * MessageBoxRecords.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include "platform/format_message.h"
#include "platform/last_error.h"
#include "platform/message_box_records.h"
#include "support/window_fixture.h"

namespace {

class MessageBoxes : public testing_support::WindowTest {};

TEST_F(MessageBoxes, HeadlessBoxesAnswerScriptedThenConfiguredThenDefault) {
  testing::internal::CaptureStderr();
  // The scripted answer is used once; the next box falls back to its default, IDYES.
  plat::ScriptMessageBoxAnswer(IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, L"Low memory.\r\nGo on?", L"Barrowgun", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, L"Go on?", L"Barrowgun", MB_YESNO), IDYES);
  EXPECT_EQ(MessageBoxW(nullptr, L"Go on?", L"Barrowgun", MB_YESNO | MB_DEFBUTTON2), IDNO);
  plat::OverrideSetting(plat::Setting::MessageBoxAnswer, "IDCANCEL");
  EXPECT_EQ(MessageBoxW(nullptr, L"x", L"y", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBoxW(nullptr, L"x", L"y", MB_YESNO), IDYES);  // not one of its buttons
  const std::string err = testing::internal::GetCapturedStderr();
  // 7 is IDNO's value.
  EXPECT_NE(err.find("message box \"Barrowgun\": Low memory. / Go on? [answer 7]\n"), std::string::npos) << err;
  // Every box is recorded, five in all, with its original text and type.
  ASSERT_EQ(plat::MessageBoxRecords().size(), 5u);
  EXPECT_EQ(plat::MessageBoxRecords()[0].text, L"Low memory.\r\nGo on?");
  EXPECT_EQ(plat::MessageBoxRecords()[0].type, MB_YESNO);
}

TEST(FormatMessage, KnownCodesGiveTextsAndUnknownOnesNone) {
  struct Case {
    DWORD code;
    const wchar_t* text;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, L"The system cannot find the file specified.\r\n"},
      {ERROR_NOT_ENOUGH_MEMORY, L"Not enough storage is available to process this command.\r\n"},
      {ERROR_INVALID_PARAMETER, L"The parameter is incorrect.\r\n"},
      {ERROR_PROC_NOT_FOUND, L"The specified procedure could not be found.\r\n"},
      {12345, nullptr},
  };
  const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  for (const Case& c : cases) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the call stores a pointer through `&text`, hence the cast. The count
    // excludes the terminator, and LocalFree returns null on success. The unknown code 12345 gives
    // 0 and ERROR_MR_MID_NOT_FOUND.
    const DWORD n = FormatMessageW(flags, nullptr, c.code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (!c.text) {
      EXPECT_EQ(n, 0u);
      EXPECT_EQ(GetLastError(), ERROR_MR_MID_NOT_FOUND);
      continue;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text), c.text);
    EXPECT_EQ(n, std::wcslen(c.text));
    EXPECT_EQ(LocalFree(text), nullptr);
  }
  wchar_t small[8];
  // An 8-character buffer holds 7 characters plus the terminator, and the call returns 7.
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, small, 8, nullptr), 7u);
  EXPECT_EQ(std::wstring(small), L"The sys");
}

}  // namespace
