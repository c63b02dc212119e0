// make_images FONT_STRIP_DIR FACE_DIR OUT_DIR: paints every image of the
// manifest that the content generators make (font strips and widget art have
// their own) into OUT_DIR under its name. Fails when an image has no painter or comes out the wrong size.
#include <cstdio>
#include <string>

#include "content/common/file_output.h"
#include "content/images/image_catalogue.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_images FONT_STRIP_DIR FACE_DIR OUT_DIR\n");
    return 2;
  }
  content::TextPainter text(argv[1], argv[2]);
  const std::string out = argv[3];
  int failures = 0;
  for (const content::ResourceEntry& entry : content::ResourceManifest()) {
    if (entry.format != content::ResourceFormat::Bmp && entry.format != content::ResourceFormat::Jpeg) continue;
    if (content::MakerOf(entry) != content::ResourceMaker::Content) continue;
    const content::ImagePainter* painter = content::FindImagePainter(entry.name);
    Surface image;
    if (!painter) {
      std::fprintf(stderr, "make_images: no painter for %.*s\n", static_cast<int>(entry.name.size()), entry.name.data());
      ++failures;
    } else if (!content::PaintImage(*painter, text, entry, image)) {
      ++failures;
    } else {
      const std::vector<uint8_t> bytes = content::EncodeImage(image, entry.format);
      if (bytes.empty() || !content::WriteFileBytes(content::HostPathUnder(out, entry.name), bytes)) ++failures;
    }
  }
  return failures ? 1 : 0;
}
