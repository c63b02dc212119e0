// make_pak_list STAGE_DIR FONT_STRIP_DIR WIDGET_ART_DIR OUT_FILE: writes the member list the
// pak builder turns into data.pak. Fails when a manifest entry was not made.
#include <cstdio>

#include "content/common/file_output.h"
#include "content/pak/pak_list.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: make_pak_list STAGE_DIR FONT_STRIP_DIR WIDGET_ART_DIR OUT_FILE\n");
    return 2;
  }
  const content::PakListResult list = content::MakePakList(argv[1], argv[2], argv[3]);
  if (!list.error.empty()) {
    std::fprintf(stderr, "make_pak_list:\n%s", list.error.c_str());
    return 1;
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(list.text.data());
  return content::WriteFileBytes(argv[4], {bytes, list.text.size()}) ? 0 : 1;
}
