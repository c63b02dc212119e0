/*
 * Turns a manifest name into finished file bytes in three steps: look up the painter bound to that
 * name, let it draw the entry, then encode the drawing. FindImagePainter searches one fixed table
 * of name and painter pairs. PaintImage runs the painter and rejects any result whose size differs
 * from the entry's. EncodeImage turns the 16-bit 565 surface into either a 24-bit BMP in memory or
 * a JPEG, which has to pass through a temporary file. Callers are expected to go lookup, then
 * paint, then encode, and to stop when a step reports failure.
 */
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

// Many names share one painter, such as the four notches, the three medals or every tank part.
// Those painters work out which variant to draw from context.entry.name, so renaming an entry here
// can change what gets drawn as well as what gets found. Names use backslash separators and must
// match the manifest character for character.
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
    {"weapons\\shell.bmp", PaintWeaponImage},
    {"weapons\\cannon.bmp", PaintWeaponImage},
    {"weapons\\heavy shell.bmp", PaintWeaponImage},
    {"weapons\\siege shell.bmp", PaintWeaponImage},
    {"weapons\\shotgun.bmp", PaintWeaponImage},
    {"weapons\\machine gun.bmp", PaintWeaponImage},
    {"weapons\\missile fan.bmp", PaintWeaponImage},
    {"weapons\\missile swarm.bmp", PaintWeaponImage},
    {"weapons\\rocket.bmp", PaintWeaponImage},
    {"weapons\\hellfire.bmp", PaintWeaponImage},
    {"weapons\\bomb.bmp", PaintWeaponImage},
    {"weapons\\blockbuster.bmp", PaintWeaponImage},
    {"weapons\\cluster bomb.bmp", PaintWeaponImage},
    {"weapons\\bomblet.bmp", PaintWeaponImage},
    {"weapons\\carpet bomber.bmp", PaintWeaponImage},
    {"weapons\\sky burst.bmp", PaintWeaponImage},
    {"weapons\\flak burst.bmp", PaintWeaponImage},
    {"weapons\\fallout shell.bmp", PaintWeaponImage},
    {"weapons\\napalm.bmp", PaintWeaponImage},
    {"weapons\\mini nuke.bmp", PaintWeaponImage},
    {"weapons\\nuke.bmp", PaintWeaponImage},
    {"weapons\\tracer.bmp", PaintWeaponImage},
    {"weapons\\mole drill.bmp", PaintWeaponImage},
    {"weapons\\deep driller.bmp", PaintWeaponImage},
    {"weapons\\burrower.bmp", PaintWeaponImage},
    {"weapons\\tumbler.bmp", PaintWeaponImage},
    {"weapons\\boulder.bmp", PaintWeaponImage},
    {"weapons\\bouncer.bmp", PaintWeaponImage},
    {"weapons\\dirt clod.bmp", PaintWeaponImage},
    {"weapons\\dirt mound.bmp", PaintWeaponImage},
    {"weapons\\dirt cleaner.bmp", PaintWeaponImage},
    {"weapons\\laser.bmp", PaintWeaponImage},
    {"weapons\\laser mask.bmp", PaintWeaponImage},
    {"weapons\\ray.bmp", PaintWeaponImage},
    {"weapons\\ray mask.bmp", PaintWeaponImage},
    {"weapons\\rail.bmp", PaintWeaponImage},
    {"weapons\\rail mask.bmp", PaintWeaponImage},
    {"weapons\\last rites.bmp", PaintWeaponImage},
    {"weapons\\vengeance.bmp", PaintWeaponImage},
    {"weapons\\mine.bmp", PaintWeaponImage},
    {"weapons\\heavy mine.bmp", PaintWeaponImage},
    {"weapons\\sentry gun.bmp", PaintWeaponImage},
    {"weapons\\sentry minigun.bmp", PaintWeaponImage},
    {"weapons\\earth block.bmp", PaintWeaponImage},
    {"weapons\\turnip.bmp", PaintWeaponImage},
    {"weapons\\flying pig.bmp", PaintWeaponImage},
    {"weapons\\mad cow.bmp", PaintWeaponImage},
    {"icons\\12x12\\shell.bmp", PaintWeaponIcon},
    {"icons\\12x12\\cannon.bmp", PaintWeaponIcon},
    {"icons\\12x12\\heavy shell.bmp", PaintWeaponIcon},
    {"icons\\12x12\\siege shell.bmp", PaintWeaponIcon},
    {"icons\\12x12\\shotgun.bmp", PaintWeaponIcon},
    {"icons\\12x12\\machine gun.bmp", PaintWeaponIcon},
    {"icons\\12x12\\missile fan.bmp", PaintWeaponIcon},
    {"icons\\12x12\\missile swarm.bmp", PaintWeaponIcon},
    {"icons\\12x12\\rocket.bmp", PaintWeaponIcon},
    {"icons\\12x12\\hellfire.bmp", PaintWeaponIcon},
    {"icons\\12x12\\bomb.bmp", PaintWeaponIcon},
    {"icons\\12x12\\blockbuster.bmp", PaintWeaponIcon},
    {"icons\\12x12\\cluster bomb.bmp", PaintWeaponIcon},
    {"icons\\12x12\\bomblet.bmp", PaintWeaponIcon},
    {"icons\\12x12\\carpet bomber.bmp", PaintWeaponIcon},
    {"icons\\12x12\\sky burst.bmp", PaintWeaponIcon},
    {"icons\\12x12\\flak burst.bmp", PaintWeaponIcon},
    {"icons\\12x12\\fallout shell.bmp", PaintWeaponIcon},
    {"icons\\12x12\\napalm.bmp", PaintWeaponIcon},
    {"icons\\12x12\\mini nuke.bmp", PaintWeaponIcon},
    {"icons\\12x12\\nuke.bmp", PaintWeaponIcon},
    {"icons\\12x12\\tracer.bmp", PaintWeaponIcon},
    {"icons\\12x12\\mole drill.bmp", PaintWeaponIcon},
    {"icons\\12x12\\deep driller.bmp", PaintWeaponIcon},
    {"icons\\12x12\\burrower.bmp", PaintWeaponIcon},
    {"icons\\12x12\\tumbler.bmp", PaintWeaponIcon},
    {"icons\\12x12\\boulder.bmp", PaintWeaponIcon},
    {"icons\\12x12\\bouncer.bmp", PaintWeaponIcon},
    {"icons\\12x12\\dirt clod.bmp", PaintWeaponIcon},
    {"icons\\12x12\\dirt mound.bmp", PaintWeaponIcon},
    {"icons\\12x12\\dirt cleaner.bmp", PaintWeaponIcon},
    {"icons\\12x12\\laser.bmp", PaintWeaponIcon},
    {"icons\\12x12\\ray gun.bmp", PaintWeaponIcon},
    {"icons\\12x12\\rail gun.bmp", PaintWeaponIcon},
    {"icons\\12x12\\last rites.bmp", PaintWeaponIcon},
    {"icons\\12x12\\vengeance.bmp", PaintWeaponIcon},
    {"icons\\12x12\\land mine.bmp", PaintWeaponIcon},
    {"icons\\12x12\\heavy mine.bmp", PaintWeaponIcon},
    {"icons\\12x12\\sentry gun.bmp", PaintWeaponIcon},
    {"icons\\12x12\\sentry minigun.bmp", PaintWeaponIcon},
    {"icons\\12x12\\fuel can.bmp", PaintWeaponIcon},
    {"icons\\12x12\\shield.bmp", PaintWeaponIcon},
    {"icons\\12x12\\heavy shield.bmp", PaintWeaponIcon},
    {"icons\\12x12\\repair kit.bmp", PaintWeaponIcon},
    {"icons\\12x12\\armour plate.bmp", PaintWeaponIcon},
    {"icons\\12x12\\hazmat suit.bmp", PaintWeaponIcon},
    {"icons\\12x12\\earth block.bmp", PaintWeaponIcon},
    {"icons\\12x12\\jet pack.bmp", PaintWeaponIcon},
    {"icons\\12x12\\turnip.bmp", PaintWeaponIcon},
    {"icons\\12x12\\flying pig.bmp", PaintWeaponIcon},
    {"icons\\12x12\\mad cow.bmp", PaintWeaponIcon},
    {"flares\\00.bmp", PaintFlare},
    {"flares\\01.bmp", PaintFlare},
    {"flares\\02.bmp", PaintFlare},
    {"flares\\03.bmp", PaintFlare},
    {"flares\\04.bmp", PaintFlare},
    {"flares\\05.bmp", PaintFlare},
    {"flares\\06.bmp", PaintFlare},
    {"flares\\07.bmp", PaintFlare},
    {"flares\\08.bmp", PaintFlare},
    {"flares\\09.bmp", PaintFlare},
    {"effects\\explosion1.bmp", PaintHeatHaze},
    {"bursts\\circle.bmp", PaintBurst},
    {"bursts\\delta.bmp", PaintBurst},
    {"bursts\\pentagon.bmp", PaintBurst},
    {"bursts\\hexagon.bmp", PaintBurst},
    {"bursts\\octagon.bmp", PaintBurst},
    {"bursts\\star1.bmp", PaintBurst},
    {"bursts\\star2.bmp", PaintBurst},
    {"bursts\\ring.bmp", PaintBurst},
    {"tanks\\MA1 body.bmp", PaintTank},
    {"tanks\\MA1 turret.bmp", PaintTank},
    {"tanks\\MA1 wreck.bmp", PaintTank},
    {"tanks\\Green body.bmp", PaintTank},
    {"tanks\\Green turret.bmp", PaintTank},
    {"tanks\\Green wreck.bmp", PaintTank},
    {"tanks\\MSPO body.bmp", PaintTank},
    {"tanks\\MSPO turret.bmp", PaintTank},
    {"tanks\\MSPO wreck.bmp", PaintTank},
    {"tanks\\Barrowgun body.bmp", PaintTank},
    {"tanks\\Barrowgun turret.bmp", PaintTank},
    {"tanks\\Barrowgun wreck.bmp", PaintTank},
    {"tanks\\Sentry body.bmp", PaintTank},
    {"tanks\\Sentry turret.bmp", PaintTank},
    {"tanks\\Sentry wreck.bmp", PaintTank},
};

}  // namespace

