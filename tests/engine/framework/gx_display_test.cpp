/*
 * Checks how GxDisplay finds and loads the GX library, which exports it requires, and how Open
 * picks the frame buffer geometry from the GX properties, a built-in device entry, registry values
 * or the raw frame buffer escape. Each variant directory under FAKE_GX_DIR holds a library whose
 * exports (FakeGxName, FakeGxCalls, FakeGxOrigin) let a test see which copy was loaded and what it
 * was asked to do. Present is then checked pixel by pixel for plain, turned and sideways layouts.
 * GdiBackBuffer is tested as well: which formats it takes, how it releases GDI objects when
 * creation fails, and exact versus stretched copies.
 */
#include "engine/framework/gx_display.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/framework/gdi_back_buffer.h"
#include "engine/framework/gx_copy.h"
#include "engine/framework/show_last_error.h"
#include "platform/message_box_records.h"
#include "platform/win32.h"
#include "support/window_fixture.h"

namespace {

// Registry key under HKEY_LOCAL_MACHINE whose DWORD values ("width", "buffer") the override tests
// set; TearDown's RegistryReset removes them again.
constexpr wchar_t kOverrideKey[] = L"Software\\Marw\\Corvale Engine";

// Every test starts with ProgramDir pointing at the "program" variant, so Open and Load succeed
// unless the test picks another variant.
class GxDisplayLoad : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    UseFake("program");
    // Stderr is captured here and thrown away in TearDown, so diagnostics printed by the code
    // under test stay out of the test output.
    testing::internal::CaptureStderr();
  }
  void TearDown() override {
    // Unloading before the registry and window teardown means no library stays loaded into the
    // next test.
    m_gx.Unload();
    plat::RegistryReset();
    testing::internal::GetCapturedStderr();
    WindowTest::TearDown();
  }
  void UseFake(const std::string& variant) {
    // Load searches the program directory, so this chooses which variant library Load and Open
    // pick up.
    plat::OverrideSetting(plat::Setting::ProgramDir, (std::string(FAKE_GX_DIR) + "/" + variant).c_str());
  }
  template <class T>
  T Export(const wchar_t* name) {
    // Only meaningful after Load or Open has set m_library.
    return reinterpret_cast<T>(GetProcAddressW(m_gx.m_library, name));
  }
  // Each variant's FakeGxName returns its directory name, e.g. "program" or "system".
  std::string Name() { return Export<const char* (*)()>(L"FakeGxName")(); }
  GxDisplay m_gx;
};

// Load can run again on the same display; once a WindowsDir is set, its copy wins over the program
// directory's.
TEST_F(GxDisplayLoad, SystemLibraryComesBeforeTheSearchedOne) {
  ASSERT_TRUE(m_gx.Load());
  EXPECT_EQ(Name(), "program");
  plat::OverrideSetting(plat::Setting::WindowsDir, FAKE_GX_DIR "/system");
  ASSERT_TRUE(m_gx.Load());
  EXPECT_EQ(Name(), "system");
  EXPECT_NE(m_gx.GXSetViewport, nullptr);
}

