// Fuzz entries for the text formats: sectioned tab tables and key-value
// lines, over any bytes. The table target also checks that the text is
// whole again after RestoreSectionEnd.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/config_text.h"
#include "engine/base/text_table.h"
#include "fuzz/fuzz_targets.h"

namespace {

// The input as a writable NUL-terminated text (loaders get theirs from
// LoadTextFile the same way).
std::vector<char> Text(const u8* data, size_t size) {
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  return text;
}

// The first line names what to look for (at most 64 bytes); the rest is the text.
size_t SplitKey(const std::vector<char>& input, char* key) {
  size_t n = 0;
  while (n < 64 && input[n] != '\0' && input[n] != '\n') {
    key[n] = input[n];
    ++n;
  }
  key[n] = '\0';
  return input[n] == '\n' ? n + 1 : n;
}

}  // namespace

int FuzzTextTable(const u8* data, size_t size) {
  std::vector<char> input = Text(data, size);
  char name[65];
  char* text = input.data() + SplitKey(input, name);
  const std::vector<char> original(text, input.data() + input.size());
  for (const char* section : {static_cast<const char*>(name), "WeaponTable", "ParticleEffectTable"}) {
    if (!*section) continue;
    char* start = nullptr;
    char* end = nullptr;
    GrowArray<String> lines, columns;
    if (ReadTableSection(text, section, &start, &end, lines, columns) != 1) continue;
    for (i32 i = 1; i < lines.m_count; ++i) {
      GrowArray<String> fields;
      SplitText(lines.m_data[i].CStr(), "\t", fields);
    }
    RestoreSectionEnd(end);
    if (std::memcmp(original.data(), text, original.size()) != 0) std::abort();
  }
  GrowArray<String> pieces;
  SplitText(text, "\r\n", pieces);
  return 0;
}

int FuzzKeyValue(const u8* data, size_t size) {
  std::vector<char> input = Text(data, size);
  char key[65];
  const char* text = input.data() + SplitKey(input, key);
  for (const char* k : {static_cast<const char*>(key), "Result", "Message"}) {
    char value[kConfigValueMax];
    const i32 length = FindConfigValue(text, k, value, kConfigValueMax);
    if (length >= kConfigValueMax || (length >= 0 && std::strlen(value) != static_cast<size_t>(length))) std::abort();
    i32 n = 0;
    float f = 0;
    String s;
    ReadConfigInt(text, k, &n);
    ReadConfigFloat(text, k, &f);
    ReadConfigString(text, k, s);
  }
  return 0;
}
