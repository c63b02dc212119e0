// The game's plain texts (the about pages and the chat lists) go from their
// sources here, written with plain newlines, to the CR LF lines the game
// splits them at. Sources are checked on the way: printable ASCII only (the
// fonts draw nothing else reliably), no tabs, lines that the game's line
// buffers hold, and for chat lists no blank lines (each line is one remark;
// a blank one would be an empty speech bubble).
#pragma once

#include <string>
#include <string_view>

namespace content {

constexpr size_t kMaxTextLine = 1023;

enum class TextKind {
  Prose,  // blank lines separate paragraphs
  Lines,  // one remark a line
};

struct GameTextResult {
  std::string text;   // CR LF lines, the last one terminated too
  std::string error;  // empty when the source was good
};

GameTextResult PrepareGameText(std::string_view source, TextKind kind);

// "chat ..." files are lists of remarks; everything else is prose.
TextKind TextKindOf(std::string_view fileName);

// Texts written by a generator instead of from a source in content/text:
// weapons.txt, from the arsenal's table. True with the text's bytes.
bool GeneratedGameText(std::string_view fileName, std::string& text);

}  // namespace content
