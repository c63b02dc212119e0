/*
 * Tests a GDI layer that draws into a 240 x 320 screen of 16-bit 5-6-5 pixels, read through
 * `plat::ScreenPixels` at index `y * 240 + x`. `Info` builds bitmap headers and masks. `MemoryDc`
 * puts a new DIB section into a memory DC, and blits copy from it into the screen DC from
 * `GetDC(nullptr)`. The fixture's TearDown expects `LiveGdiObjects` to be zero, so each test
 * releases and deletes every DC and bitmap it makes. Raw frame buffer and fault-injection knobs
 * are also exercised.
 */
#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/window_fixture.h"

namespace {

// When all three masks are zero, defaults are used: F800/07E0/001F (5-6-5) for 16 bpp, otherwise
// FF0000/FF00/FF (8-8-8). The masks are copied into bmiColors as three DWORDs, where BI_BITFIELDS
// reads them. A negative height means rows run top-down.
BITMAPINFO Info(int width, int height, int bpp, DWORD compression = BI_BITFIELDS, DWORD r = 0, DWORD g = 0,
                DWORD b = 0) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(bpp);
  info.bmiHeader.biCompression = compression;
  if (!r && !g && !b) {
    r = bpp == 16 ? 0xF800 : 0xFF0000;
    g = bpp == 16 ? 0x07E0 : 0xFF00;
    b = bpp == 16 ? 0x001F : 0xFF;
  }
  const DWORD masks[3] = {r, g, b};
  std::memcpy(info.bmiColors, masks, sizeof masks);
  return info;
}

class Gdi : public testing_support::WindowTest {
 protected:
  // A memory DC holding a new DIB section; the bits come back in *bits.
  HDC MemoryDc(const BITMAPINFO& info, void** bits) {
    HDC dc = CreateCompatibleDC(nullptr);
    // Kept in `m_bitmap` so the test can delete it after DeleteDC.
    m_bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    EXPECT_NE(m_bitmap, nullptr);
    EXPECT_NE(SelectObject(dc, m_bitmap), nullptr);
    return dc;
  }
  // Runs before the base TearDown, so any DC or bitmap a test forgot to delete fails the test.
  void TearDown() override {
    EXPECT_EQ(plat::LiveGdiObjects(), 0);
    WindowTest::TearDown();
  }
  HBITMAP m_bitmap = nullptr;
  u16* Screen() { return plat::ScreenPixels(); }
};

