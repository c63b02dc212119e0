// make_texts SOURCE_DIR OUT_DIR: checks the game's texts in SOURCE_DIR and
// writes them with CR LF lines to OUT_DIR, under their manifest names;
// generated texts (weapons.txt) come from their generator instead.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "content/common/file_output.h"
#include "content/manifest/resource_manifest.h"
#include "content/text/game_text.h"

// Exit code 2 means bad usage, 1 means at least one text failed, and 0 means all were written;
// failures are counted so every bad text is reported in one run.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_texts SOURCE_DIR OUT_DIR\n");
    return 2;
  }
  const std::string sources = argv[1], out = argv[2];
  int failures = 0;
  for (const content::ResourceEntry& entry : content::ResourceManifest()) {
    // Only text entries that this content maker produces are handled; all others are skipped.
    if (entry.format != content::ResourceFormat::Text || content::MakerOf(entry) != content::ResourceMaker::Content)
      continue;
    const std::string name(entry.name);
    std::string generated;
    // Generated texts bypass the source checks and are written exactly as produced.
    if (content::GeneratedGameText(name, generated)) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(generated.data());
      if (!content::WriteFileBytes(content::HostPathUnder(out, entry.name), {bytes, generated.size()})) ++failures;
      continue;
    }
    // Binary mode hands the bytes over unchanged, so CR characters in a source reach the checker
    // and are rejected.
    std::ifstream in(sources + "/" + name, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "make_texts: no source for %s\n", name.c_str());
      ++failures;
      continue;
    }
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const content::GameTextResult text = content::PrepareGameText(source, content::TextKindOf(name));
    if (!text.error.empty()) {
      std::fprintf(stderr, "make_texts: %s: %s\n", name.c_str(), text.error.c_str());
      ++failures;
      continue;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.text.data());
    // Both branches write to HostPathUnder(out, manifest name), while sources are read from
    // SOURCE_DIR joined with "/" and the name.
    if (!content::WriteFileBytes(content::HostPathUnder(out, entry.name), {bytes, text.text.size()})) ++failures;
  }
  return failures ? 1 : 0;
}