// Exposes the whole table, in declaration order, without copying it, so callers can walk every
// known image.
std::span<const ImagePainter> ImageCatalogue() { return kCatalogue; }

const ImagePainter* FindImagePainter(std::string_view name) {
  // A linear search using exact, case-sensitive string_view equality, so "tanks\\ma1 body.bmp"
  // would not match "tanks\\MA1 body.bmp". If a name were listed twice, only the first entry could
  // ever be returned.
  const auto it = std::find_if(std::begin(kCatalogue), std::end(kCatalogue), [name](const ImagePainter& p) { return p.name == name; });
  // Returns null for a name the table lacks. Otherwise it returns a pointer into the static table,
  // which stays valid for the life of the program.
  return it == std::end(kCatalogue) ? nullptr : it;
}

bool PaintImage(const ImagePainter& painter, TextPainter& text, const ResourceEntry& entry, Surface& out) {
  ArtContext context{text, entry};
  // The painter decides the surface's size by itself; nothing here sizes out beforehand. That is
  // why the result is checked afterwards rather than trusted.
  painter.paint(context, out);
  // Catches a painter that drew at the wrong size or left the surface without pixels. For example,
  // a 16 x 16 drawing for a 16 x 24 entry fails here, before it can be encoded.
  if (out.width != entry.width || out.height != entry.height || !out.pixels) {
    // The name is a string_view, which need not end in a null byte, so its length is passed with
    // %.*s instead of treating data() as a C string.
    std::fprintf(stderr, "%.*s: painted %d x %d, wanted %d x %d\n", static_cast<int>(entry.name.size()), entry.name.data(),
                 out.width, out.height, entry.width, entry.height);
    // out is left holding whatever the painter made, so a caller must not encode it after a false
    // return.
    return false;
  }
  return true;
}

