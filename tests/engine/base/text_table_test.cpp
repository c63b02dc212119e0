/*
 * Tests the table-text helpers. SplitText appends delimited pieces to a GrowArray of String, and
 * SplitLines adds the non-empty lines. FindSection and ReadTableSection find a named brace section
 * and write a NUL over its closing brace, and RestoreSectionEnd must put the brace back before the
 * text is searched again. Strings copies a list into std::string values for comparison.
 */
#include "engine/base/text_table.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Strings(const GrowArray<String>& list) {
  std::vector<std::string> out;
  for (i32 i = 0; i < list.m_count; ++i) out.emplace_back(list.m_data[i].CStr());
  return out;
}

using Pieces = std::vector<std::string>;

TEST(SplitText, KeepsMiddleEmptyPiecesButNoTrailingOne) {
  const struct {
    const char* text;
    const char* delimiter;
    Pieces pieces;
  } cases[] = {
      {"a\t\tb", "\t", {"a", "", "b"}},
      {"a\t", "\t", {"a"}},
      {"\ta", "\t", {"", "a"}},
      {"\t", "\t", {""}},
      {"", "\t", {}},
      {"one\r\ntwo\r\n\r\nfour", "\r\n", {"one", "two", "", "four"}},
      {"no delimiter", "\t", {"no delimiter"}},
  };
  // A delimiter at the end adds no empty piece but one at the start does, so "\t" alone gives one
  // empty piece and "" gives none.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    GrowArray<String> list;
    SplitText(c.text, c.delimiter, list);
    EXPECT_EQ(Strings(list), c.pieces);
  }
}

TEST(SplitText, AppendsToTheListAndKeepsLongPiecesWhole) {
  GrowArray<String> list;
  list.Add(String("before"));
  const std::string longPiece(5000, 'x');
  // The 5000-character piece comes back whole, after the entry already in the list.
  SplitText((longPiece + "\tb").c_str(), "\t", list);
  EXPECT_EQ(Strings(list), (Pieces{"before", longPiece, "b"}));
  SplitText("a", "", list);  // an empty delimiter splits nothing
  EXPECT_EQ(list.m_count, 3);
}

TEST(SplitLines, SkipsEmptyLinesAndStopsAtATooLongLine) {
  GrowArray<String> lines;
  // The 1025-character line is too long, so SplitLines returns -1 after the three lines before it
  // and never reaches "after". The empty line is skipped, and a 1024-character line still fits.
  const std::string text = "one\r\n\r\ntwo\nthree\r\n" + std::string(1025, 'x') + "\r\nafter";
  EXPECT_EQ(SplitLines(text.c_str(), lines), -1);
  EXPECT_EQ(Strings(lines), (Pieces{"one", "two", "three"}));
  GrowArray<String> exact;
  EXPECT_EQ(SplitLines((std::string(1024, 'y') + "\n").c_str(), exact), 0);
  EXPECT_EQ(exact.m_count, 1);
}

TEST(FindSection, CutsTheTextAtTheClosingBraceUntilRestored) {
  char text[] = "Head { a } Body {\r\n x\ty \r\n}";
  char* start = nullptr;
  char* end = nullptr;
  // start points just past the opening brace, and end at the closing brace, which is now NUL.
  ASSERT_EQ(FindSection(text, "Body", &start, &end), 0);
  EXPECT_STREQ(start, "\r\n x\ty \r\n");
  EXPECT_EQ(*end, '\0');
  RestoreSectionEnd(end);
  EXPECT_STREQ(text, "Head { a } Body {\r\n x\ty \r\n}");

  char noBrace[] = "Body without";
  char noClose[] = "Body { open";
  // -1 means the name or a brace after it was not found, and -2 means a brace that is never
  // closed.
  EXPECT_EQ(FindSection(noBrace, "Body", &start, &end), -1);
  EXPECT_EQ(FindSection(noClose, "Body", &start, &end), -2);
  EXPECT_EQ(FindSection(noClose, "Missing", &start, &end), -1);
}

TEST(ReadTableSection, ReadsColumnNamesAndRowsAsWritten) {
  char text[] =
      "WeaponTable {  \t\r\n\r\n"
      "Name\tCost\tSize\r\n"
      "Baby Missile\t400\r\n"
      "\r\n"
      "Nuke\t\t9\r\n"
      "}\r\nParticleEffectTable { Kind\r\nsmoke\r\n}";
  char* start = nullptr;
  char* end = nullptr;
  GrowArray<String> lines, columns;
  // Blank lines are dropped. The first line is split on tabs into the column names and also stays
  // in lines.
  ASSERT_EQ(ReadTableSection(text, "WeaponTable", &start, &end, lines, columns), 1);
  EXPECT_EQ(Strings(columns), (Pieces{"Name", "Cost", "Size"}));
  EXPECT_EQ(Strings(lines), (Pieces{"Name\tCost\tSize", "Baby Missile\t400", "Nuke\t\t9"}));
  GrowArray<String> row;
  SplitText(lines.m_data[1].CStr(), "\t", row);
  EXPECT_EQ(row.m_count, 2);  // fewer fields than columns: the caller decides
  // Without this the NUL would end the text at WeaponTable's closing brace, and the next section
  // could not be found.
  RestoreSectionEnd(end);

  // The next section is read from the start of the same text.
  GrowArray<String> lines2, columns2;
  ASSERT_EQ(ReadTableSection(text, "ParticleEffectTable", &start, &end, lines2, columns2), 1);
  EXPECT_EQ(Strings(lines2), (Pieces{"Kind", "smoke"}));
  RestoreSectionEnd(end);
}

TEST(ReadTableSection, FindsANameAtItsFirstOccurrenceEvenInsideAnotherSection) {
  // "Grass" first occurs as a row of Land; the next "{" after it is Other's.
  char text[] = "Land { Grass\r\n}\r\nOther { a\r\n}\r\nGrass { b\r\n}";
  char* start = nullptr;
  char* end = nullptr;
  GrowArray<String> lines, columns;
  ASSERT_EQ(ReadTableSection(text, "Grass", &start, &end, lines, columns), 1);
  // The search takes the first "Grass" and the first brace after it, so Other's body is what comes
  // back.
  EXPECT_EQ(Strings(lines), (Pieces{"a"}));
  RestoreSectionEnd(end);
  GrowArray<String> none, noColumns;
  EXPECT_EQ(ReadTableSection(text, "Missing", &start, &end, none, noColumns), -1);
  // A missing name leaves the output lists empty.
  EXPECT_EQ(none.m_count, 0);
}

}  // namespace
