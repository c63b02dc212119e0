/*
 * Checks the text LogGxInfo writes about a GX display: the GAPI properties, one line per set
 * format flag, the DRAM flag, the key codes, the raw frame buffer escape's answer and, when a
 * library is loaded, facts about its file. The fixture fills the display's properties and keys
 * directly, so most tests need no library; the output is read back through a HeldLog. A null
 * display writes nothing and returns S_FALSE, a real one S_OK.
 */
#include "engine/framework/gx_info_log.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/base/log_file.h"
#include "engine/framework/gx_display.h"
#include "platform/gdi.h"
#include "platform/screen.h"
#include "platform/text_convert.h"
#include "support/held_log.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"

namespace {

using testing_support::TempDir;

// TearDown unloads the display because LibraryFileFacts loads a real library into it.
class GxInfoLog : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
  }
  void TearDown() override {
    m_display.Unload();
    WindowTest::TearDown();
  }
  // A display as GX leaves it on a 240 x 320 handheld, without a library.
  void UseHandheldDisplay() {
    // Field order gives width 240, height 320, xpitch 2, ypitch 480, 16 bits and format flags
    // 0xA0, the values kHandheldLines expects.
    m_display.m_properties = GXDisplayProperties{240, 320, 2, 480, 16, 0xA0};
    m_display.m_keys = DefaultGxKeys();
    m_display.m_isDramBuffer = 1;
  }
  std::string Logged() const { return m_held.Written(); }

  // m_held is declared before m_log so it exists when m_log is bound to its log.
  testing_support::HeldLog m_held;
  LogFile& m_log = m_held.log();
  GxDisplay m_display;
};

// The part of the handheld output that does not depend on the escape; each test appends its own
// ExtEscape line.
const char kHandheldLines[] =
    "GAPI properties:\n"
    "width:240 height:320\n"
    "xpitch:2 ypitch:480\n"
    "ffFormat:0x000000a0\n"
    "format flags:\n"
    "Pixel values contain actual level information.\n"
    "565\n"
    "DRAM Buffer: 1\n"
    "vkUp:    38\n"
    "vkDown:  40\n"
    "vkLeft:  37\n"
    "vkRight: 39\n"
    "vkA:     114\n"
    "vkB:     113\n"
    "vkC:     27\n"
    "vkStart: 9\n"
    "GETRAWFRAMEBUFFER info\n";

TEST_F(GxInfoLog, NoDisplayWritesNothing) {
  EXPECT_EQ(LogGxInfo(m_log, nullptr), S_FALSE);
  EXPECT_EQ(Logged(), "");
}

TEST_F(GxInfoLog, PropertiesFlagsAndKeysOfAHandheld) {
  UseHandheldDisplay();
  EXPECT_EQ(LogGxInfo(m_log, &m_display), S_OK);
  // With the escape unsupported by default, ExtEscape returns 0 and the record ends with an empty
  // line.
  EXPECT_EQ(Logged(), std::string(kHandheldLines) + "ExtEscape returned 0\n\n");
}

TEST_F(GxInfoLog, EveryFormatFlagHasItsLine) {
  // 0x7F8 | 0x1 | 0x800 is 0xFF9; m_isDramBuffer stays 0 here, so the DRAM line reads 0.
  m_display.m_properties.ffFormat = 0x7F8 | 0x1 | 0x800;  // all named flags, and two unnamed ones
  LogGxInfo(m_log, &m_display);
  const std::string text = Logged();
  // Cuts out just the flag lines, from "format flags:" up to the DRAM line.
  const std::string flags = text.substr(text.find("format flags:\n"), text.find("DRAM") - text.find("format flags:\n"));
  EXPECT_EQ(flags,
            "format flags:\n"
            "Screen is rotated 270 degrees.\n"
            "Pixel values are indexes into a palette.\n"
            "Pixel values contain actual level information.\n"
            "555\n565\n888\n444\n"
            "Direct Inverted\n");
  EXPECT_NE(text.find("ffFormat:0x00000ff9\n"), std::string::npos);
  EXPECT_NE(text.find("DRAM Buffer: 0\n"), std::string::npos);
}

