/*
 * Tests Serializable's Save and Load through a Record whose Serialize sends each field through a
 * ByteStream, once only to count the bytes and once to move them. Save writes to a temporary file
 * beside the target and then replaces the target, so a failed save keeps the stored file and
 * leaves no temporary behind; Load reads one record from the start of a file. Each file test runs
 * twice, through file mapping and through the heap path taken when mapping is made to fail.
 * CheckStoredFile reports what a save could do under the file system's permissions.
 */
#include "engine/base/serializable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/byte_stream.h"
#include "engine/base/string.h"
#include "platform/file_mapping.h"
#include "platform/text_convert.h"
#include "support/temp_dir.h"
#include "support/file_bytes.h"
#include "support/unprivileged_user.h"

namespace {

using testing_support::TempDir;

// Where Record's Serialize should fail: in the counting pass, or in the writing pass after the
// version is already out.
enum class Fail { Never, WhileCounting, WhileWriting };

// A small stored record: a version, a name and a scale (12 bytes for "abc").
class Record : public Serializable {
 public:
  u32 version = 0;
  String name;
  float scale = 0;
  Fail fail = Fail::Never;

  // Returns the total bytes moved, 4 + 4 + 4 = 12 for the name "abc" with its terminator, or the
  // first negative result from the stream or the injected -7.
  i32 Serialize(ByteStream& stream) override {
    if (fail == Fail::WhileCounting && stream.IsCountOnly()) return -7;
    i32 total = 0;
    i32 r = stream.TransferValue(version);
    if (r < 0) return r;
    total += r;
    // Fails with part of the record already in the file.
    if (fail == Fail::WhileWriting && !stream.IsCountOnly() && !stream.IsReading()) return -7;
    if ((r = stream.TransferString(name)) < 0) return r;
    total += r;
    if ((r = stream.TransferValue(scale)) < 0) return r;
    return total + r;
  }
};

Record Sample() {
  Record r;
  r.version = 34;
  r.name = String("abc");
  r.scale = 0.75f;
  return r;
}

// Version 34 as four little-endian bytes, "abc" with its terminator, then the four bytes of 0.75f.
const std::string kSampleBytes("\x22\0\0\0" "abc\0" "\0\0\x40\x3F", 12);


void WriteAll(const std::string& hostPath, const std::string& bytes) {
  std::ofstream(hostPath, std::ios::binary) << bytes;
}

// Each test runs once through the memory-mapped path and once through the
// heap fallback.
class SerializableFile : public ::testing::TestWithParam<bool> {
 protected:
  // A false parameter makes file mapping fail so Save and Load take the heap path; the destructor
  // turns both injected failures off for the next test.
  SerializableFile() { plat::SetFileMappingFails(!GetParam()); }
  ~SerializableFile() override {
    plat::SetFileMappingFails(false);
    plat::SetMapViewFails(false);
  }
  std::string Path(const std::string& file) const { return plat::Narrow(m_dir.Program(file).c_str()); }
  std::string Host(const std::string& file) const { return m_dir.Host(file); }
  // True when the folder holds nothing but the named file, which shows no temporary was left over.
  bool OnlyFile(const std::string& file) const {
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.Host()))
      if (entry.path().filename() != file) return false;
    return true;
  }

  TempDir m_dir;
};

TEST_P(SerializableFile, SaveThenLoadRoundTripsTheExactBytes) {
  Record out = Sample();
  EXPECT_EQ(out.GetSerializedSize(), 12u);
  ASSERT_EQ(out.Save(Path("settings.dat").c_str()), 12);
  EXPECT_EQ(testing_support::ReadFileText(Host("settings.dat")), kSampleBytes);
  EXPECT_TRUE(OnlyFile("settings.dat"));

  Record in;
  ASSERT_EQ(in.Load(Path("settings.dat").c_str()), 12);
  EXPECT_EQ(in.version, 34u);
  EXPECT_STREQ(in.name.CStr(), "abc");
  EXPECT_EQ(in.scale, 0.75f);
}

