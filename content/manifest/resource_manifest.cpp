#include "content/manifest/resource_manifest.h"

#include <algorithm>

namespace content {
namespace {

using F = ResourceFormat;
using K = ImageKey;
constexpr ResourcePlace kPak = ResourcePlace::DataPak;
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
    // The arsenal's table (generated from content/arsenal).
    {"weapons.txt", kPak, F::Text, 0, 0, K::None},

    // The arsenal. Shot sprites lie nose to the right and are scaled to the
    // weapon's size in flight; beams repeat their bar and cut with the mask
    // beside it (black cuts); the earth block is stamped into the land as it is.
    {"weapons\\shell.bmp", kPak, F::Bmp, 16, 8, K::Keyed},
    {"weapons\\cannon.bmp", kPak, F::Bmp, 4, 4, K::Keyed},
    {"weapons\\heavy shell.bmp", kPak, F::Bmp, 16, 8, K::Keyed},
    {"weapons\\siege shell.bmp", kPak, F::Bmp, 20, 10, K::Keyed},
    {"weapons\\shotgun.bmp", kPak, F::Bmp, 4, 4, K::Keyed},
    {"weapons\\machine gun.bmp", kPak, F::Bmp, 8, 4, K::Keyed},
    {"weapons\\missile fan.bmp", kPak, F::Bmp, 16, 6, K::Keyed},
    {"weapons\\missile swarm.bmp", kPak, F::Bmp, 16, 6, K::Keyed},
    {"weapons\\rocket.bmp", kPak, F::Bmp, 20, 8, K::Keyed},
    {"weapons\\hellfire.bmp", kPak, F::Bmp, 20, 8, K::Keyed},
    {"weapons\\bomb.bmp", kPak, F::Bmp, 16, 10, K::Keyed},
    {"weapons\\blockbuster.bmp", kPak, F::Bmp, 20, 12, K::Keyed},
    {"weapons\\cluster bomb.bmp", kPak, F::Bmp, 16, 10, K::Keyed},
    {"weapons\\bomblet.bmp", kPak, F::Bmp, 8, 8, K::Keyed},
    {"weapons\\carpet bomber.bmp", kPak, F::Bmp, 16, 10, K::Keyed},
    {"weapons\\sky burst.bmp", kPak, F::Bmp, 12, 12, K::Keyed},
    {"weapons\\flak burst.bmp", kPak, F::Bmp, 12, 12, K::Keyed},
    {"weapons\\fallout shell.bmp", kPak, F::Bmp, 16, 8, K::Keyed},
    {"weapons\\napalm.bmp", kPak, F::Bmp, 16, 8, K::Keyed},
    {"weapons\\mini nuke.bmp", kPak, F::Bmp, 20, 10, K::Keyed},
    {"weapons\\nuke.bmp", kPak, F::Bmp, 24, 12, K::Keyed},
    {"weapons\\tracer.bmp", kPak, F::Bmp, 6, 6, K::Keyed},
    {"weapons\\mole drill.bmp", kPak, F::Bmp, 16, 8, K::Keyed},
    {"weapons\\deep driller.bmp", kPak, F::Bmp, 16, 8, K::Keyed},
    {"weapons\\burrower.bmp", kPak, F::Bmp, 16, 8, K::Keyed},
    {"weapons\\tumbler.bmp", kPak, F::Bmp, 12, 12, K::Keyed},
    {"weapons\\boulder.bmp", kPak, F::Bmp, 12, 12, K::Keyed},
    {"weapons\\bouncer.bmp", kPak, F::Bmp, 10, 10, K::Keyed},
    {"weapons\\dirt clod.bmp", kPak, F::Bmp, 12, 10, K::Keyed},
    {"weapons\\dirt mound.bmp", kPak, F::Bmp, 14, 12, K::Keyed},
    {"weapons\\dirt cleaner.bmp", kPak, F::Bmp, 14, 8, K::Keyed},
    {"weapons\\laser.bmp", kPak, F::Bmp, 64, 7, K::Keyed},
    {"weapons\\laser mask.bmp", kPak, F::Bmp, 64, 7, K::Keyed},
    {"weapons\\ray.bmp", kPak, F::Bmp, 32, 9, K::Keyed},
    {"weapons\\ray mask.bmp", kPak, F::Bmp, 32, 9, K::Keyed},
    {"weapons\\rail.bmp", kPak, F::Bmp, 32, 5, K::Keyed},
    {"weapons\\rail mask.bmp", kPak, F::Bmp, 32, 5, K::Keyed},
    {"weapons\\last rites.bmp", kPak, F::Bmp, 16, 10, K::Keyed},
    {"weapons\\vengeance.bmp", kPak, F::Bmp, 16, 10, K::Keyed},
    {"weapons\\mine.bmp", kPak, F::Bmp, 16, 8, K::Keyed},
    {"weapons\\heavy mine.bmp", kPak, F::Bmp, 16, 8, K::Keyed},
    {"weapons\\sentry gun.bmp", kPak, F::Bmp, 12, 12, K::Keyed},
    {"weapons\\sentry minigun.bmp", kPak, F::Bmp, 12, 12, K::Keyed},
    {"weapons\\earth block.bmp", kPak, F::Bmp, 32, 16, K::None},
    {"weapons\\turnip.bmp", kPak, F::Bmp, 12, 12, K::Keyed},
    {"weapons\\flying pig.bmp", kPak, F::Bmp, 16, 12, K::Keyed},
    {"weapons\\mad cow.bmp", kPak, F::Bmp, 20, 14, K::Keyed},
    // A 12 x 12 icon per weapon, opaque (the weapon lists draw them on their rows).
    {"icons\\12x12\\shell.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\cannon.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\heavy shell.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\siege shell.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\shotgun.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\machine gun.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\missile fan.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\missile swarm.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\rocket.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\hellfire.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\bomb.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\blockbuster.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\cluster bomb.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\bomblet.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\carpet bomber.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\sky burst.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\flak burst.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\fallout shell.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\napalm.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\mini nuke.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\nuke.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\tracer.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\mole drill.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\deep driller.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\burrower.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\tumbler.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\boulder.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\bouncer.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\dirt clod.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\dirt mound.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\dirt cleaner.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\laser.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\ray gun.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\rail gun.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\last rites.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\vengeance.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\land mine.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\heavy mine.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\sentry gun.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\sentry minigun.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\fuel can.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\shield.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\heavy shield.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\repair kit.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\armour plate.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\hazmat suit.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\earth block.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\jet pack.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\turnip.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\flying pig.bmp", kPak, F::Bmp, 12, 12, K::None},
    {"icons\\12x12\\mad cow.bmp", kPak, F::Bmp, 12, 12, K::None},
    // Flares, added onto the battle (black adds nothing): explosions, tails,
    // the muzzle flash (04), the exploding tank (09) and the About star (00).
    {"flares\\00.bmp", kPak, F::Bmp, 64, 64, K::Additive},
    {"flares\\01.bmp", kPak, F::Bmp, 64, 64, K::Additive},
    {"flares\\02.bmp", kPak, F::Bmp, 32, 32, K::Additive},
    {"flares\\03.bmp", kPak, F::Bmp, 64, 64, K::Additive},
    {"flares\\04.bmp", kPak, F::Bmp, 32, 32, K::Additive},
    {"flares\\05.bmp", kPak, F::Bmp, 64, 64, K::Additive},
    {"flares\\06.bmp", kPak, F::Bmp, 64, 64, K::Additive},
    {"flares\\07.bmp", kPak, F::Bmp, 64, 64, K::Additive},
    {"flares\\08.bmp", kPak, F::Bmp, 16, 16, K::Additive},
    {"flares\\09.bmp", kPak, F::Bmp, 64, 64, K::Additive},
    // The heat-haze ring of a nuclear blast: a normal map, flat (0x7BFF) outside it.
    {"effects\\explosion1.bmp", kPak, F::Bmp, 64, 64, K::None},
    // Victory fireworks: every lit pixel becomes a spark.
    {"bursts\\circle.bmp", kPak, F::Bmp, 24, 24, K::Additive},
    {"bursts\\delta.bmp", kPak, F::Bmp, 24, 24, K::Additive},
    {"bursts\\pentagon.bmp", kPak, F::Bmp, 24, 24, K::Additive},
    {"bursts\\hexagon.bmp", kPak, F::Bmp, 24, 24, K::Additive},
    {"bursts\\octagon.bmp", kPak, F::Bmp, 24, 24, K::Additive},
    {"bursts\\star1.bmp", kPak, F::Bmp, 24, 24, K::Additive},
    {"bursts\\star2.bmp", kPak, F::Bmp, 24, 24, K::Additive},
    {"bursts\\ring.bmp", kPak, F::Bmp, 24, 24, K::Additive},
    // Tank models: team areas in exactly 0xC618 and 0x630C, the key elsewhere.
    {"tanks\\MA1 body.bmp", kPak, F::Bmp, 40, 20, K::Keyed},
    {"tanks\\MA1 turret.bmp", kPak, F::Bmp, 20, 5, K::Keyed},
    {"tanks\\MA1 wreck.bmp", kPak, F::Bmp, 40, 20, K::Keyed},
    {"tanks\\Green body.bmp", kPak, F::Bmp, 40, 20, K::Keyed},
    {"tanks\\Green turret.bmp", kPak, F::Bmp, 20, 5, K::Keyed},
    {"tanks\\Green wreck.bmp", kPak, F::Bmp, 40, 20, K::Keyed},
    {"tanks\\MSPO body.bmp", kPak, F::Bmp, 40, 20, K::Keyed},
    {"tanks\\MSPO turret.bmp", kPak, F::Bmp, 20, 5, K::Keyed},
    {"tanks\\MSPO wreck.bmp", kPak, F::Bmp, 40, 20, K::Keyed},
    {"tanks\\Barrowgun body.bmp", kPak, F::Bmp, 40, 20, K::Keyed},
    {"tanks\\Barrowgun turret.bmp", kPak, F::Bmp, 20, 5, K::Keyed},
    {"tanks\\Barrowgun wreck.bmp", kPak, F::Bmp, 40, 20, K::Keyed},
    {"tanks\\Sentry body.bmp", kPak, F::Bmp, 24, 24, K::Keyed},
    {"tanks\\Sentry turret.bmp", kPak, F::Bmp, 16, 4, K::Keyed},
    {"tanks\\Sentry wreck.bmp", kPak, F::Bmp, 24, 24, K::Keyed},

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

std::span<const ResourceEntry> ResourceManifest() { return kManifest; }

const ResourceEntry* FindResource(std::string_view name) {
  const auto it = std::find_if(std::begin(kManifest), std::end(kManifest),
                               [name](const ResourceEntry& entry) { return entry.name == name; });
  return it == std::end(kManifest) ? nullptr : it;
}

ResourceMaker MakerOf(const ResourceEntry& entry) {
  if (entry.name.starts_with("fonts\\")) return ResourceMaker::FontStrips;
  if (entry.name.starts_with("gui\\vesk\\") || entry.name == "gui\\lc keyboard.bmp" || entry.name == "gui\\uc keyboard.bmp")
    return ResourceMaker::WidgetArt;
  return ResourceMaker::Content;
}

std::string_view LeafName(std::string_view name) {
  const size_t slash = name.rfind('\\');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace content
