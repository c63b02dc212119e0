/*
 * Checks PrepareGameText, which turns LF text into CRLF lines and refuses text the game cannot
 * show. Its error starts with "line ", or mentions "empty". TextKindOf must treat chat files as
 * line lists. Every text the manifest's content maker builds must equal either its generated text
 * or its prepared source, with at least 20 lines.
 */
#include "content/text/game_text.h"

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "content/manifest/resource_manifest.h"

namespace {

using content::PrepareGameText;
using content::TextKind;

TEST(GameText, SourcesBecomeCrLfLines) {
  const struct {
    const char* source;
    TextKind kind;
    const char* text;
  } cases[] = {
      {"one\ntwo\n", TextKind::Lines, "one\r\ntwo\r\n"},
      {"one\ntwo", TextKind::Lines, "one\r\ntwo\r\n"},  // a last line without newline is still a line
      {"Title\n\nBody text.\n", TextKind::Prose, "Title\r\n\r\nBody text.\r\n"},
  };
  for (const auto& c : cases) {
    const content::GameTextResult r = PrepareGameText(c.source, c.kind);
    EXPECT_EQ(r.error, "") << c.source;
    EXPECT_EQ(r.text, c.text) << c.source;
  }
}

TEST(GameText, RefusesWhatTheGameCannotShow) {
  // 1024 characters is one more than the 1023 named in the error.
  const std::string longLine(1024, 'x');
  const struct {
    std::string source;
    TextKind kind;
    const char* why;
  } cases[] = {
      {"", TextKind::Prose, "empty"},
      {"one\n\ntwo\n", TextKind::Lines, "blank"},
      {"tab\there\n", TextKind::Prose, "code 9"},
      {"crlf\r\n", TextKind::Prose, "code 13"},
      {"caf\xC3\xA9\n", TextKind::Lines, "code 195"},
      {" padded\n", TextKind::Lines, "space"},
      {longLine + "\n", TextKind::Prose, "longer than 1023"},
  };
  for (const auto& c : cases) {
    const content::GameTextResult r = PrepareGameText(c.source, c.kind);
    EXPECT_NE(r.error.find(c.why), std::string::npos) << "got: " << r.error;
    // An error tied to a line begins with "line ". Only the empty-source error may lack that
    // opening.
    EXPECT_TRUE(r.error.starts_with("line ") || r.error.find("empty") != std::string::npos) << r.error;
  }
}

TEST(GameText, ChatListsAreLinesAndEverythingElseIsProse) {
  EXPECT_EQ(content::TextKindOf("chat taunt.txt"), TextKind::Lines);
  EXPECT_EQ(content::TextKindOf("chat death.txt"), TextKind::Lines);
  EXPECT_EQ(content::TextKindOf("about.txt"), TextKind::Prose);
}

TEST(GameText, TheGamesTextsAreWrittenAndBuiltWithCrLfLines) {
  for (const content::ResourceEntry& entry : content::ResourceManifest()) {
    // land.txt is made with the land, from the stage table.
    if (entry.format != content::ResourceFormat::Text || content::MakerOf(entry) != content::ResourceMaker::Content)
      continue;
    const std::string name(entry.name);
    SCOPED_TRACE(name);
    // Binary mode keeps the CRLF pairs unchanged when they are read, on any platform.
    std::ifstream built(std::string(BG_CONTENT_STAGE) + "/" + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(built)), std::istreambuf_iterator<char>());
    std::string generated;
    // A generated text is compared with the built copy as it is, and its source file is not read.
    if (content::GeneratedGameText(name, generated)) {
      EXPECT_EQ(bytes, generated) << "the build's copy is the generated text";
      continue;
    }
    std::ifstream source(std::string(BG_CONTENT_SOURCE) + "/text/" + name, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    const content::GameTextResult r = PrepareGameText(text, content::TextKindOf(name));
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(bytes, r.text) << "the build's copy is the prepared text";
    int lines = 0;
    // Counts CRLF pairs, resuming each search just past the pair it found.
    for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++lines;
    EXPECT_GE(lines, 20) << "enough to say";
  }
}

}  // namespace
