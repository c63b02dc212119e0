// The pak manifest: one member per line, "<name in the pak><TAB><source
// file>". The source is taken relative to the manifest's folder unless it is
// absolute. Blank lines and lines starting with '#' are skipped; a CR before
// the line end is dropped.
#pragma once

#include <string>
#include <vector>

struct ManifestLine {
  std::string name;
  std::string source;
  int lineNumber;
};

// False with `error` naming the line when a line has no tab or an empty part.
bool ParseManifest(const std::string& text, std::vector<ManifestLine>* lines, std::string* error);