TEST_F(GxInfoLog, RawFrameBufferRecordWhenTheEscapeAnswers) {
  UseHandheldDisplay();
  plat::SetRawFrameBufferMode(plat::RawFrameBufferMode::Supported);
  LogGxInfo(m_log, &m_display);
  char pixels[32];
  // The frame pointer is printed as at least eight lower-case hex digits, the same as the log's
  // format.
  std::snprintf(pixels, sizeof pixels, "%08" PRIxPTR, reinterpret_cast<uintptr_t>(plat::ScreenPixels()));
  const std::string text = Logged();
  ASSERT_EQ(text.rfind(kHandheldLines, 0), 0u);
  // sizeof counts the terminating zero, hence the - 1 to land right after the prefix.
  const std::string tail = text.substr(sizeof kHandheldLines - 1);
  // The device context's value is the one thing not known beforehand.
  const std::string hdcLine = "ExtEscape returned 1\nHDC ";
  ASSERT_EQ(tail.rfind(hdcLine, 0), 0u) << tail;
  const size_t hdcEnd = tail.find('\n', hdcLine.size());
  const std::string hdc = tail.substr(hdcLine.size(), hdcEnd - hdcLine.size());
  EXPECT_GE(hdc.size(), 8u);
  EXPECT_EQ(hdc.find_first_not_of("0123456789abcdef"), std::string::npos) << hdc;
  EXPECT_EQ(tail.substr(hdcEnd + 1), std::string("cxPixels:240 cyPixels:320\n"
                                                 "cxStride:2 cyStride:480\n"
                                                 "pFramePointer: ") +
                                         pixels +
                                         "\n"
                                         "wBPP: 16\n"
                                         "wFormat: 1\n"
                                         "\n");
  EXPECT_EQ(plat::LiveGdiObjects(), 0);  // the screen's device context was given back

  // Forget empties the held text so the failing escape's record is checked on its own.
  m_held.Forget();
  plat::SetRawFrameBufferMode(plat::RawFrameBufferMode::Fails);
  LogGxInfo(m_log, &m_display);
  // A failing escape logs -1 and no raw frame buffer record.
  EXPECT_EQ(Logged(), std::string(kHandheldLines) + "ExtEscape returned -1\n\n");
}

TEST_F(GxInfoLog, LibraryFileFacts) {
  TempDir dir;
  const std::string library = dir.Host("libgx.so");
  // The library is copied so its timestamp can be set without touching the shared variant
  // directory.
  std::filesystem::copy_file(std::string(FAKE_GX_DIR) + "/program/libgx.so", library);
  // 11 December 2007, 13:52:27 UTC.
  const timespec times[2] = {{1197381147, 0}, {1197381147, 0}};
  // Access and modification times both get the same second; the "DLL created" line must show it to
  // the minute.
  ASSERT_EQ(::utimensat(AT_FDCWD, library.c_str(), times, 0), 0);
  plat::OverrideSetting(plat::Setting::ProgramDir, dir.Host().c_str());
  ASSERT_TRUE(m_display.Load());
  UseHandheldDisplay();
  LogGxInfo(m_log, &m_display);
  const std::string text = Logged();
  // The size is read from the copied file, so the expected text follows whatever library was
  // built.
  const std::string size = std::to_string(std::filesystem::file_size(library));
  const std::string expected = "GAPI properties:\n"
                               "DLL path: " + plat::Narrow(dir.Program("libgx.so").c_str()) + "\n"
                               "DLL attrib: 0x00000020\n"
                               "DLL size: 0 " + size + "\n"
                               "DLL created: 2007 12 11 13:52\n"
                               "width:240 height:320\n";
  EXPECT_EQ(text.substr(0, expected.size()), expected);
}

}  // namespace
