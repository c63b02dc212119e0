/*
 * Holds the one fixed table of every resource the program can request, and answers three questions
 * about it: which entry has a given name, which build step makes an entry, and what a name's last
 * path part is. The table is a constant array in an anonymous namespace, so every caller reads the
 * same rows in the same order, and the pointers and spans handed out stay valid for the whole run.
 * Lookup and classification both work on the name string alone. An entry's exact spelling
 * therefore decides both whether it is found and which generator claims it.
 */
#include "content/manifest/resource_manifest.h"

#include <algorithm>

namespace content {
namespace {

using F = ResourceFormat;
using K = ImageKey;
// Short aliases keep each row on one line. Only the music rows use kMusic, and each of those rows
// also starts with the folder prefix "music\", so the place and the prefix agree throughout the
// table.
constexpr ResourcePlace kPak = ResourcePlace::DataPak;
// The place, not the name, says that a file is loose beside the program. MakerOf never looks at
// place, so the music rows fall through to Content like any unclaimed name.
constexpr ResourcePlace kMusic = ResourcePlace::MusicFolder;

// Image sizes follow the screens that draw them: the control-panel cells are
// 80 x 16 (160 x 32 in double size), the power slider and the angle dial
// 80 x 80 with their hit areas at fixed offsets, the on-screen keyboard
// 240 x 80. Panels and the depot backdrop are scaled to the screen, so their
// size is only the detail they carry.
constexpr ResourceEntry kManifest[] = {
    // Panels behind the screens.
    {"panels\\splash.bmp", kPak, F::Bmp, 240, 320, K::None},
    {"panels\\title.jpg", kPak, F::Jpeg, 640, 480, K::None},
    {"panels\\title port.jpg", kPak, F::Jpeg, 480, 640, K::None},
    {"panels\\steel.jpg", kPak, F::Jpeg, 512, 512, K::None},

    // The battle's control panel and its pop-ups.
    {"gui\\guiTextBg.bmp", kPak, F::Bmp, 80, 16, K::None},
    {"gui\\guiTextBgBig.bmp", kPak, F::Bmp, 160, 32, K::None},
    {"gui\\angle bg.bmp", kPak, F::Bmp, 80, 16, K::None},
    {"gui\\angle bgBig.bmp", kPak, F::Bmp, 160, 32, K::None},
    {"gui\\guiButton.bmp", kPak, F::Bmp, 80, 16, K::None},
    {"gui\\guiButtonBig.bmp", kPak, F::Bmp, 160, 32, K::None},
    {"gui\\guiSlate.bmp", kPak, F::Bmp, 80, 16, K::None},
    {"gui\\guiSlateBig.bmp", kPak, F::Bmp, 160, 32, K::None},
    {"gui\\guiFireBig.bmp", kPak, F::Bmp, 80, 80, K::None},
    {"gui\\guiAngleBig.bmp", kPak, F::Bmp, 80, 80, K::Keyed},
    {"gui\\guiAnglePointerBig.bmp", kPak, F::Bmp, 7, 17, K::Keyed},
    {"gui\\move control.bmp", kPak, F::Bmp, 32, 16, K::Keyed},
    {"gui\\gui smartphone.bmp", kPak, F::Bmp, 240, 32, K::None},
    {"gui\\gui smartphone 2.bmp", kPak, F::Bmp, 240, 32, K::None},

    // Battle view and effects that the GUI owns.
    {"gui\\rocket plume.bmp", kPak, F::Bmp, 32, 8, K::None},
    {"gui\\smoke.bmp", kPak, F::Bmp, 16, 16, K::Keyed},
    {"gui\\arrow.bmp", kPak, F::Bmp, 13, 16, K::Keyed},
    {"gui\\target turret.bmp", kPak, F::Bmp, 11, 11, K::Keyed},
    {"gui\\crate parachute.bmp", kPak, F::Bmp, 20, 28, K::Keyed},
    {"gui\\crate.bmp", kPak, F::Bmp, 12, 12, K::Keyed},
    {"gui\\jet.bmp", kPak, F::Bmp, 10, 14, K::Additive},
    {"gui\\notch center.bmp", kPak, F::Bmp, 9, 7, K::Keyed},
    {"gui\\notch center decent.bmp", kPak, F::Bmp, 9, 7, K::Keyed},
    {"gui\\notch left.bmp", kPak, F::Bmp, 7, 9, K::Keyed},
    {"gui\\notch right.bmp", kPak, F::Bmp, 7, 9, K::Keyed},

    // Weapons depot. Its buttons are framed with a 16 x 16 centre tile; the
    // corners around it stay small enough for the half-size depot's buttons.
    {"gui\\weapons depot.jpg", kPak, F::Jpeg, 480, 480, K::None},
    {"gui\\barrow\\button.bmp", kPak, F::Bmp, 24, 24, K::Keyed},
    {"gui\\sort arrow up.bmp", kPak, F::Bmp, 7, 4, K::Keyed},
    {"gui\\sort arrow down.bmp", kPak, F::Bmp, 7, 4, K::Keyed},

    // Popup skin: 3 x 3 sheets with black as the transparent colour; the
    // tails are one centre tile wide and reach over the frame's edge row.
    {"gui\\vesk\\dialog.bmp", kPak, F::Bmp, 30, 30, K::Black},
    {"gui\\vesk\\button.bmp", kPak, F::Bmp, 18, 18, K::Black},
    {"gui\\vesk\\tt arrow up.bmp", kPak, F::Bmp, 10, 20, K::Black},
    {"gui\\vesk\\tt arrow down.bmp", kPak, F::Bmp, 10, 20, K::Black},

    // Front-end screens.
    {"gui\\square target.bmp", kPak, F::Bmp, 24, 24, K::Additive},
    {"gui\\corvale.bmp", kPak, F::Bmp, 128, 48, K::Additive},
    {"gui\\marw.bmp", kPak, F::Bmp, 160, 96, K::Keyed},
    {"gui\\corvale engine.bmp", kPak, F::Bmp, 144, 36, K::Additive},
    {"gui\\halvorin.bmp", kPak, F::Bmp, 160, 48, K::Keyed},
    {"gui\\controls.bmp", kPak, F::Bmp, 192, 96, K::None},
    {"gui\\lc keyboard.bmp", kPak, F::Bmp, 240, 80, K::None},
    {"gui\\uc keyboard.bmp", kPak, F::Bmp, 240, 80, K::None},
    {"gui\\battle won.bmp", kPak, F::Bmp, 11, 16, K::Keyed},
    {"gui\\battle won 10.bmp", kPak, F::Bmp, 13, 18, K::Keyed},
    {"gui\\battle won 100.bmp", kPak, F::Bmp, 15, 20, K::Keyed},

    // The battle's land: its table, the 25 backgrounds (stretched over the
    // whole land, sky and ground) and the layer textures (tiled).
    {"land.txt", kPak, F::Text, 0, 0, K::None},
    {"bg\\00.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\01.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\02.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\03.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\04.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\05.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\06.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\07.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\08.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\09.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\10.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\11.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\12.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\13.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\14.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\15.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\16.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\17.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\18.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\19.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\20.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\21.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\22.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\23.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"bg\\24.jpg", kPak, F::Jpeg, 960, 360, K::None},
    {"land\\grass.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\dry grass.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\jungle grass.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\alpine grass.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\leaf litter.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\straw.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\snow.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\sand.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\red sand.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\ash.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\regolith.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\alien moss.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\sludge.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\peat.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\dirt.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\mud.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\clay.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\sandstone.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\chalk.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\frozen soil.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\ice.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\laterite.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\rust dust.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\shale.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\rock.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\granite.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\basalt.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\bedrock.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\red rock.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\lava rock.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\crystal.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\blue ice.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\meteor iron.bmp", kPak, F::Bmp, 64, 64, K::None},
    {"land\\toxic rock.bmp", kPak, F::Bmp, 64, 64, K::None},

    // The fifteen font strips the three screen widths choose from.
    {"fonts\\Arial 14.bmp", kPak, F::Bmp, 0, 0, K::Keyed},
    {"fonts\\Arial 14 outlined.bmp", kPak, F::Bmp, 0, 0, K::Keyed},
    {"fonts\\Arial Black 16 outlined.bmp", kPak, F::Bmp, 0, 0, K::Keyed},
    {"fonts\\BazoukSSK 28 bold outlined.bmp", kPak, F::Bmp, 0, 0, K::Keyed},
    {"fonts\\BeijingSSK 20.bmp", kPak, F::Bmp, 0, 0, K::Keyed},
    {"fonts\\BeijingSSK 20 outlined.bmp", kPak, F::Bmp, 0, 0, K::Keyed},
    {"fonts\\Microsoft Sans Serif 14.bmp", kPak, F::Bmp, 0, 0, K::Keyed},
    {"fonts\\Microsoft Sans Serif 18.bmp", kPak, F::Bmp, 0, 0, K::Keyed},
    {"fonts\\Trebuchet MS 9 bold.bmp", kPak, F::Bmp, 0, 0, K::Keyed},
    {"fonts\\Trebuchet MS 18.bmp", kPak, F::Bmp, 0, 0, K::Keyed},
    {"fonts\\UPF Silkscreen ReMix 8.bmp", kPak, F::Bmp, 0, 0, K::Keyed},
    {"fonts\\UPF Silkscreen ReMix 8 outlined.bmp", kPak, F::Bmp, 0, 0, K::Keyed},
    {"fonts\\UPF Silkscreen ReMix 8 white.bmp", kPak, F::Bmp, 0, 0, K::Keyed},
    {"fonts\\UPF Silkscreen ReMix 8 black.bmp", kPak, F::Bmp, 0, 0, K::Keyed},
    {"fonts\\Verdana 10 bold outlined.bmp", kPak, F::Bmp, 0, 0, K::Keyed},

    // Texts: the about pages and the three taunt lists (CR LF lines).
    {"about.txt", kPak, F::Text, 0, 0, K::None},
    {"chat death.txt", kPak, F::Text, 0, 0, K::None},
    {"chat taunt.txt", kPak, F::Text, 0, 0, K::None},
    {"chat post fire.txt", kPak, F::Text, 0, 0, K::None},

    // Sound effects, in the order the battle preloads them.
    {"sound\\Artillery1.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\Artillery2.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\Artillery3.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\Artillery4.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\battle lost.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\battle won.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\bomb deep.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\bomb.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\cannon.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\click.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\cow.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\crash.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\fire.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\fire2.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\hit earth.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\hit high.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\hit short.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\hit.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\jet.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\laserbu.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\lasersh.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\machinegun.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\Mechanismus1.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\Mechanismus2.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\Mechanismus4.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\missle.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\Pacdot2.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\Panel1.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\Panel3.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\pig.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\Pipe1.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\rail.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\Rifling3.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\RobotLimb2.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\RobotLimb5.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\RocketLong.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\RocketShort.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\Slapthunder1.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\Slapthunder2.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\Smartbomb.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\splat.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\tank explode.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\tank moving.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\typing.wav", kPak, F::Wave, 0, 0, K::None},
    {"sound\\Whitelaser3.wav", kPak, F::Wave, 0, 0, K::None},

    // Music beside the program: the modules the game falls back to, and the
    // streamed album it prefers when its first track is present.
    {"music\\Four Ages.it", kMusic, F::ItModule, 0, 0, K::None},
    {"music\\Into the Wild Blue Monster.it", kMusic, F::ItModule, 0, 0, K::None},
    {"music\\Anubis Claws.it", kMusic, F::ItModule, 0, 0, K::None},
    {"music\\Rust.it", kMusic, F::ItModule, 0, 0, K::None},
    {"music\\Airborne.it", kMusic, F::ItModule, 0, 0, K::None},
    {"music\\Well.it", kMusic, F::ItModule, 0, 0, K::None},
    {"music\\halvorin - tidewane - 01 - feline.mp3", kMusic, F::Mp3Stream, 0, 0, K::None},
    {"music\\halvorin - tidewane - 02 - dance of the butterfly.mp3", kMusic, F::Mp3Stream, 0, 0, K::None},
    {"music\\halvorin - tidewane - 03 - karota.mp3", kMusic, F::Mp3Stream, 0, 0, K::None},
    {"music\\halvorin - tidewane - 04 - bugeater.mp3", kMusic, F::Mp3Stream, 0, 0, K::None},
    {"music\\halvorin - tidewane - 05 - tidewane.mp3", kMusic, F::Mp3Stream, 0, 0, K::None},
    {"music\\halvorin - tidewane - 06 - clarion.mp3", kMusic, F::Mp3Stream, 0, 0, K::None},
    {"music\\halvorin - tidewane - 07 - rust.mp3", kMusic, F::Mp3Stream, 0, 0, K::None},
    {"music\\halvorin - tidewane - 08 - into the wild blue monster.mp3", kMusic, F::Mp3Stream, 0, 0, K::None},
    {"music\\halvorin - tidewane - 09 - four-ages.mp3", kMusic, F::Mp3Stream, 0, 0, K::None},
    {"music\\halvorin - tidewane - 10 - anubis.claws.mp3", kMusic, F::Mp3Stream, 0, 0, K::None},
    {"music\\halvorin - tidewane - 11 - rise of sol.mp3", kMusic, F::Mp3Stream, 0, 0, K::None},
};

}  // namespace

// Hands out the whole array as a read-only span in table order. The array has static storage, so
// the span never dangles. Its order is the order the generators are expected to build in, so
// inserting a row in the middle shifts every later row for each consumer that walks the list by
// position.
std::span<const ResourceEntry> ResourceManifest() { return kManifest; }

// Finds an entry by its exact, case-sensitive name, backslashes included. "sound\click.wav"
// matches, but "sound/click.wav" or "Sound\click.wav" returns null. The scan is linear over the
// table on every call, so a miss always costs a full pass.
const ResourceEntry* FindResource(std::string_view name) {
  // find_if stops at the first match. If two rows ever shared a name, the earlier one would always
  // win and the later one could never be found by name, though ResourceManifest would still list
  // it.
  const auto it = std::find_if(std::begin(kManifest), std::end(kManifest),
                               [name](const ResourceEntry& entry) { return entry.name == name; });
  // Over a plain array the iterator is a pointer into kManifest, so it is returned as it is. It
  // points at static data and stays valid for the program's life. The end iterator is turned into
  // null because it points one past the last row and must not be dereferenced.
  return it == std::end(kManifest) ? nullptr : it;
}

// Picks the generator from the name alone, with no look at format, place or size. The tests below
// cover sets of names that do not overlap, so their order does not change the result. Renaming a
// folder in the table silently moves its rows to Content.
ResourceMaker MakerOf(const ResourceEntry& entry) {
  // Every font strip comes from the font-strip generator, whatever its face, size or outline.
  if (entry.name.starts_with("fonts\\")) return ResourceMaker::FontStrips;
  if (entry.name == "land.txt" || entry.name.starts_with("bg\\") || entry.name.starts_with("land\\"))
    return ResourceMaker::Land;
  // Only the vesk folder and the two exact keyboard names count as widget art. For example,
  // "gui\vesk\button.bmp" gives WidgetArt, while "gui\barrow\button.bmp" and "gui\controls.bmp"
  // fall through to Content.
  if (entry.name.starts_with("gui\\vesk\\") || entry.name == "gui\\lc keyboard.bmp" || entry.name == "gui\\uc keyboard.bmp")
    return ResourceMaker::WidgetArt;
  // Everything else lands here, including the panels, the rest of gui, the texts, the sounds and
  // the music rows.
  return ResourceMaker::Content;
}

// Returns a view into the caller's string, so the result is valid only while that string lives.
// Nested folders keep only the last part: "gui\vesk\button.bmp" and "gui\barrow\button.bmp" both
// give "button.bmp", so leaf names are not unique across the table and cannot stand in for full
// names as keys.
std::string_view LeafName(std::string_view name) {
  // Only backslashes separate parts. A forward slash stays inside the leaf.
  const size_t slash = name.rfind('\\');
  // With no backslash the whole name is the leaf, so "land.txt" comes back unchanged. Otherwise
  // the view starts one past the slash, so "music\Well.it" gives "Well.it".
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace content