TEST_P(SerializableFile, SaveReplacesALongerOldFileWhole) {
  WriteAll(Host("settings.dat"), std::string(100, 'x'));
  Record out = Sample();
  ASSERT_EQ(out.Save(Path("settings.dat").c_str()), 12);
  EXPECT_EQ(testing_support::ReadFileText(Host("settings.dat")), kSampleBytes);
  // A stale temporary from an earlier crash is simply overwritten.
  WriteAll(Host("settings.dat.tmp"), std::string(50, 'y'));
  out.version = 35;
  ASSERT_EQ(out.Save(Path("settings.dat").c_str()), 12);
  // The first byte is the low byte of the version, so 35 shows as 0x23.
  EXPECT_EQ(testing_support::ReadFileText(Host("settings.dat"))[0], '\x23');
  EXPECT_TRUE(OnlyFile("settings.dat"));
}

TEST_P(SerializableFile, FailedSaveLeavesTheStoredFileIntact) {
  struct Case {
    Fail fail;
    bool noView;
    i32 expected;
  };
  // A failure in the counting pass comes back as SerializeIoFailed, while one in the writing pass
  // returns Serialize's own -7. A failing view only matters on the mapped path; the heap path
  // saves all 12 bytes.
  const Case cases[] = {
      {Fail::WhileCounting, false, SerializeIoFailed},
      {Fail::WhileWriting, false, -7},
      {Fail::Never, true, GetParam() ? SerializeNoView : 12},
  };
  for (const Case& c : cases) {
    const std::string old = "old settings, still wanted";
    WriteAll(Host("settings.dat"), old);
    Record out = Sample();
    out.fail = c.fail;
    plat::SetMapViewFails(c.noView);
    EXPECT_EQ(out.Save(Path("settings.dat").c_str()), c.expected);
    plat::SetMapViewFails(false);
    if (c.expected < 0) {
      EXPECT_EQ(testing_support::ReadFileText(Host("settings.dat")), old);
    }
    EXPECT_TRUE(OnlyFile("settings.dat")) << "the temporary file was left behind";
  }
}

TEST_P(SerializableFile, SaveThatCannotCreateOrReplaceTheFile) {
  Record out = Sample();
  EXPECT_EQ(out.Save(Path("no\\such\\folder\\settings.dat").c_str()), SerializeOpenFailed);
  // The target is a folder: the new bytes cannot replace it, and are cleaned away.
  std::filesystem::create_directory(Host("taken"));
  EXPECT_EQ(out.Save(Path("taken").c_str()), SerializeIoFailed);
  EXPECT_TRUE(OnlyFile("taken"));
  // A null or empty path and a name of MAX_PATH characters under the folder all fail with
  // SerializeOpenFailed.
  EXPECT_EQ(out.Save(nullptr), SerializeOpenFailed);
  EXPECT_EQ(out.Save(""), SerializeOpenFailed);
  const std::string tooLong = Path(std::string(MAX_PATH, 'n'));
  EXPECT_EQ(out.Save(tooLong.c_str()), SerializeOpenFailed);
}

TEST_P(SerializableFile, LoadOfMissingEmptyShortOrUnviewableFiles) {
  struct Case {
    const char* name;
    std::string bytes;  // written first unless the name is "missing"
    bool noView;
    i32 expected;
  };
  // An empty file fails with SerializeIoFailed rather than loading 0 bytes; a cut-off record fails
  // with -1 from the stream; bytes after the record are ignored.
  const Case cases[] = {
      {"missing", "", false, SerializeOpenFailed},
      {"empty", "", false, SerializeIoFailed},
      {"short", kSampleBytes.substr(0, 6), false, -1},  // the name ends without its terminator
      {"three bytes", std::string("\x22\0\0", 3), false, -1},
      {"longer", kSampleBytes + "trailing", false, 12},  // what follows the record is not read
      {"no view", kSampleBytes, true, GetParam() ? SerializeNoView : 12},
  };
  for (const Case& c : cases) {
    if (std::string(c.name) != "missing") WriteAll(Host(c.name), c.bytes);
    Record in;
    plat::SetMapViewFails(c.noView);
    EXPECT_EQ(in.Load(Path(c.name).c_str()), c.expected) << c.name;
    plat::SetMapViewFails(false);
  }
  Record in;
  EXPECT_EQ(in.Load(nullptr), SerializeOpenFailed);
}

