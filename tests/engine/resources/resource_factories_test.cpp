/*
 * Tests LoadImageResource and LoadTextFile, which fetch a member through ResourceLoader and decode
 * it to a Surface or a zero-terminated buffer, and the g_imageFactory and g_textFactory that let a
 * ResourceCache hand those results out. The fixture writes a data.pak into a temp program folder,
 * closes any archive a previous test left open and switches the pak source on; TearDown undoes
 * each step, because the loader, its buffer and g_pakArchive are globals shared by all tests. A
 * fake clock makes the loader's retry waits measurable without real sleeping.
 */
#include "engine/resources/resource_factories.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/resource_loader.h"
#include "platform/settings.h"
#include "platform/win32.h"
#include "support/image_builders.h"
#include "support/pak_bytes.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;
using Bytes = std::vector<u8>;

// Copies the bytes unchanged, embedded zeros included, because SimplePak takes member contents as
// strings.
std::string AsText(const Bytes& b) { return std::string(b.begin(), b.end()); }

// A 2 x 1 red-and-blue image in each format.
Bytes Bmp() { return testing_support::MakeBmp({2, 1, 24, 0, {}, {0, 0, 0xFF, 0xFF, 0, 0, 0, 0}}); }
Bytes Tga() {
  testing_support::TgaSpec spec;
  spec.width = 2;
  spec.height = 1;
  spec.pixels = {0, 0, 0xFF, 0xFF, 0, 0};
  return testing_support::MakeTga(spec);
}
Bytes Jpeg() { return testing_support::MakeJpeg({2, 1, 3, 90, false}); }

// A data.pak of the given members in a temp program folder, the pak source
// on, and a fake clock so misses cost no time.
class Factories : public testing::Test {
 protected:
  void SetUp() override {
    // Points the program folder at the temp folder, so m_dir.Program paths resolve into it.
    plat::OverrideSetting(plat::Setting::ProgramDir, m_dir.Host().c_str());
    const Bytes pak = testing_support::SimplePak({
        {"a.bmp", AsText(Bmp())},
        {"a.tga", AsText(Tga())},
        {"A.TGA", AsText(Tga())},
        {"a.jpg.bmp", AsText(Jpeg())},
        {"b.jpg", AsText(Jpeg())},
        {"broken.bmp", "BM"},
        {"empty.txt", ""},
        {"table.txt", "Name\tCost"},
    });
    // The temporary stream is closed at the end of the statement, so the pak is complete on disk
    // before the loader opens it.
    std::ofstream(m_dir.Host("data.pak"), std::ios::binary)
        .write(reinterpret_cast<const char*>(pak.data()), static_cast<std::streamsize>(pak.size()));
    // The path as the loader sees it, narrowed to char because the load functions take a char
    // pointer.
    m_pak = plat::Narrow(m_dir.Program("data.pak").c_str());
    // Closing first makes the next load open this test's pak instead of reusing one left open.
    g_pakArchive.Close();
    ResourceLoader::EnablePakSource(1);
  }
  void TearDown() override {
    // Switches the source off and frees the shared buffer so the next fixture starts from nothing.
    ResourceLoader::EnablePakSource(0);
    g_pakArchive.Close();
    ResourceLoader::FreeBuffer();
    plat::ClearSettingOverride(plat::Setting::ProgramDir);
  }
  TempDir m_dir;
  plat::ScopedFakeClock m_clock;
  std::string m_pak;
};