// Accepted layouts are 16 bpp 5-6-5 bitfields, 32 bpp 8-8-8 bitfields and 32 bpp BI_RGB. Refused
// are 24 bpp, 5-5-5 masks, 16 bpp BI_RGB, and a zero width or height.
TEST_F(Gdi, DibSectionsAcceptOnly565And888Layouts) {
  struct Case {
    BITMAPINFO info;
    bool ok;
  } cases[] = {
      {Info(4, -4, 16), true},
      {Info(4, -4, 32), true},
      {Info(4, 4, 32, BI_RGB), true},
      {Info(4, -4, 24), false},
      {Info(4, -4, 16, BI_BITFIELDS, 0x7C00, 0x03E0, 0x001F), false},  // 5-5-5
      {Info(4, -4, 16, BI_RGB), false},
      {Info(0, -4, 16), false},
      {Info(4, 0, 16), false},
  };
  for (const Case& c : cases) {
    // Preset to a non-null value so a refused call is seen to reset the pointer to null.
    void* bits = reinterpret_cast<void*>(1);
    HBITMAP bitmap = CreateDIBSection(nullptr, &c.info, DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_EQ(bitmap != nullptr, c.ok) << c.info.bmiHeader.biBitCount;
    EXPECT_EQ(bits != nullptr, c.ok);
    if (bitmap) DeleteObject(bitmap);
  }
}

TEST_F(Gdi, BitBltCopiesIntoTheScreenAndConverts888) {
  void* bits = nullptr;
  HDC mem = MemoryDc(Info(2, -2, 32), &bits);
  // Red 0xFF0000 becomes 0xF800, green becomes 0x07E0, blue becomes 0x001F, and white becomes
  // 0xFFFF.
  const u32 source[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  std::memcpy(bits, source, sizeof source);
  HDC window = GetDC(nullptr);
  ASSERT_TRUE(BitBlt(window, 10, 20, 2, 2, mem, 0, 0, SRCCOPY));
  EXPECT_EQ(Screen()[20 * 240 + 10], 0xF800);
  EXPECT_EQ(Screen()[20 * 240 + 11], 0x07E0);
  EXPECT_EQ(Screen()[21 * 240 + 10], 0x001F);
  EXPECT_EQ(Screen()[21 * 240 + 11], 0xFFFF);
  // Only the 2 x 2 block is written; the pixel just right of it stays zero.
  EXPECT_EQ(Screen()[20 * 240 + 12], 0);
  // Clipped at the screen's edge, never past it.
  EXPECT_TRUE(BitBlt(window, 239, 319, 2, 2, mem, 0, 0, SRCCOPY));
  // At (239, 319) only the source's top-left red pixel fits; the other three are clipped.
  EXPECT_EQ(Screen()[319 * 240 + 239], 0xF800);
  ReleaseDC(nullptr, window);
  DeleteDC(mem);
  DeleteObject(m_bitmap);
}

TEST_F(Gdi, OddWidth16BitRowsArePaddedToFourBytes) {
  void* bits = nullptr;
  // 3 pixels of 2 bytes make 6 bytes, padded to 8, so the second row starts at u16 index 4.
  HDC mem = MemoryDc(Info(3, -2, 16), &bits);
  auto* p = static_cast<u16*>(bits);
  p[0] = 1;
  p[4] = 2;  // second row starts at 8 bytes
  HDC window = GetDC(nullptr);
  BitBlt(window, 0, 0, 3, 2, mem, 0, 0, SRCCOPY);
  EXPECT_EQ(Screen()[0], 1);
  EXPECT_EQ(Screen()[240], 2);
  ReleaseDC(nullptr, window);
  DeleteDC(mem);
  DeleteObject(m_bitmap);
}

TEST_F(Gdi, StretchBltPicksTheNearestSourcePixel) {
  void* bits = nullptr;
  HDC mem = MemoryDc(Info(2, -2, 16), &bits);
  const u16 source[4] = {1, 2, 3, 4};
  std::memcpy(bits, source, sizeof source);
  HDC window = GetDC(nullptr);
  ASSERT_TRUE(StretchBlt(window, 0, 0, 4, 4, mem, 0, 0, 2, 2, SRCCOPY));
  // Scaling 2 x 2 up to 4 x 4 repeats each source pixel as a 2 x 2 block.
  const u16 expected[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Screen()[y * 240 + x], expected[y][x]) << x << "," << y;
  ReleaseDC(nullptr, window);
  DeleteDC(mem);
  DeleteObject(m_bitmap);
}

TEST_F(Gdi, FillRectWithTheWindowColourIsClipped) {
  HDC window = GetDC(nullptr);
  // The rect runs past the screen, so only columns 230..239 and rows 310..319 are filled.
  const RECT r{230, 310, 260, 400};
  EXPECT_EQ(FillRect(window, &r, GetSysColorBrush(COLOR_WINDOW)), 1);
  // The COLOR_WINDOW brush paints white, 0xFFFF.
  EXPECT_EQ(Screen()[310 * 240 + 230], 0xFFFF);
  EXPECT_EQ(Screen()[319 * 240 + 239], 0xFFFF);
  // Row 309 lies above the rect and stays unpainted.
  EXPECT_EQ(Screen()[309 * 240 + 239], 0);
  // An unknown colour index gives no brush.
  EXPECT_EQ(GetSysColorBrush(99), nullptr);
  ReleaseDC(nullptr, window);
}

TEST_F(Gdi, RawFrameBufferEscapeFollowsItsMode) {
  HDC screen = GetDC(nullptr);
  RawFrameBufferInfo info{};
  auto* out = reinterpret_cast<char*>(&info);
  // With the mode left at its default, the escape returns 0.
  EXPECT_EQ(ExtEscape(screen, GETRAWFRAMEBUFFER, 0, nullptr, sizeof info, out), 0);
  plat::SetRawFrameBufferMode(plat::RawFrameBufferMode::Fails);
  EXPECT_LT(ExtEscape(screen, GETRAWFRAMEBUFFER, 0, nullptr, sizeof info, out), 0);
  plat::SetRawFrameBufferMode(plat::RawFrameBufferMode::Supported);
  EXPECT_LT(ExtEscape(screen, GETRAWFRAMEBUFFER, 0, nullptr, 24, out), 0);  // the handheld's size is too small here
  ASSERT_GT(ExtEscape(screen, GETRAWFRAMEBUFFER, 0, nullptr, sizeof info, out), 0);
  EXPECT_EQ(info.wFormat, FORMAT_565);
  EXPECT_EQ(info.wBPP, 16);
  EXPECT_EQ(info.pFramePointer, plat::ScreenPixels());
  // Strides are in bytes: 2 per pixel, and 480 per row of 240 pixels.
  EXPECT_EQ(info.cxStride, 2);
  EXPECT_EQ(info.cyStride, 480);
  EXPECT_EQ(info.cxPixels, 240);
  EXPECT_EQ(info.cyPixels, 320);
  ReleaseDC(nullptr, screen);
}

TEST_F(Gdi, InjectedFaultsFailOneCall) {
  // An injected fault fails only the next matching call; the GetDC after it succeeds.
  plat::InjectGdiFault(plat::GdiFault::GetDc);
  EXPECT_EQ(GetDC(nullptr), nullptr);
  HDC dc = GetDC(nullptr);
  EXPECT_NE(dc, nullptr);
  ReleaseDC(nullptr, dc);
  plat::InjectGdiFault(plat::GdiFault::CreateDibSection);
  void* bits = nullptr;
  const BITMAPINFO info = Info(2, -2, 16);
  // No bitmap is made, so there is nothing to delete before TearDown counts objects.
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

}  // namespace
