#include "painted_support.h"

#include <gtest/gtest.h>

#include "content/images/image_catalogue.h"

namespace testing_support {
namespace {

// Painted on first request: a test program asking for a few images paints
// only those.
std::map<std::string, std::unique_ptr<Surface>>& Cache() {
  static auto* cache = new std::map<std::string, std::unique_ptr<Surface>>;
  return *cache;
}

content::TextPainter& Text() {
  static auto* text = new content::TextPainter(BG_FONT_STRIP_DIR, BG_DEJAVU_DIR);
  return *text;
}

bool IsPainted(const content::ResourceEntry& entry) {
  const bool image = entry.format == content::ResourceFormat::Bmp || entry.format == content::ResourceFormat::Jpeg;
  return image && content::MakerOf(entry) == content::ResourceMaker::Content && content::FindImagePainter(entry.name);
}

// Paints the entry into the cache unless it is there; false when it came out the wrong size.
bool Paint(const content::ResourceEntry& entry) {
  const std::string name(entry.name);
  if (Cache().count(name)) return Cache()[name] != nullptr;
  auto s = std::make_unique<Surface>();
  const bool ok = content::PaintImage(*content::FindImagePainter(entry.name), Text(), entry, *s);
  Cache()[name] = ok ? std::move(s) : nullptr;
  return ok;
}

}  // namespace

const std::map<std::string, const Surface*>& PaintedImages() {
  static const auto* images = [] {
    auto* map = new std::map<std::string, const Surface*>;
    for (const content::ResourceEntry& entry : content::ResourceManifest())
      if (IsPainted(entry) && Paint(entry)) (*map)[std::string(entry.name)] = Cache()[std::string(entry.name)].get();
    return map;
  }();
  return *images;
}

const Surface& PaintedImage(const std::string& name) {
  static const Surface empty;
  const content::ResourceEntry* entry = content::FindResource(name);
  const bool painted = entry && IsPainted(*entry) && Paint(*entry);
  EXPECT_TRUE(painted) << name;
  return painted ? *Cache()[name] : empty;
}

}  // namespace testing_support
