/*
 * Splits the text at each newline and turns every member line into a ManifestLine, stopping at the
 * first malformed line. `number` counts skipped lines too, so errors name the file's own line.
 */
#include "tools/pakbuild/manifest.h"

bool ParseManifest(const std::string& text, std::vector<ManifestLine>* lines, std::string* error) {
  size_t start = 0;
  int number = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    // A tab first or last means an empty name or source; only the first tab splits, so later tabs
    // stay in the source.
    if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) {
      *error = "line " + std::to_string(number) + ": expected \"<name in the pak><TAB><source file>\"";
      return false;
    }
    lines->push_back(ManifestLine{line.substr(0, tab), line.substr(tab + 1), number});
  }
  return true;
}
