/*
 * Converts game text sources into CR LF lines, rejecting the first line that breaks a rule, and
 * routes generated files to their generator. PrepareGameText walks the source one newline-split
 * line at a time and appends each accepted line with CR LF.
 */
#include "content/text/game_text.h"

#include "content/arsenal/arsenal.h"

namespace content {

// Only the prefix counts: "chat" with no trailing space is prose.
TextKind TextKindOf(std::string_view fileName) { return fileName.starts_with("chat ") ? TextKind::Lines : TextKind::Prose; }

GameTextResult PrepareGameText(std::string_view source, TextKind kind) {
  GameTextResult result;
  if (source.empty()) {
    result.error = "the text is empty";
    return result;
  }
  // lineNumber is 1-based in error messages.
  size_t lineNumber = 0, start = 0;
  while (start < source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    const std::string_view line = source.substr(start, end - start);
    ++lineNumber;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    for (char c : line) {
      const unsigned char u = static_cast<unsigned char>(c);
      // A CR is rejected here as code 13, so sources must use bare LF; tabs are rejected the same
      // way.
      if (u < 32 || u > 126) {
        result.error = where + "a character the fonts do not draw (code " + std::to_string(u) + ")";
        return result;
      }
    }
    if (line.size() > kMaxTextLine) {
      result.error = where + "longer than " + std::to_string(kMaxTextLine) + " characters";
      return result;
    }
    if (!line.empty() && (line.front() == ' ' || line.back() == ' ')) {
      result.error = where + "starts or ends with a space";
      return result;
    }
    // Prose allows empty lines, which become bare CR LF lines.
    if (kind == TextKind::Lines && line.empty()) {
      result.error = where + "blank: every line of a chat list is one remark";
      return result;
    }
    result.text.append(line);
    result.text.append("\r\n");
    // A trailing newline ends the loop without adding an empty line, so both "a\n" and "a" give
    // "a\r\n".
    start = end + 1;
  }
  return result;
}

bool GeneratedGameText(std::string_view fileName, std::string& text) {
  if (fileName != "weapons.txt") return false;
  text = WeaponsText();
  return true;
}

}  // namespace content
