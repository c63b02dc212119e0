/*
 * Tests ResourceLoader::Load, which looks a name up first in the pak archive at the given path and
 * then among loose files under the program folder, copying the bytes into one shared buffer that
 * grows to fit and recording progress in g_loaderstatus and g_pakstatus. The loader's buffer, its
 * source switches and g_pakArchive are globals, so Reset puts them back to start-up state before
 * and after every test. A fake clock lets a test measure the waits between retries after a miss,
 * and allocation failure can be injected to test a failed growth.
 */
#include "engine/resources/resource_loader.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/heap_block.h"
#include "platform/settings.h"
#include "platform/win32.h"
#include "support/pak_bytes.h"
#include "support/temp_dir.h"

namespace {

using testing_support::SimplePak;
using testing_support::TempDir;
using Bytes = std::vector<u8>;

// Each test starts with the loader as the program finds it at start-up, its
// program folder a fresh temp folder, and a fake clock so retries cost nothing.
class Loader : public testing::Test {
 protected:
  void SetUp() override {
    plat::OverrideSetting(plat::Setting::ProgramDir, m_dir.Host().c_str());
    Reset();
  }
  void TearDown() override {
    Reset();
    SetAllocationFailure(-1);
    plat::ClearSettingOverride(plat::Setting::ProgramDir);
  }
  // Closing the archive makes the next Load reopen it; the buffer is freed and the initial size
  // restored because one test changes it.
  static void Reset() {
    g_pakArchive.Close();
    ResourceLoader::FreeBuffer();
    ResourceLoader::SetInitialBufferSize(10240);
    ResourceLoader::EnablePakSource(0);
    ResourceLoader::EnableLooseFileSource(0);
    g_loaderstatus = 0;
    g_pakstatus = 0;
  }

