/*
 * Exercises the whole-file helpers. ReadFileAlloc and ReadWholeFile allocate a buffer one byte
 * longer than the file and end it with a zero; the caller frees it with delete[]. ReadFileInto
 * needs a buffer at least as large as the file. Missing paths, folders and sizes above
 * kMaxWholeFileSize give -1 and leave the out pointer null. Files are created through host paths
 * and passed in as narrowed program paths.
 */
#include "engine/base/file_io.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/win32.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

// Narrows the program-side path of a file in dir for the helpers under test.
std::string Path(const TempDir& dir, const std::string& file) { return plat::Narrow(dir.Program(file).c_str()); }

void WriteHost(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(FileIo, ReadsWholeFilesIntoTerminatedBuffers) {
  TempDir dir;
  WriteHost(dir.Host("t.txt"), std::string("ab\0c\r\n", 6));
  const std::string path = Path(dir, "t.txt");
  EXPECT_EQ(FileSizeOf(path.c_str()), 6);

  char* text = nullptr;
  ASSERT_EQ(ReadFileAlloc(path.c_str(), &text), 6);
  // Seven bytes are compared: the six of the file, with its inner zero kept, plus the added
  // terminator.
  EXPECT_EQ(std::string(text, 7), std::string("ab\0c\r\n\0", 7));
  delete[] text;

  text = nullptr;
  ASSERT_EQ(ReadWholeFile(path.c_str(), &text), 6);
  EXPECT_EQ(std::string(text, 7), std::string("ab\0c\r\n\0", 7));
  delete[] text;

  char exact[6];
  EXPECT_EQ(ReadFileInto(path.c_str(), exact, 6), 6);
  // A 5-byte buffer is one byte short of the 6-byte file, so the read gives -1.
  EXPECT_EQ(ReadFileInto(path.c_str(), exact, 5), -1);
}

TEST(FileIo, EmptyFileGivesAOneByteBuffer) {
  TempDir dir;
  WriteHost(dir.Host("e.txt"), "");
  char* text = nullptr;
  ASSERT_EQ(ReadWholeFile(Path(dir, "e.txt").c_str(), &text), 0);
  EXPECT_EQ(text[0], '\0');
  delete[] text;
}

TEST(FileIo, MissingFilesAndFoldersFail) {
  TempDir dir;
  char* text = nullptr;
  char buffer[4];
  // An empty name gives the folder's own path, which must fail like a missing file.
  for (const std::string& path : {Path(dir, "missing.txt"), Path(dir, "")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(ReadFileAlloc(path.c_str(), &text), -1);
    EXPECT_EQ(ReadWholeFile(path.c_str(), &text), -1);
    EXPECT_EQ(ReadFileInto(path.c_str(), buffer, 4), -1);
  }
  EXPECT_EQ(FileSizeOf(Path(dir, "missing.txt").c_str()), -1);
  EXPECT_EQ(FileSizeOf(nullptr), -1);
  // None of the failed reads may set text.
  EXPECT_EQ(text, nullptr);
}

// A size from the file system is outside input: an absurd one is refused
// before anything is allocated (the file is sparse, so the test writes nothing).
TEST(FileIo, RefusesFilesAboveTheWholeFileLimit) {
  TempDir dir;
  WriteHost(dir.Host("big.bin"), "x");
  // The file is grown to one byte past kMaxWholeFileSize.
  std::filesystem::resize_file(dir.Host("big.bin"), static_cast<uintmax_t>(kMaxWholeFileSize) + 1);
  char* text = nullptr;
  EXPECT_EQ(ReadFileAlloc(Path(dir, "big.bin").c_str(), &text), -1);
  EXPECT_EQ(ReadWholeFile(Path(dir, "big.bin").c_str(), &text), -1);
  EXPECT_EQ(text, nullptr);
}

TEST(WriteFileFrom, WritesOrSaysWhyNot) {
  TempDir dir;
  EXPECT_EQ(WriteFileFrom("hello", 5, Path(dir, "w.txt").c_str()), 0);
  EXPECT_EQ(FileSizeOf(Path(dir, "w.txt").c_str()), 5);
  EXPECT_EQ(WriteFileFrom("", 0, Path(dir, "empty.txt").c_str()), 0);
  EXPECT_EQ(FileSizeOf(Path(dir, "empty.txt").c_str()), 0);
  // A folder that doesn't exist makes the open fail, which returns -1.
  EXPECT_EQ(WriteFileFrom("x", 1, Path(dir, "no folder\\w.txt").c_str()), -1);
  EXPECT_EQ(WriteFileFrom("x", 1, "\\dev\\full"), -3);  // buffered: the write fails when the stream is closed
}

}  // namespace
