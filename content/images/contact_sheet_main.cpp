// contact_sheet DATA_PAK FONT_STRIP_DIR OUT.png: every image in the built
// data.pak on one page, decoded as the game decodes it, each with its name
// and size. Transparent pixels (the key colour, or black in the popup
// skins) show as a checkerboard; small pictures are enlarged (the factor is
// in the caption). Run as `make contact-sheet`.
#include <algorithm>
#include <memory>
#include <cstdio>
#include <string>
#include <vector>

#include "content/common/file_output.h"
#include "content/common/png_writer.h"
#include "content/images/pak_image_reader.h"
#include "content/images/text_painter.h"
#include "content/manifest/resource_manifest.h"
#include "engine/graphics/rgb565.h"

namespace {

// Tiles go left to right within this width; a tile still wider than it less both margins after
// scaling is halved.
constexpr int kSheetWidth = 1400;
constexpr int kMargin = 10;

// One decoded image with its caption, its display scale and its place on the sheet.
struct Tile {
  std::string caption;
  std::unique_ptr<Surface> image = std::make_unique<Surface>();  // Surfaces do not move
  // The scale is the fraction scaleNum/scaleDen, applied with integer division: a 30-pixel side at
  // x3 shows as 90, and 801 at 1/2 shows as 400.
  int scaleNum = 1, scaleDen = 1;
  // The pixel value drawn as checkerboard, used only when keyed is set.
  u16 transparent = 0;
  bool keyed = false;
  int x = 0, y = 0;
  int Width() const { return image->width * scaleNum / scaleDen; }
  int Height() const { return image->height * scaleNum / scaleDen; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: contact_sheet DATA_PAK FONT_STRIP_DIR OUT.png\n");
    return 2;
  }
  content::PakImageReader pak;
  if (!pak.Open(argv[1])) {
    std::fprintf(stderr, "contact_sheet: cannot read %s\n", argv[1]);
    return 1;
  }
  content::TextPainter text(argv[2], "");
  const std::string font = "Arial 14";
  std::vector<std::string> names;
  // Only .bmp, .jpg and .tga entries are shown, sorted by name so the page order follows the
  // names.
  for (i32 i = 0; i < pak.Directory().Count(); ++i) {
    const std::string name = pak.Directory().Entry(i).name.CStr();
    if (name.ends_with(".bmp") || name.ends_with(".jpg") || name.ends_with(".tga")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());

  std::vector<Tile> tiles;
  for (const std::string& name : names) {
    Tile t;
    // A nonzero result is a decode failure; one bad image stops the whole sheet with exit code 1.
    if (pak.Image(name, *t.image) != 0) {
      std::fprintf(stderr, "contact_sheet: %s does not decode\n", name.c_str());
      return 1;
    }
    // The longer side picks the scale: 20 gives x4, 40 gives x3, 90 gives x2, and 500 gives 1/2
    // unless the name starts with the fonts folder.
    const int side = std::max<int>(t.image->width, t.image->height);
    if (side <= 24) t.scaleNum = 4;
    else if (side <= 48) t.scaleNum = 3;
    else if (side <= 100) t.scaleNum = 2;
    else if (side > 400 && !name.starts_with("fonts\\")) t.scaleDen = 2;
    if (t.image->width * t.scaleNum / t.scaleDen > kSheetWidth - 2 * kMargin) t.scaleDen = 2;
    const content::ResourceEntry* entry = content::FindResource(name);
    // Images with no manifest entry are treated as keyed against ColorKey; Black-keyed skins use 0
    // as their transparent value.
    t.keyed = !entry || entry->key == content::ImageKey::Keyed || entry->key == content::ImageKey::Black;
    t.transparent = entry && entry->key == content::ImageKey::Black ? 0 : ColorKey;
    t.caption = name + "  " + std::to_string(t.image->width) + "x" + std::to_string(t.image->height);
    if (t.scaleNum > 1) t.caption += "  (x" + std::to_string(t.scaleNum) + ")";
    if (t.scaleDen > 1) t.caption += "  (1/" + std::to_string(t.scaleDen) + ")";
    tiles.push_back(std::move(t));
  }

  // Shelf layout: left to right, a new row when the next tile does not fit.
  const int caption = text.LineHeight(font) + 4;
  // The first row starts two caption heights down, below the title line.
  int x = kMargin, y = kMargin + caption * 2, rowHeight = 0;
  for (Tile& t : tiles) {
    // A tile's column is as wide as the wider of its scaled image and its caption.
    const int w = std::max(t.Width(), text.Width(font, t.caption.c_str()));
    // The x > kMargin test keeps a tile wider than the sheet from moving to a new row forever; it
    // takes a row to itself.
    if (x + w > kSheetWidth - kMargin && x > kMargin) {
      x = kMargin;
      y += rowHeight + caption + kMargin;
      rowHeight = 0;
    }
    t.x = x, t.y = y;
    x += w + kMargin * 2;
    rowHeight = std::max(rowHeight, t.Height());
  }
  const int height = y + rowHeight + caption + kMargin;

  Surface sheet;
  sheet.Create(kSheetWidth, height);
  sheet.Fill(Pack565(6, 13, 7));
  text.Draw(sheet, "Arial Black 16 outlined", kMargin, kMargin, 0, "Barrowgun: every image in data.pak");
  for (const Tile& t : tiles) {
    text.Draw(sheet, font, t.x, t.y + t.Height() + 2, 0, t.caption.c_str());
    for (int j = 0; j < t.Height(); ++j)
      for (int i = 0; i < t.Width(); ++i) {
        // Nearest-neighbour sampling: at x3, sheet column 7 reads source column 7 * 1 / 3 = 2.
        const u16 v = t.image->pixels[(j * t.scaleDen / t.scaleNum) * t.image->width + i * t.scaleDen / t.scaleNum];
        const bool see = t.keyed && v == t.transparent;
        // Transparent pixels show as 6-pixel squares in two alternating greens.
        const u16 checker = ((i / 6 + j / 6) % 2) ? Pack565(24, 48, 24) : Pack565(16, 32, 16);
        sheet.PutPixel(t.x + i, t.y + j, see ? checker : v);
      }
  }
  // Each RGB565 pixel is widened to three 8-bit channels through the expansion tables, as the PNG
  // encoder takes RGB bytes.
  std::vector<uint8_t> rgb(static_cast<size_t>(sheet.width) * sheet.height * 3);
  for (int i = 0; i < sheet.width * sheet.height; ++i) {
    const u16 v = sheet.pixels[i];
    rgb[3 * i] = Expand5To8[Red565(v)];
    rgb[3 * i + 1] = Expand6To8[Green565(v)];
    rgb[3 * i + 2] = Expand5To8[Blue565(v)];
  }
  if (!content::WriteFileBytes(argv[3], content::EncodePngRgb(rgb, sheet.width, sheet.height))) return 1;
  std::printf("contact sheet: %s (%zu images)\n", argv[3], tiles.size());
  return 0;
}