  std::string PakPath(const std::string& file = "data.pak") const { return plat::Narrow(m_dir.Program(file).c_str()); }
  void WriteHost(const std::string& file, const Bytes& bytes) const {
    // Creates parent folders first so names such as "sub/x.txt" can be written.
    std::filesystem::create_directories(std::filesystem::path(m_dir.Host(file)).parent_path());
    std::ofstream(m_dir.Host(file), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteHost(const std::string& file, const std::string& text) const { WriteHost(file, Bytes(text.begin(), text.end())); }

  // Loads and returns the bytes as text (or "" on failure), with the result.
  HRESULT LoadText(const char* name, std::string* text, const char* pakPath) {
    u8* data = nullptr;
    u32 size = 0;
    // The text is built from exactly `size` bytes, so members with embedded zeros or no terminator
    // compare correctly.
    const HRESULT hr = ResourceLoader::Load(name, pakPath, &data, &size);
    *text = SUCCEEDED(hr) ? std::string(reinterpret_cast<char*>(data), size) : std::string();
    return hr;
  }

  TempDir m_dir;
  plat::ScopedFakeClock m_clock;
};

TEST_F(Loader, BufferStartsAt10240GrowsToTheLargestMemberAndNeverShrinks) {
  const std::string big(30000, 'B');
  WriteHost("data.pak", SimplePak({{"small.txt", "s"}, {"big.bin", big}, {"mid.bin", std::string(500, 'm')}}));
  ResourceLoader::EnablePakSource(1);
  const std::string pak = PakPath();
  std::string text;
  const struct {
    const char* name;
    size_t size;
    u32 bufferAfter;
  } steps[] = {{"small.txt", 1, 10240}, {"big.bin", 30000, 30000}, {"mid.bin", 500, 30000}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    const DWORD before = GetTickCount();
    ASSERT_EQ(LoadText(step.name, &text, pak.c_str()), S_OK);
    EXPECT_EQ(text.size(), step.size);
    EXPECT_EQ(ResourceLoader::BufferSize(), step.bufferAfter);
    EXPECT_EQ(GetTickCount() - before, 0u);  // growing is not a retry
    // Every successful read leaves kLoadRead.
    EXPECT_EQ(g_loaderstatus, kLoadRead);
  }
  EXPECT_EQ(g_pakstatus, kPakOpened);
}

TEST_F(Loader, AMissCostsThreeRetriesOf10_20And30Ms) {
  WriteHost("data.pak", SimplePak({{"a", "1"}}));
  ResourceLoader::EnablePakSource(1);
  std::string text;
  const DWORD before = GetTickCount();
  EXPECT_EQ(LoadText("missing.bmp", &text, PakPath().c_str()), E_FAIL);
  // Three waits of 10, 20 and 30 ms add up to 60.
  EXPECT_EQ(GetTickCount() - before, 60u);
  // The archive opened but the member is absent.
  EXPECT_EQ(g_loaderstatus, kLoadNotInPak);
}

TEST_F(Loader, PakStatusesReachTheGlobals) {
  ResourceLoader::EnablePakSource(1);
  std::string text;
  WriteHost("data.zip", SimplePak({{"a", "1"}}));
  // A path that does not end in .pak is refused before reading, and the load reports the archive
  // as not open.
  EXPECT_EQ(LoadText("a", &text, PakPath("data.zip").c_str()), E_FAIL);
  EXPECT_EQ(g_pakstatus, kPakBadExtension);
  EXPECT_EQ(g_loaderstatus, kLoadPakNotOpen);
  // With the pak source on, a null pak path is a caller error, not a miss.
  EXPECT_EQ(LoadText("a", &text, nullptr), E_INVALIDARG);
  EXPECT_EQ(g_loaderstatus, kLoadNoPakPath);
  WriteHost("bad.pak", Bytes{9, 0, 0, 0, 1, 0x9E});
  EXPECT_EQ(LoadText("a", &text, PakPath("bad.pak").c_str()), E_FAIL);
  // The archive file exists but its directory is rejected as damaged.
  EXPECT_EQ(g_pakstatus, kPakDamaged);
  EXPECT_EQ(LoadText("a", &text, PakPath("bad.pak").c_str()), E_FAIL);  // and again, cleanly
  // A damaged archive is left closed, so each later load meets the same refusal instead of a
  // half-open state.
  EXPECT_FALSE(g_pakArchive.IsOpen());
}

TEST_F(Loader, AFailedOpenIsTriedAgainButAnOpenArchiveIsKept) {
  ResourceLoader::EnablePakSource(1);
  std::string text;
  EXPECT_EQ(LoadText("a", &text, PakPath().c_str()), E_FAIL);
  // The failed open is not remembered: once the file exists the next Load opens it.
  EXPECT_EQ(g_pakstatus, kPakCannotOpen);
  WriteHost("data.pak", SimplePak({{"a", "first"}}));
  ASSERT_EQ(LoadText("a", &text, PakPath().c_str()), S_OK);
  EXPECT_EQ(text, "first");
  WriteHost("other.pak", SimplePak({{"a", "second"}}));
  ASSERT_EQ(LoadText("a", &text, PakPath("other.pak").c_str()), S_OK);
  // An open archive is kept until Close, so a different pak path still reads from the first one.
  EXPECT_EQ(text, "first");  // later pak paths are not looked at
}

TEST_F(Loader, LooseFilesComeFromTheProgramFolderAndItsSubFolders) {
  WriteHost("sub/x.txt", "loose text");
  WriteHost("chat taunt.txt", "taunt");
  ResourceLoader::EnableLooseFileSource(1);
  std::string text;
  // Backslashes in a name reach subfolders of the program folder.
  ASSERT_EQ(LoadText("sub\\x.txt", &text, nullptr), S_OK);
  EXPECT_EQ(text, "loose text");
  ASSERT_EQ(LoadText("chat taunt.txt", &text, nullptr), S_OK);
  EXPECT_EQ(text, "taunt");
  EXPECT_EQ(LoadText("Chat Taunt.txt", &text, nullptr), E_FAIL);  // names are case-sensitive
}

TEST_F(Loader, ThePakComesFirstAndLooseFilesFillItsGaps) {
  WriteHost("data.pak", SimplePak({{"chat death.txt", "from pak"}}));
  WriteHost("chat death.txt", "loose");
  WriteHost("chat post fire.txt", std::string(20000, 'p'));
  ResourceLoader::EnablePakSource(1);
  // EnableLooseFileSource returns the previous setting, 0 here and 1 when it is switched off
  // later.
  EXPECT_EQ(ResourceLoader::EnableLooseFileSource(1), 0);
  std::string text;
  ASSERT_EQ(LoadText("chat death.txt", &text, PakPath().c_str()), S_OK);
  EXPECT_EQ(text, "from pak");
  ASSERT_EQ(LoadText("chat post fire.txt", &text, PakPath().c_str()), S_OK);
  EXPECT_EQ(text.size(), 20000u);  // a loose file grows the buffer too
  EXPECT_EQ(ResourceLoader::BufferSize(), 20000u);
  EXPECT_EQ(ResourceLoader::EnableLooseFileSource(0), 1);
  // With loose files off, a name the pak lacks cannot be found.
  EXPECT_EQ(LoadText("chat post fire.txt", &text, PakPath().c_str()), E_FAIL);
}

TEST_F(Loader, NothingIsFoundWithEverySourceOff) {
  WriteHost("a", "x");
  std::string text;
  EXPECT_EQ(LoadText("a", &text, PakPath().c_str()), E_FAIL);
  u8* data = nullptr;
  // Load refuses a null size or data pointer with E_INVALIDARG.
  EXPECT_EQ(ResourceLoader::Load("a", nullptr, &data, nullptr), E_INVALIDARG);
  EXPECT_EQ(ResourceLoader::Load("a", nullptr, nullptr, nullptr), E_INVALIDARG);
}

// The file shrinking under the open archive must not hand out stale bytes.
TEST_F(Loader, AMemberCutShortOnDiskFailsInsteadOfReturningOldBytes) {
  // "far" lies well beyond anything the stream has buffered from the front.
  Bytes pak = testing_support::RawPakDirectory({{"near", 4, 40}, {"far", 4, 200000}});
  // The far member's 4 bytes end at 200004, so the file is exactly long enough before it is cut.
  pak.resize(200004, '2');
  WriteHost("data.pak", pak);
  ResourceLoader::EnablePakSource(1);
  std::string text;
  ASSERT_EQ(LoadText("near", &text, PakPath().c_str()), S_OK);
  // Cuts the file to 2 bytes short of the far member's end while the archive stays open.
  std::filesystem::resize_file(m_dir.Host("data.pak"), 200002);
  EXPECT_EQ(LoadText("far", &text, PakPath().c_str()), E_FAIL);
  // The short read is detected and reported rather than filled from data read earlier.
  EXPECT_EQ(g_loaderstatus, kLoadShortRead);
}

TEST_F(Loader, AFailedGrowthLeavesLoadingWorkingForTheNextLoad) {
  WriteHost("data.pak", SimplePak({{"small", "s"}, {"big", std::string(50000, 'b')}}));
  ResourceLoader::EnablePakSource(1);
  std::string text;
  ASSERT_EQ(LoadText("small", &text, PakPath().c_str()), S_OK);
  SetAllocationFailure(0);
  const DWORD before = GetTickCount();
  // With allocation failing, the growth to 50000 fails with E_OUTOFMEMORY at once and the load is
  // not retried.
  EXPECT_EQ(LoadText("big", &text, PakPath().c_str()), E_OUTOFMEMORY);
  EXPECT_EQ(GetTickCount() - before, 0u);  // no retries after a failed growth
  SetAllocationFailure(-1);
  ASSERT_EQ(LoadText("small", &text, PakPath().c_str()), S_OK);
  EXPECT_EQ(text, "s");
  // The failed growth left the old 10240-byte buffer in place, so small loads keep working and a
  // later growth can succeed.
  EXPECT_EQ(ResourceLoader::BufferSize(), 10240u);
  ASSERT_EQ(LoadText("big", &text, PakPath().c_str()), S_OK);
  EXPECT_EQ(text.size(), 50000u);
}

TEST_F(Loader, InitialSizeCanBeSetBeforeTheFirstLoad) {
  WriteHost("data.pak", SimplePak({{"a", "1234"}}));
  ResourceLoader::EnablePakSource(1);
  // Must come before the first load; starting at 2, the buffer grows to the member's 4 bytes.
  ResourceLoader::SetInitialBufferSize(2);
  std::string text;
  ASSERT_EQ(LoadText("a", &text, PakPath().c_str()), S_OK);
  EXPECT_EQ(text, "1234");
  EXPECT_EQ(ResourceLoader::BufferSize(), 4u);
  ResourceLoader::FreeBuffer();
  // FreeBuffer drops the buffer entirely, and its size reads 0 until the next load.
  EXPECT_EQ(ResourceLoader::BufferSize(), 0u);
}

}  // namespace