// Both variants lack one of the required entry points; a refused library must leave m_library and
// every function pointer null and the last error at ERROR_PROC_NOT_FOUND.
TEST_F(GxDisplayLoad, LibrariesWithoutTheNeededEntriesAreRefused) {
  for (const char* variant : {"noopen", "nosuspend"}) {
    UseFake(variant);
    EXPECT_FALSE(m_gx.Load()) << variant;
    EXPECT_EQ(m_gx.m_library, nullptr);
    EXPECT_EQ(m_gx.GXOpenDisplay, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  }
  plat::OverrideSetting(plat::Setting::ProgramDir, "/nonexistent-barrowgun-dir");
  // Open loads the library itself, so with no library anywhere it fails too.
  EXPECT_FALSE(m_gx.Open(nullptr));
}

// 4.20 and 3.30 stay off while 4.21 and 5.0 turn raw mode on; 5.2 stays off only because its case
// has m_allowRaw set to 0.
TEST_F(GxDisplayLoad, RawFrameBufferIsTriedFromVersion421) {
  struct Case {
    const char* version;
    u8 allow;
    u8 raw;
  } cases[] = {{"4.20", 1, 0}, {"4.21", 1, 1}, {"5.0", 1, 1}, {"5.2", 0, 0}, {"3.30", 1, 0}};
  for (const Case& c : cases) {
    plat::OverrideSetting(plat::Setting::OsVersion, c.version);
    m_gx.Unload();  // a fresh display, without leaving the last library loaded
    // Assigning a fresh GxDisplay clears every field, including m_rawFrameBuffer from the previous
    // case.
    m_gx = GxDisplay{};
    m_gx.m_allowRaw = c.allow;
    ASSERT_TRUE(m_gx.Load());
    EXPECT_EQ(m_gx.m_rawFrameBuffer, c.raw) << c.version;
  }
  // Unsupported escape: cleared at Open, geometry from the properties.
  plat::OverrideSetting(plat::Setting::OsVersion, "4.21");
  m_gx.Unload();
  m_gx = GxDisplay{};
  ASSERT_TRUE(m_gx.Load());
  ASSERT_EQ(m_gx.m_rawFrameBuffer, 1);
  // The escape is unsupported unless SetRawFrameBufferMode says otherwise, so Open drops raw mode
  // and m_width comes from the properties (240).
  ASSERT_TRUE(m_gx.Open(nullptr));
  EXPECT_EQ(m_gx.m_rawFrameBuffer, 0);
  EXPECT_EQ(m_gx.m_width, 240u);
}

TEST_F(GxDisplayLoad, OpenKeepsPropertiesAndKeysAndRefusesASecondOpen) {
  // Present before Open must fail rather than draw.
  EXPECT_FALSE(m_gx.Present(nullptr, 1, 1, 0, -1, -1, -1, -1, nullptr));
  ASSERT_TRUE(m_gx.Open(nullptr));
  // A second Open while the first is still open is refused.
  EXPECT_FALSE(m_gx.Open(nullptr));
  EXPECT_EQ(m_gx.m_properties.cxWidth, 240u);
  EXPECT_EQ(m_gx.m_bitsPerPixel, 16u);
  EXPECT_EQ(m_gx.GetKeyList().vkStart, 32);
  EXPECT_EQ(m_gx.m_isDramBuffer, 1);
  EXPECT_EQ(m_gx.m_overrideOn, 0);
}

TEST_F(GxDisplayLoad, A555DisplayIsRefusedWithTheBox) {
  UseFake("format555");
  // The box is shown and the display closed again, so m_open stays false.
  EXPECT_FALSE(m_gx.Open(nullptr));
  ASSERT_EQ(plat::MessageBoxRecords().size(), 1u);
  EXPECT_EQ(plat::MessageBoxRecords()[0].text, L"This application only supports 16 bit 565 color devices.");
  EXPECT_EQ(plat::MessageBoxRecords()[0].caption, L"Error");
  EXPECT_EQ(Export<int* (*)()>(L"FakeGxCalls")()[1], 1);  // closed again
  EXPECT_FALSE(m_gx.m_open);
}

TEST_F(GxDisplayLoad, AFailingOpenShowsTheLastError) {
  UseFake("openfails");
  ASSERT_TRUE(m_gx.Load());
  // Open reports whatever the last error is when the library's open fails; ERROR_NOT_ENOUGH_MEMORY
  // gives the system text, which ends in CRLF.
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_FALSE(m_gx.Open(nullptr));
  ASSERT_EQ(plat::MessageBoxRecords().size(), 1u);
  EXPECT_EQ(plat::MessageBoxRecords()[0].caption, L"Error");
  EXPECT_EQ(plat::MessageBoxRecords()[0].text, L"Not enough storage is available to process this command.\r\n");
}

TEST(ShowLastError, UnknownCodesShowTheNumberTwice) {
  // The null backend records message boxes; the Sdl backend is put back at the end so later tests
  // are unaffected.
  plat::SelectBackend(plat::BackendKind::Null);
  plat::ResetMessageBoxes();
  testing::internal::CaptureStderr();
  SetLastError(9999);
  ShowLastError();
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(plat::MessageBoxRecords().size(), 1u);
  // 9999 has no system message, so the text is the code in eight hex digits (0x0000270f), CRLF,
  // then the decimal value.
  EXPECT_EQ(plat::MessageBoxRecords()[0].text, L"0x0000270f\r\n9999");
  EXPECT_EQ(plat::MessageBoxRecords()[0].caption, L"Generic Error");
  EXPECT_EQ(plat::MessageBoxRecords()[0].type, MB_ICONASTERISK | MB_SETFOREGROUND);
  plat::ResetMessageBoxes();
  plat::SelectBackend(plat::BackendKind::Sdl);
}

TEST_F(GxDisplayLoad, BuiltInDeviceEntryAndItsAddress) {
  // This OEM string selects a built-in device entry, so m_overrideOn is set and the geometry comes
  // from that entry.
  plat::OverrideSetting(plat::Setting::OemInfo, "Compaq iPAQ H3800");
  ASSERT_TRUE(m_gx.Open(nullptr));
  EXPECT_EQ(m_gx.m_overrideOn, 1);
  EXPECT_EQ(m_gx.m_width, 240u);
  EXPECT_EQ(m_gx.m_height, 320u);
  EXPECT_EQ(m_gx.m_bitsPerPixel, 16u);
  // xPitch -640 is one 320-pixel memory row of 2-byte pixels taken backwards, yPitch 2 is one
  // pixel forwards: a display column runs along a memory row.
  EXPECT_EQ(m_gx.m_xPitch, -640);
  EXPECT_EQ(m_gx.m_yPitch, 2);
  // No physical memory is backed: the address is dropped, never used.
  EXPECT_EQ(m_gx.m_fbAddress, 0u);
  EXPECT_EQ(m_gx.m_fbPointer, nullptr);
  m_gx.Unload();

  // A device profile backing the panel: 320 x 240 memory, scanned sideways.
  plat::SetScreenSize(320, 240);
  plat::SetPhysicalFrameBufferWindow(0xAC050020);
  m_gx = GxDisplay{};
  ASSERT_TRUE(m_gx.Open(nullptr));
  // 0xAC0755A0 is the window start plus 239 * 320 * 2 bytes, the start of the last memory row;
  // back pixel (0, 0) lands there, at memory[239 * 320].
  EXPECT_EQ(m_gx.m_fbAddress, 0xAC0755A0u);
  ASSERT_NE(m_gx.m_fbPointer, nullptr);
  std::vector<u16> back(240 * 320, 0);
  back[0] = 0x1111;             // top left
  back[319 * 240 + 239] = 0x2222;  // bottom right
  // Bottom-right back pixel (239, 319): 239 * -320 + 319 pixels from the origin is memory index
  // 319, the end of the first memory row.
  ASSERT_TRUE(m_gx.Present(back.data(), 240, 320, kGxCopyNoCompare, -1, -1, -1, -1, nullptr));
  const u16* memory = plat::ScreenPixels();  // rows of 320 pixels
  EXPECT_EQ(memory[239 * 320 + 0], 0x1111);
  EXPECT_EQ(memory[0 * 320 + 319], 0x2222);
}

TEST_F(GxDisplayLoad, RegistryKeyAloneStillOpensWithTheDisplaysGeometry) {
  // Only "width" is set; the height, depth and pitches the key leaves out come from the display,
  // so Open still succeeds with 240 x 320 x 16.
  plat::RegistrySetDword(HKEY_LOCAL_MACHINE, kOverrideKey, L"width", 240);
  ASSERT_TRUE(m_gx.Open(nullptr));
  EXPECT_EQ(m_gx.m_overrideOn, 1);
  EXPECT_EQ(m_gx.m_width, 240u);
  EXPECT_EQ(m_gx.m_height, 320u);
  EXPECT_EQ(m_gx.m_bitsPerPixel, 16u);
  std::vector<u16> back(240 * 320, 0x0F0F);
  EXPECT_TRUE(m_gx.Present(back.data(), 240, 320, kGxCopyNoCompare, -1, -1, -1, -1, nullptr));
  // With 240-pixel rows from FakeGxOrigin, this checks the last pixel of row 239, so the copy
  // covered more than the first rows.
  EXPECT_EQ(Export<u16* (*)()>(L"FakeGxOrigin")()[239 * 240 + 239], 0x0F0F);
}

TEST_F(GxDisplayLoad, OverridesThatWalkOutsideTheFrameBufferAreNotDrawn) {
  plat::RegistrySetDword(HKEY_LOCAL_MACHINE, kOverrideKey, L"buffer", 0x12345678);  // not backed: dropped
  // A width of 1000 on a 240-pixel panel would write past the frame buffer, so Present refuses and
  // returns false.
  plat::RegistrySetDword(HKEY_LOCAL_MACHINE, kOverrideKey, L"width", 1000);
  ASSERT_TRUE(m_gx.Open(nullptr));
  EXPECT_EQ(m_gx.m_fbAddress, 0u);
  std::vector<u16> back(1000 * 320, 0x0F0F);
  EXPECT_FALSE(m_gx.Present(back.data(), 1000, 320, kGxCopyNoCompare, -1, -1, -1, -1, nullptr));
}

TEST_F(GxDisplayLoad, RawFrameBufferFeedsGeometryAndPresent) {
  // With the escape answering, Open keeps raw mode and Present writes through the pointer the
  // escape returned.
  plat::SetRawFrameBufferMode(plat::RawFrameBufferMode::Supported);
  ASSERT_TRUE(m_gx.Open(nullptr));
  EXPECT_EQ(m_gx.m_rawFrameBuffer, 1);
  std::vector<u16> back(240 * 320, 0x7777);
  ASSERT_TRUE(m_gx.Present(back.data(), 240, 320, kGxCopyNoCompare, -1, -1, -1, -1, nullptr));
  EXPECT_EQ(plat::ScreenPixels()[100], 0x7777);  // written through the escape's pointer
  EXPECT_EQ(Export<int* (*)()>(L"FakeGxCalls")()[2], 0);  // GXBeginDraw never asked
}

TEST_F(GxDisplayLoad, SidewaysPanelTakesTurnedRows) {
  // The sideways library reports a panel whose rows run along the back buffer's columns.
  UseFake("sideways");
  ASSERT_TRUE(m_gx.Open(nullptr));
  std::vector<u16> back(320 * 240);
  // Each back pixel holds its own index, so the value read back tells exactly which source pixel
  // was copied.
  for (size_t i = 0; i < back.size(); ++i) back[i] = static_cast<u16>(i);
  ASSERT_TRUE(m_gx.Present(back.data(), 320, 240, kGxCopyNoCompare, -1, -1, -1, -1, nullptr));
  // Display pixel (X, Y) = back (x = 319 - Y, y = X); memory at X * 320 - Y.
  const u16* F = Export<u16* (*)()>(L"FakeGxOrigin")();
  for (int X : {0, 17, 239})
    for (int Y : {0, 100, 319}) EXPECT_EQ(F[X * 320 - Y], static_cast<u16>(X * 320 + (319 - Y))) << X << "," << Y;
}

class GdiBuffer : public testing_support::WindowTest {
 protected:
  // Destroy must give back every GDI object Create made; the leak check runs after every test in
  // this fixture.
  void TearDown() override {
    m_gdi.Destroy();
    EXPECT_EQ(plat::LiveGdiObjects(), 0);
    WindowTest::TearDown();
  }
  GdiBackBuffer m_gdi;
};

TEST_F(GdiBuffer, OnlySixteenAndThirtyTwoBitsAndEvenSixteenBitRows) {
  // Only 16 and 32 bits per pixel are accepted, and at 16 bits an odd width (241) is refused while
  // 32 bits takes it.
  EXPECT_FALSE(m_gdi.Create(nullptr, 240, 320, 24));
  EXPECT_FALSE(m_gdi.Create(nullptr, 241, 320, 16));
  EXPECT_TRUE(m_gdi.Create(nullptr, 241, 320, 32));
}

TEST_F(GdiBuffer, FailuresReleaseWhatWasMade) {
  for (plat::GdiFault fault : {plat::GdiFault::GetDc, plat::GdiFault::CreateCompatibleDc,
                               plat::GdiFault::CreateDibSection, plat::GdiFault::SelectObject}) {
    // Each pass fails a later step of Create; every object made before the fault must be released
    // and m_dc left null.
    plat::InjectGdiFault(fault);
    EXPECT_FALSE(m_gdi.Create(nullptr, 240, 320, 16));
    EXPECT_EQ(plat::LiveGdiObjects(), 0);
    EXPECT_EQ(m_gdi.m_dc, nullptr);
  }
}

TEST_F(GdiBuffer, PresentCopiesExactlyOrStretchesToTheClientArea) {
  // A minimal window class so there is a real 240 x 320 client area to present into.
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"Gdi";
  RegisterClassW(&wc);
  HWND w = CreateWindowExW(0, L"Gdi", L"Gdi", 0, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(m_gdi.Create(w, 240, 320, 16));
  auto* px = static_cast<u16*>(m_gdi.m_pixels);
  for (int i = 0; i < 240 * 320; ++i) px[i] = static_cast<u16>(i);
  // Zero source sizes copy the buffer one to one, so screen memory equals the buffer byte for
  // byte.
  ASSERT_TRUE(m_gdi.Present(w, 0, 0, 0, 0));
  EXPECT_EQ(std::memcmp(plat::ScreenPixels(), px, 240 * 320 * 2), 0);

  // A buffer half the client size is stretched over all of it.
  m_gdi.Destroy();
  ASSERT_TRUE(m_gdi.Create(w, 120, 160, 16));
  px = static_cast<u16*>(m_gdi.m_pixels);
  px[0] = 0xAAAA;
  px[159 * 120 + 119] = 0xBBBB;
  // A 120 x 160 buffer stretched over 240 x 320 doubles each pixel: source (0, 0) covers screen
  // (0..1, 0..1) and source (119, 159) covers (238..239, 318..319).
  ASSERT_TRUE(m_gdi.Present(w, 0, 0, 120, 160));
  const u16* s = plat::ScreenPixels();
  EXPECT_EQ(s[0], 0xAAAA);
  EXPECT_EQ(s[1 * 240 + 1], 0xAAAA);
  EXPECT_EQ(s[319 * 240 + 239], 0xBBBB);
  EXPECT_EQ(s[318 * 240 + 238], 0xBBBB);
}

}  // namespace
