/*
 * Tests a Win32-style file layer that works on real host files, where program paths use
 * backslashes and host paths use slashes. Each test makes its own TempDir. `dir.Program` gives the
 * program-side wide path and `dir.Host` gives the host path of the same file. Results are checked
 * through the API and again by reading or writing the host file directly, so each side confirms
 * the other. Failures are checked with GetLastError straight after the failing call. Global knobs
 * (disk space override, mapping and view failures) are switched back off within the test that sets
 * them.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/file_mapping.h"
#include "platform/host_path.h"
#include "platform/last_error.h"
#include "support/temp_dir.h"
#include "support/file_bytes.h"

namespace {

using testing_support::TempDir;


// Backslashes become slashes and wide text is encoded as UTF-8: the single wide character 0xE9
// becomes the two bytes C3 A9. An empty path stays empty.
TEST(Files, HostPathTurnsBackslashesAndEncodesUtf8) {
  struct Case {
    const wchar_t* program;
    const char* host;
  };
  const Case cases[] = {
      {L"\\tmp\\a\\b.txt", "/tmp/a/b.txt"},
      {L"relative\\name.pak", "relative/name.pak"},
      {L"\\caf\xE9.txt", "/caf\xC3\xA9.txt"},
      {L"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::HostPath(c.program), c.host);
  // The reverse conversion turns slashes back into backslashes and widens the text.
  EXPECT_EQ(plat::ProgramPathFromHost("/a/b"), L"\\a\\b");
}

TEST(Files, WriteSeekReadRoundTrip) {
  TempDir dir;
  const std::wstring name = dir.Program("data.bin");
  HANDLE f = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(f, "hello world", 11, &n, nullptr));
  EXPECT_EQ(n, 11u);
  // Preset to a nonzero value so the check proves GetFileSize writes the high half, which is zero
  // for an 11-byte file.
  DWORD high = 99;
  EXPECT_EQ(GetFileSize(f, &high), 11u);
  EXPECT_EQ(high, 0u);
  // SetFilePointer returns the new position counted from the start of the file.
  EXPECT_EQ(SetFilePointer(f, 6, nullptr, FILE_BEGIN), 6u);
  char buffer[16] = {};
  // Asks for 16 bytes at offset 6 of an 11-byte file, so only the 5 bytes of "world" remain; the
  // zeroed buffer keeps them terminated.
  ASSERT_TRUE(ReadFile(f, buffer, sizeof buffer, &n, nullptr));
  EXPECT_EQ(n, 5u);  // a short read at the end is a success
  EXPECT_STREQ(buffer, "world");
  // 5 back from the end of 11 bytes lands at 6.
  EXPECT_EQ(SetFilePointer(f, -5, nullptr, FILE_END), 6u);
  // From 6, moving back 100 would go before the start, so the move is refused.
  EXPECT_EQ(SetFilePointer(f, -100, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  ASSERT_TRUE(CloseHandle(f));
  EXPECT_FALSE(CloseHandle(f));  // a closed handle is refused, not reused
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // Reading through the host path proves the written bytes reached the real file.
  EXPECT_EQ(testing_support::ReadFileText(dir.Host("data.bin")), "hello world");
}

TEST(Files, CreationModesAndErrors) {
  TempDir dir;
  const std::wstring name = dir.Program("x.dat");
  // The file does not exist yet, so OPEN_EXISTING fails.
  EXPECT_EQ(CreateFileW(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  HANDLE f = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  CloseHandle(f);
  // CREATE_NEW refuses a name that now exists.
  EXPECT_EQ(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);

  f = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  // OPEN_ALWAYS succeeds on an existing file but still sets ERROR_ALREADY_EXISTS to say so.
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  CloseHandle(f);

  // Intermediate folders are not created, so a path through missing folders fails.
  EXPECT_EQ(CreateFileW(dir.Program("no\\such\\x").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateFileW(dir.Program().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);  // a folder is not a file

  DWORD n = 0;
  char b[4];
  // A handle value the layer never handed out is refused with ERROR_INVALID_HANDLE.
  EXPECT_FALSE(ReadFile(reinterpret_cast<HANDLE>(uintptr_t{0x1000}), b, 4, &n, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Files, AttributesDeleteMoveAndFolders) {
  TempDir dir;
  // Written through the host so the attribute calls see a file created outside the layer.
  std::ofstream(dir.Host("a.txt")) << "12345";
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(GetFileAttributesExW(dir.Program("a.txt").c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(data.nFileSizeLow, 5u);
  EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  // `dir.Program()` with no name is the temp folder itself, which reports the directory bit.
  EXPECT_NE(GetFileAttributesW(dir.Program().c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(GetFileAttributesW(dir.Program("none").c_str()), INVALID_FILE_ATTRIBUTES);

  std::ofstream(dir.Host("b.txt")) << "b";
  EXPECT_FALSE(MoveFileW(dir.Program("a.txt").c_str(), dir.Program("b.txt").c_str()));  // never replaces
  EXPECT_TRUE(MoveFileW(dir.Program("a.txt").c_str(), dir.Program("c.txt").c_str()));
  EXPECT_TRUE(DeleteFileW(dir.Program("c.txt").c_str()));
  EXPECT_FALSE(DeleteFileW(dir.Program("c.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  EXPECT_TRUE(CreateDirectoryW(dir.Program("sub").c_str(), nullptr));
  // A second create of the same folder fails with ERROR_ALREADY_EXISTS.
  EXPECT_FALSE(CreateDirectoryW(dir.Program("sub").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
}

TEST(Files, MoveFileExReplacesAFileButNotAFolder) {
  TempDir dir;
  std::ofstream(dir.Host("new.tmp")) << "new";
  std::ofstream(dir.Host("target.dat")) << "old";
  // With flags 0 an existing target is not replaced, and it keeps "old".
  EXPECT_FALSE(MoveFileExW(dir.Program("new.tmp").c_str(), dir.Program("target.dat").c_str(), 0));
  EXPECT_EQ(testing_support::ReadFileText(dir.Host("target.dat")), "old");
  EXPECT_TRUE(MoveFileExW(dir.Program("new.tmp").c_str(), dir.Program("target.dat").c_str(),
                          MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(testing_support::ReadFileText(dir.Host("target.dat")), "new");
  EXPECT_FALSE(std::filesystem::exists(dir.Host("new.tmp")));

  std::ofstream(dir.Host("other.tmp")) << "x";
  ASSERT_TRUE(CreateDirectoryW(dir.Program("folder").c_str(), nullptr));
  // Even with MOVEFILE_REPLACE_EXISTING a folder is not replaced; the error is
  // ERROR_ACCESS_DENIED.
  EXPECT_FALSE(MoveFileExW(dir.Program("other.tmp").c_str(), dir.Program("folder").c_str(),
                           MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // A missing source fails with ERROR_FILE_NOT_FOUND and leaves the target untouched.
  EXPECT_FALSE(MoveFileExW(dir.Program("missing.tmp").c_str(), dir.Program("target.dat").c_str(),
                           MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(testing_support::ReadFileText(dir.Host("target.dat")), "new");
}

TEST(Files, FindFirstNextMatchesThePattern) {
  TempDir dir;
  // Only the two "shot*.jpg" names match: "shot.txt" fails on the extension and "other.jpg" fails
  // on the prefix.
  for (const char* name : {"shot0000.jpg", "shot0001.jpg", "shot.txt", "other.jpg"}) std::ofstream(dir.Host(name)) << "x";
  WIN32_FIND_DATAW found{};
  HANDLE find = FindFirstFileW(dir.Program("shot*.jpg").c_str(), &found);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  // The first match comes from FindFirstFileW itself, so it seeds the set. A set is used because
  // no order is assumed.
  std::set<std::wstring> names{found.cFileName};
  while (FindNextFileW(find, &found)) names.insert(found.cFileName);
  // The search ends with ERROR_NO_MORE_FILES once the matches are used up.
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(find));
  EXPECT_EQ(names, (std::set<std::wstring>{L"shot0000.jpg", L"shot0001.jpg"}));

  EXPECT_EQ(FindFirstFileW(dir.Program("none*.bmp").c_str(), &found), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(Files, WfopenAndOpenFileTranslatePaths) {
  TempDir dir;
  // Mode "at" appends text, creating the file when it is missing.
  FILE* f = _wfopen(dir.Program("log.txt").c_str(), L"at");
  ASSERT_NE(f, nullptr);
  std::fputs("one\n", f);
  std::fclose(f);
  std::string ansi;
  // Builds a narrow copy of the program path by truncating each wide character, so OpenFile gets
  // the same backslash form.
  for (wchar_t c : dir.Program("log.txt")) ansi += static_cast<char>(c);
  f = plat::OpenFile(ansi.c_str(), "at");
  ASSERT_NE(f, nullptr);
  std::fputs("two\n", f);
  std::fclose(f);
  // Both appends land in one host file, in order.
  EXPECT_EQ(testing_support::ReadFileText(dir.Host("log.txt")), "one\ntwo\n");
  EXPECT_EQ(plat::OpenFile("\\no\\such\\folder\\x", "rb"), nullptr);
}

TEST(Files, DiskSpaceIsRealOrOverridden) {
  ULARGE_INTEGER freeBytes{}, total{};
  ASSERT_TRUE(GetDiskFreeSpaceExW(nullptr, &freeBytes, &total, nullptr));
  EXPECT_GT(total.QuadPart, 0u);
  // 3 << 20 is 3 MiB free and 64 << 20 is 64 MiB total.
  const u64 f = 3 << 20, t = 64 << 20;
  plat::OverrideDiskSpace(&f, &t);
  ASSERT_TRUE(GetDiskFreeSpaceExW(nullptr, &freeBytes, &total, nullptr));
  // The override is cleared before the comparisons, so the values checked are the ones captured
  // while it was in force.
  plat::OverrideDiskSpace(nullptr, nullptr);
  EXPECT_EQ(freeBytes.QuadPart, f);
  EXPECT_EQ(total.QuadPart, t);
}

TEST(FileMapping, MappingGrowsTheFileAndWritesReachIt) {
  TempDir dir;
  const std::wstring name = dir.Program("settings.dat");
  // A 16-byte read-write mapping of a new, empty file grows the file to 16 bytes.
  HANDLE f = CreateFileForMappingW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  HANDLE m = CreateFileMappingW(f, nullptr, PAGE_READWRITE, 0, 16, nullptr);
  ASSERT_NE(m, nullptr);
  CloseHandle(f);  // the mapping keeps the file open
  // A size of 0 maps the whole mapping.
  auto* view = static_cast<char*>(MapViewOfFile(m, FILE_MAP_WRITE, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  std::memcpy(view, "0123456789abcdef", 16);
  // A length of 0 flushes the whole view.
  EXPECT_TRUE(FlushViewOfFile(view, 0));
  EXPECT_TRUE(UnmapViewOfFile(view));
  // A view that has already been unmapped is refused the second time.
  EXPECT_FALSE(UnmapViewOfFile(view));
  CloseHandle(m);
  // The bytes written through the view reach the host file.
  EXPECT_EQ(testing_support::ReadFileText(dir.Host("settings.dat")), "0123456789abcdef");
}

TEST(FileMapping, RefusesWhatTheDeviceRefuses) {
  TempDir dir;
  const std::wstring name = dir.Program("empty.dat");
  HANDLE f = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateFileMappingW(f, nullptr, PAGE_READWRITE, 0, 0, nullptr), nullptr);  // empty and no size
  EXPECT_EQ(CreateFileMappingW(f, nullptr, PAGE_READONLY, 0, 8, nullptr), nullptr);   // cannot grow read-only
  HANDLE m = CreateFileMappingW(f, nullptr, PAGE_READWRITE, 0, 100, nullptr);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(MapViewOfFile(m, FILE_MAP_READ, 0, 100, 0), nullptr);  // offset not on the granularity
  EXPECT_EQ(MapViewOfFile(m, FILE_MAP_READ, 0, 0, 101), nullptr);  // past the mapping
  // A small integer that is not a file handle is refused.
  EXPECT_EQ(CreateFileMappingW(reinterpret_cast<HANDLE>(uintptr_t{8}), nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
  CloseHandle(m);
  CloseHandle(f);
}

TEST(FileMapping, TestKnobsRefuseMappingsAndViews) {
  TempDir dir;
  HANDLE f = CreateFileW(dir.Program("k.dat").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                         nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  // The knob is global, so it is turned off right after the one refused call.
  plat::SetFileMappingFails(true);
  EXPECT_EQ(CreateFileMappingW(f, nullptr, PAGE_READWRITE, 0, 8, nullptr), nullptr);
  plat::SetFileMappingFails(false);
  HANDLE m = CreateFileMappingW(f, nullptr, PAGE_READWRITE, 0, 8, nullptr);
  ASSERT_NE(m, nullptr);
  plat::SetMapViewFails(true);
  EXPECT_EQ(MapViewOfFile(m, FILE_MAP_ALL_ACCESS, 0, 0, 0), nullptr);
  plat::SetMapViewFails(false);
  void* view = MapViewOfFile(m, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  EXPECT_NE(view, nullptr);
  UnmapViewOfFile(view);
  CloseHandle(m);
  CloseHandle(f);
}

}  // namespace
