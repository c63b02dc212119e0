#include "painted_support.h"

#include <gtest/gtest.h>

#include "content/images/image_catalogue.h"

namespace testing_support {

const std::map<std::string, std::unique_ptr<Surface>>& PaintedImages() {
  static const auto* images = [] {
    auto* map = new std::map<std::string, std::unique_ptr<Surface>>;
    content::TextPainter text(BG_FONT_STRIP_DIR, BG_DEJAVU_DIR);
    for (const content::ResourceEntry& entry : content::ResourceManifest()) {
      const bool image = entry.format == content::ResourceFormat::Bmp || entry.format == content::ResourceFormat::Jpeg;
      const content::ImagePainter* painter = content::FindImagePainter(entry.name);
      if (!image || content::MakerOf(entry) != content::ResourceMaker::Content || !painter) continue;
      auto s = std::make_unique<Surface>();
      if (content::PaintImage(*painter, text, entry, *s)) (*map)[std::string(entry.name)] = std::move(s);
    }
    return map;
  }();
  return *images;
}

const Surface& PaintedImage(const std::string& name) {
  static const Surface empty;
  const auto it = PaintedImages().find(name);
  EXPECT_NE(it, PaintedImages().end()) << name;
  return it == PaintedImages().end() ? empty : *it->second;
}

}  // namespace testing_support