// A file the user may read but not write (on read-only media, write
// protected, or lent by its owner) loads all the same.
TEST_P(SerializableFile, LoadReadsAFileTheUserMayNotWrite) {
  WriteAll(Host("settings.dat"), kSampleBytes);
  // The file is handed to the unprivileged user with owner read only, and Load then runs as that
  // user.
  testing_support::GiveToUnprivilegedUser(Host("settings.dat"));
  std::filesystem::permissions(Host("settings.dat"), std::filesystem::perms::owner_read);
  const std::string path = Path("settings.dat");
  testing_support::AsUnprivilegedUser([&] {
    Record in;
    EXPECT_EQ(in.Load(path.c_str()), 12);
    EXPECT_STREQ(in.name.CStr(), "abc");
  });
}

INSTANTIATE_TEST_SUITE_P(MappedAndHeap, SerializableFile, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Mapped" : "Heap"; });

TEST(Serializable, DefaultSerializeFailsSoNothingIsStored) {
  TempDir dir;
  Serializable plain;
  // The base Serializable stores nothing: its size counts 0 and Save fails with SerializeIoFailed,
  // creating no file.
  EXPECT_EQ(plain.GetSerializedSize(), 0u);
  EXPECT_EQ(plain.Save(plat::Narrow(dir.Program("x.dat").c_str()).c_str()), SerializeIoFailed);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Host()));
}

}  // namespace

// What a save could do to a stored file, for each way the file system can
// stand; decided as the user the game runs as, whom modes bind.
TEST(Serializable, CheckStoredFileTellsWhatASaveCouldDo) {
  namespace fs = std::filesystem;
  using testing_support::GiveToUnprivilegedUser;
  TempDir dir;
  const auto path = [&](const std::string& file) { return plat::Narrow(dir.Program(file).c_str()); };
  // Each folder and file is given to the unprivileged user so that the mode bits alone decide what
  // that user may do.
  GiveToUnprivilegedUser(dir.Host());
  for (const char* folder : {"open", "closed", "sealed"}) {
    fs::create_directory(dir.Host(folder));
    WriteAll(dir.Host(std::string(folder) + "/settings.dat"), kSampleBytes);
    GiveToUnprivilegedUser(dir.Host(folder));
    GiveToUnprivilegedUser(dir.Host(std::string(folder) + "/settings.dat"));
  }
  WriteAll(dir.Host("open/locked.dat"), kSampleBytes);
  GiveToUnprivilegedUser(dir.Host("open/locked.dat"));
  // locked.dat may be read but not written, while its folder stays open.
  fs::permissions(dir.Host("open/locked.dat"), fs::perms::owner_read | fs::perms::group_read);
  // A folder that may be read but not written, and one that may not even be searched.
  fs::permissions(dir.Host("closed"), fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(dir.Host("sealed"), fs::perms::owner_read | fs::perms::owner_write);
  // A missing file and a missing folder both count as Missing; a read-only file in a writable
  // folder is FileReadOnly; a folder without write rights gives FolderReadOnly; one without search
  // rights gives Unreachable, as does a null path.
  const struct {
    const char* file;
    StoredFileAccess want;
  } cases[] = {
      {"open/settings.dat", StoredFileAccess::Replaceable},
      {"open/missing.dat", StoredFileAccess::Missing},
      {"no-such-folder/settings.dat", StoredFileAccess::Missing},
      {"open/locked.dat", StoredFileAccess::FileReadOnly},
      {"closed/settings.dat", StoredFileAccess::FolderReadOnly},
      {"sealed/settings.dat", StoredFileAccess::Unreachable},
  };
  testing_support::AsUnprivilegedUser([&] {
    for (const auto& c : cases) EXPECT_EQ(CheckStoredFile(path(c.file).c_str()), c.want) << c.file;
    EXPECT_EQ(CheckStoredFile(nullptr), StoredFileAccess::Unreachable);
  });
  // Gives the sealed folder its rights back once the checks are done, so it can be entered again.
  fs::permissions(dir.Host("sealed"), fs::perms::owner_all);
}
