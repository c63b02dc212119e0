/*
 * Turns an input script's text into ScriptCommand values, one for each command line, and holds the
 * single ScriptObserver. ParseInputScript splits the text into lines, skips blank and '#' lines,
 * and passes each remaining line to ParseLine. ParseLine finds the first word in the verb table,
 * then reads that verb's arguments with ReadNumber, ReadKey or Rest, and fails the line if any
 * word is left over. One bad line clears every command already parsed and reports its line number.
 */
#include "platform/input_script.h"

#include <SDL.h>

#include <cstdlib>
#include <sstream>

namespace plat {
namespace {

struct Verb {
  const char* name;
  ScriptCommand::Kind kind;
};

// Each verb is matched exactly and case-sensitively against the line's first word; no name appears
// twice, so at most one entry matches.
constexpr Verb kVerbs[] = {
    {"wait", ScriptCommand::Wait},       {"frames", ScriptCommand::Frames},   {"key", ScriptCommand::Key},
    {"keydown", ScriptCommand::KeyDown}, {"keyup", ScriptCommand::KeyUp},     {"repeat", ScriptCommand::Repeat},
    {"text", ScriptCommand::Text},       {"tap", ScriptCommand::Tap},         {"press", ScriptCommand::Press},
    {"move", ScriptCommand::Move},       {"release", ScriptCommand::Release}, {"wheel", ScriptCommand::Wheel},
    {"shot", ScriptCommand::Shot},       {"until", ScriptCommand::Until},
    {"gone", ScriptCommand::Gone},
    {"taptext", ScriptCommand::TapText}, {"quit", ScriptCommand::Quit},
};

// The upper bound for waits, frame counts, repeat counts and wheel notches, and, negated, the
// lower bound for the wheel.
constexpr i32 kMostCount = 1000000;

// A whole decimal number within [low, high].
bool ReadNumber(std::istringstream& in, i32 low, i32 high, i32& value) {
  std::string word;
  if (!(in >> word)) return false;
  char* end = nullptr;
  const long number = std::strtol(word.c_str(), &end, 10);
  // Fails on a word with no digits, on trailing characters ("12ms"), or on a value out of range;
  // strtol accepts a leading sign, so "-3" reads as -3 wherever low allows it.
  if (end == word.c_str() || *end || number < low || number > high) return false;
  value = static_cast<i32>(number);
  return true;
}

// A key by its SDL name or by its code. One character is always the key of
// that character: "8" is the digit key, not key code 8 (Backspace), which a
// keys-only device's digit shortcuts need.
bool ReadKey(std::istringstream& in, i32& key) {
  std::string word;
  if (!(in >> word)) return false;
  char* end = nullptr;
  const long number = std::strtol(word.c_str(), &end, 10);
  // A word longer than one character that is wholly a decimal from 1 to below 0x40000000 is a key
  // code, so "13" gives 13; "1" fails the size test and goes to SDL as the name of the digit key.
  if (word.size() > 1 && end != word.c_str() && !*end && number > 0 && number < 0x40000000L) {
    key = static_cast<i32>(number);
    return true;
  }
  const SDL_Keycode named = SDL_GetKeyFromName(word.c_str());
  // A name SDL does not know fails the line; key 0 is never stored.
  if (named == SDLK_UNKNOWN) return false;
  key = named;
  return true;
}

// The rest of the line with leading blanks and tabs removed; trailing ones are kept, so "text hi "
// types "hi ".
std::string Rest(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  const size_t start = rest.find_first_not_of(" \t");
  return start == std::string::npos ? std::string() : rest.substr(start);
}

bool ParseLine(const std::string& line, ScriptCommand& command) {
  std::istringstream in(line);
  std::string verb;
  in >> verb;
  bool known = false;
  for (const Verb& v : kVerbs)
    if (verb == v.name) {
      command.kind = v.kind;
      known = true;
    }
  if (!known) return false;
  // 1 << 16 is 65536, so x and y run from 0 to 65536.
  constexpr i32 kMostCoordinate = 1 << 16;
  switch (command.kind) {
    case ScriptCommand::Wait:
    case ScriptCommand::Frames:
      if (!ReadNumber(in, 0, kMostCount, command.a)) return false;
      break;
    case ScriptCommand::Key:
    case ScriptCommand::KeyDown:
    case ScriptCommand::KeyUp:
      if (!ReadKey(in, command.key)) return false;
      break;
    case ScriptCommand::Repeat:
      if (!ReadKey(in, command.key) || !ReadNumber(in, 1, kMostCount, command.a)) return false;
      break;
    // until and gone read their frame count first, then fall through so the rest of the line
    // becomes the text waited for.
    case ScriptCommand::Until:
    case ScriptCommand::Gone:
      if (!ReadNumber(in, 1, kMostCount, command.a)) return false;
      [[fallthrough]];
    case ScriptCommand::Text:
    case ScriptCommand::Shot:
    case ScriptCommand::TapText:
      command.text = Rest(in);
      // These cases return here and skip the leftover-word check, because the text takes the whole
      // rest of the line; an empty text fails.
      return !command.text.empty();
    case ScriptCommand::Tap:
    case ScriptCommand::Press:
    case ScriptCommand::Move:
    case ScriptCommand::Release:
      if (!ReadNumber(in, 0, kMostCoordinate, command.a) || !ReadNumber(in, 0, kMostCoordinate, command.b))
        return false;
      break;
    case ScriptCommand::Wheel:
      if (!ReadNumber(in, -kMostCount, kMostCount, command.a)) return false;
      break;
    case ScriptCommand::Quit:
      break;
  }
  std::string extra;
  // Any word left after the arguments fails the line, so "key A B" is refused rather than pressing
  // A.
  return !(in >> extra);
}

}  // namespace

bool ParseInputScript(const std::string& script, std::vector<ScriptCommand>& commands, std::string& error) {
  commands.clear();
  std::istringstream lines(script);
  std::string line;
  i32 number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Drops a carriage return, so a file with CRLF line ends parses the same as one with LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    // A comment is only a whole line whose first non-blank character is '#'; a '#' later in a line
    // belongs to it, and text types it.
    if (start == std::string::npos || line[start] == '#') continue;
    ScriptCommand command;
    // Skipped lines are counted too, so this number matches the line's place in the file.
    command.line = number;
    if (!ParseLine(line.substr(start), command)) {
      // The message quotes the line as read, with its leading blanks and without the carriage
      // return.
      error = "input script line " + std::to_string(number) + ": cannot read \"" + line + "\"";
      commands.clear();
      return false;
    }
    commands.push_back(command);
  }
  return true;
}

namespace {
// One observer for the whole process, set and read without a lock; null means there is none.
ScriptObserver* g_scriptObserver = nullptr;
}  // namespace

void SetScriptObserver(ScriptObserver* observer) { g_scriptObserver = observer; }

ScriptObserver* GetScriptObserver() { return g_scriptObserver; }

}  // namespace plat