TEST_F(Factories, TheDecoderIsChosenFromTheNameCaseSensitively) {
  const struct {
    const char* name;
    HRESULT result;
  } cases[] = {
      {"a.bmp", S_OK},
      {"a.tga", S_OK},
      {"A.TGA", E_FAIL},     // upper case: the BMP reader gets TGA bytes
      {"a.jpg.bmp", S_OK},   // ".jpg" anywhere wins: JPEG bytes decode
      {"b.jpg", S_OK},
      {"broken.bmp", E_FAIL},
      {"missing.bmp", E_FAIL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Surface surface;
    // The decoder depends only on the name; the bytes of "a.jpg.bmp" are JPEG, and they decode
    // because ".jpg" is checked before ".bmp".
    EXPECT_EQ(LoadImageResource(c.name, surface, m_pak.c_str()), c.result);
    if (c.result == S_OK) {
      EXPECT_EQ(surface.width, 2);
      EXPECT_EQ(surface.height, 1);
    } else {
      // A failed load leaves the surface without pixels, whatever the cause: bad extension match,
      // short data or a missing member.
      EXPECT_EQ(surface.pixels, nullptr);
    }
  }
  Surface surface;
  // A null name is refused with E_INVALIDARG before anything is read.
  EXPECT_EQ(LoadImageResource(nullptr, surface, m_pak.c_str()), E_INVALIDARG);
}

TEST_F(Factories, ImagesKeepTheirPixels) {
  Surface surface;
  ASSERT_EQ(LoadImageResource("a.bmp", surface, m_pak.c_str()), S_OK);
  // The red and blue source pixels come out as 5-6-5 words, red in the top five bits and blue in
  // the bottom five.
  EXPECT_EQ(surface.pixels[0], 0xF800);
  EXPECT_EQ(surface.pixels[1], 0x001F);
  ASSERT_EQ(LoadImageResource("a.tga", surface, m_pak.c_str()), S_OK);  // replaces the pixels held before
  EXPECT_EQ(surface.pixels[0], 0xF800);
}

TEST_F(Factories, TextsComeBackTerminatedEvenWhenEmpty) {
  u8* text = nullptr;
  ASSERT_EQ(LoadTextFile("empty.txt", &text, m_pak.c_str()), S_OK);
  // Even an empty member comes back as a one-byte buffer holding the terminator, freed by the
  // caller with delete[].
  EXPECT_EQ(text[0], 0);
  delete[] text;
  ASSERT_EQ(LoadTextFile("table.txt", &text, m_pak.c_str()), S_OK);
  EXPECT_STREQ(reinterpret_cast<char*>(text), "Name\tCost");
  delete[] text;
  // A missing member gives E_FAIL.
  EXPECT_EQ(LoadTextFile("missing.txt", &text, m_pak.c_str()), E_FAIL);
}

TEST_F(Factories, ImageCacheHandsOutSurfacesAndRemembersFailures) {
  ResourceCache cache(&g_imageFactory, 32);
  void* handle = nullptr;
  ASSERT_EQ(cache.Acquire(String("b.jpg"), &handle, m_pak.c_str()), S_OK);
  const Surface* surface = static_cast<Surface*>(handle);
  EXPECT_EQ(surface->width, 2);
  // A member that is present but cannot be decoded also fails with E_FAIL and nulls the handle.
  EXPECT_EQ(cache.Acquire(String("broken.bmp"), &handle, m_pak.c_str()), E_FAIL);
  EXPECT_EQ(handle, nullptr);
  const DWORD before = GetTickCount();
  EXPECT_EQ(cache.Acquire(String("missing.bmp"), &handle, m_pak.c_str()), E_FAIL);
  EXPECT_EQ(GetTickCount() - before, 60u);  // one miss in the loader
  EXPECT_EQ(cache.Acquire(String("missing.bmp"), &handle, m_pak.c_str()), E_FAIL);
  EXPECT_EQ(GetTickCount() - before, 60u);  // the second is refused without loading
  EXPECT_EQ(cache.Release(String("b.jpg"), nullptr), S_OK);
}

TEST_F(Factories, TextCacheHandsOutBuffers) {
  ResourceCache cache(&g_textFactory, 32);
  void* handle = nullptr;
  ASSERT_EQ(cache.Acquire(String("table.txt"), &handle, m_pak.c_str()), S_OK);
  // The text factory's handle is the zero-terminated buffer itself.
  EXPECT_STREQ(static_cast<char*>(handle), "Name\tCost");
}

}  // namespace