std::vector<uint8_t> EncodeImage(const Surface& image, ResourceFormat format) {
  if (format == ResourceFormat::Bmp) {
    // The buffer is filled with default Rgb values and then overwritten one pixel at a time. The
    // loop relies on image.pixels holding width × height values laid out row by row.
    RgbImage rgb(image.width, image.height, Rgb{});
    for (int i = 0; i < image.width * image.height; ++i) {
      const u16 v = image.pixels[i];
      // Each 565 pixel is split into its 5-bit red, 6-bit green and 5-bit blue fields, and each
      // field is widened to 8 bits through a lookup table. Green uses its own table because it has
      // one more bit than the other two channels.
      rgb.pixels[i] = Rgb{Expand5To8[Red565(v)], Expand6To8[Green565(v)], Expand5To8[Blue565(v)]};
    }
    return EncodeBmp24(rgb);
  }
  // Any format other than BMP or JPEG gives an empty vector, which is the same result a failed
  // JPEG write gives. Callers therefore have to treat empty bytes as failure.
  if (format != ResourceFormat::Jpeg) return {};
  // The game's own JPEG writer works on files: write to a scratch file, read it back.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("barrowgun-image-" + std::to_string(::getpid()) + ".jpg");
  std::vector<uint8_t> bytes;
  // The surface goes straight to the JPEG writer at quality 92. A return value of 0 is taken to
  // mean success, and only then is the file read back; on any other value, bytes stays empty.
  if (SaveJpegFile(scratch.string().c_str(), image.pixels, image.width, image.height, 92) == 0) {
    std::ifstream in(scratch, std::ios::binary);
    // Reads the whole scratch file as raw bytes. If the file cannot be opened, the stream is in a
    // failed state and nothing gets appended.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::error_code ignored;
  // Cleanup runs whether or not the save worked. The error_code overload means a missing file or a
  // refused delete neither throws nor changes the bytes returned.
  std::filesystem::remove(scratch, ignored);
  return bytes;
}

}  // namespace content
