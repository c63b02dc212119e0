#include "content/images/image_catalogue.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "content/common/bmp_writer.h"
#include "engine/graphics/image_codecs.h"
#include "engine/graphics/rgb565.h"

namespace content {
namespace {

constexpr ImagePainter kCatalogue[] = {
    {"panels\\splash.bmp", PaintSplash},
    {"panels\\title.jpg", PaintTitle},
    {"panels\\title port.jpg", PaintTitle},
    {"panels\\steel.jpg", PaintSteel},
    {"gui\\guiTextBg.bmp", PaintTextCell},
    {"gui\\guiTextBgBig.bmp", PaintTextCell},
    {"gui\\angle bg.bmp", PaintAngleCell},
    {"gui\\angle bgBig.bmp", PaintAngleCell},
    {"gui\\guiButton.bmp", PaintFireCell},
    {"gui\\guiButtonBig.bmp", PaintFireCell},
    {"gui\\guiSlate.bmp", PaintFillerCell},
    {"gui\\guiSlateBig.bmp", PaintFillerCell},
    {"gui\\guiFireBig.bmp", PaintPowerSlider},
    {"gui\\guiAngleBig.bmp", PaintAngleDial},
    {"gui\\guiAnglePointerBig.bmp", PaintDialPointer},
    {"gui\\move control.bmp", PaintMoveBand},
    {"gui\\gui smartphone.bmp", PaintSmartphoneBand},
    {"gui\\gui smartphone 2.bmp", PaintSmartphoneDepotBand},
    {"gui\\rocket plume.bmp", PaintRocketPlume},
    {"gui\\smoke.bmp", PaintSmoke},
    {"gui\\arrow.bmp", PaintTurnArrow},
    {"gui\\target turret.bmp", PaintAimCursor},
    {"gui\\crate parachute.bmp", PaintCrateParachute},
    {"gui\\crate.bmp", PaintCrate},
    {"gui\\jet.bmp", PaintJet},
    {"gui\\notch center.bmp", PaintNotch},
    {"gui\\notch center decent.bmp", PaintNotch},
    {"gui\\notch left.bmp", PaintNotch},
    {"gui\\notch right.bmp", PaintNotch},
    {"gui\\weapons depot.jpg", PaintDepotBackdrop},
    {"gui\\barrow\\button.bmp", PaintDepotButtonSkin},
    {"gui\\sort arrow up.bmp", PaintSortArrow},
    {"gui\\sort arrow down.bmp", PaintSortArrow},
    {"gui\\square target.bmp", PaintSquareTarget},
    {"gui\\corvale.bmp", PaintTitleLogo},
    {"gui\\marw.bmp", PaintMakerLogo},
    {"gui\\corvale engine.bmp", PaintEngineLogo},
    {"gui\\halvorin.bmp", PaintComposerLogo},
    {"gui\\controls.bmp", PaintControlsDiagram},
    {"gui\\battle won.bmp", PaintMedal},
    {"gui\\battle won 10.bmp", PaintMedal},
    {"gui\\battle won 100.bmp", PaintMedal},
};

}  // namespace

std::span<const ImagePainter> ImageCatalogue() { return kCatalogue; }

const ImagePainter* FindImagePainter(std::string_view name) {
  const auto it = std::find_if(std::begin(kCatalogue), std::end(kCatalogue), [name](const ImagePainter& p) { return p.name == name; });
  return it == std::end(kCatalogue) ? nullptr : it;
}

bool PaintImage(const ImagePainter& painter, TextPainter& text, const ResourceEntry& entry, Surface& out) {
  ArtContext context{text, entry};
  painter.paint(context, out);
  if (out.width != entry.width || out.height != entry.height || !out.pixels) {
    std::fprintf(stderr, "%.*s: painted %d x %d, wanted %d x %d\n", static_cast<int>(entry.name.size()), entry.name.data(),
                 out.width, out.height, entry.width, entry.height);
    return false;
  }
  return true;
}

std::vector<uint8_t> EncodeImage(const Surface& image, ResourceFormat format) {
  if (format == ResourceFormat::Bmp) {
    RgbImage rgb(image.width, image.height, Rgb{});
    for (int i = 0; i < image.width * image.height; ++i) {
      const u16 v = image.pixels[i];
      rgb.pixels[i] = Rgb{Expand5To8[Red565(v)], Expand6To8[Green565(v)], Expand5To8[Blue565(v)]};
    }
    return EncodeBmp24(rgb);
  }
  if (format != ResourceFormat::Jpeg) return {};
  // The game's own JPEG writer works on files: write to a scratch file, read it back.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("barrowgun-image-" + std::to_string(::getpid()) + ".jpg");
  std::vector<uint8_t> bytes;
  if (SaveJpegFile(scratch.string().c_str(), image.pixels, image.width, image.height, 92) == 0) {
    std::ifstream in(scratch, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::error_code ignored;
  std::filesystem::remove(scratch, ignored);
  return bytes;
}

}  // namespace content
