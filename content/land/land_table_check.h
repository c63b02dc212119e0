// Reads a land.txt back the way the game reads it (the battle's own section
// reader) and checks it against the rules the stage build relies on: a
// section for every background, each with layers whose textures exist, and
// weather rows the game knows.
#pragma once

#include <string>

namespace content {

// Empty when the text is good; otherwise what is wrong with it.
std::string CheckLandTable(const std::string& text);

}  // namespace content
