// The arsenal, from the free Shell up to the Nuke.
//
// Balance: a tank has 1000 life; players start with 3000 credits and earn
// 1000 a round, 500 a kill and one per point of damage dealt. The Shell
// (300 at the centre) is free and never runs out; a weapon earns its price
// by doing more per firing than the Shell: more rounds (Cannon, Machine Gun,
// fans), a larger blast (Heavy Shell to Blockbuster), a way past cover
// (diggers, rollers, rays) or damage that goes on (fallout).
//
// Blasts are wide: the computer's aim is off by a degree or more at every
// level but the top, which across a land three screens wide is tens of
// pixels, so a blast that only hurt within a tank's width made battles of a
// hundred rounds. Prices follow what each weapon did per firing in the
// simulator (`make sim-balance`), and the computer's rating (damage times
// the rounds a firing brings down) is kept in the same order: an air burst
// or a cluster carries its harm in its children, so the burst itself is
// weak; the carpet bomber drops a bomblet every second of its fall. Prices
// are all different, so the depot's price order never depends on how ties
// fall. Items (class Utility) are small: a shield or a repair the computer
// takes is a turn it does not fire.
//
// Clusters and timed drops stay small: a cluster is one generation deep, so
// one firing of any weapon here brings down a few dozen rounds at most.
//
// No firing kills a tank at full life with a direct hit: rays are aimed
// straight at their target at every level and every weapon without error at
// the top level, so a weapon that could would end a battle on its first
// turn, before the other side had fired. A tank takes three good hits or
// more; the dear blasts earn their price by reach (a wider blast, which an
// unsteady aim needs) more than by what they do at the centre, and the rays
// by going through the land and across it (2 hits: they decide the battles
// of the widest lands, where little else carries).
#include "content/arsenal/arsenal.h"

#include <algorithm>
#include <cctype>

namespace content {
namespace {

constexpr Color kBrass = Hex(0xC89B3C);
constexpr Color kSteel = Hex(0x8C969E);
constexpr Color kGunmetal = Hex(0x4E5A62);
constexpr Color kOlive = Hex(0x5B6B3A);
constexpr Color kRed = Hex(0xC8322A);
constexpr Color kOrange = Hex(0xE07A28);
constexpr Color kYellow = Hex(0xE8C43A);
constexpr Color kGreen = Hex(0x5CCB4A);
constexpr Color kBlue = Hex(0x3A7BD5);
constexpr Color kCyan = Hex(0x4BD8E8);
constexpr Color kViolet = Hex(0xA05AE0);
constexpr Color kEarth = Hex(0x7A5230);
constexpr Color kStone = Hex(0x8A8478);
constexpr Color kWhite = Hex(0xE8ECEE);
constexpr Color kBlack = Hex(0x2A2C2E);

constexpr char kFire[] = "flares\\01.bmp";      // fireball
constexpr char kFallout[] = "flares\\03.bmp";   // green glow
constexpr char kPlasma[] = "flares\\05.bmp";    // violet-blue glow
constexpr char kAtomic[] = "flares\\06.bmp";    // white-hot flash
constexpr char kDust[] = "flares\\07.bmp";      // brown puff
constexpr char kSpark[] = "flares\\08.bmp";     // small hot spark

constexpr ArsenalWeapon kArsenal[] = {
    // ---- Shells: one round, more blast for more money ------------------------
    {.name = "Shell", .type = "Shell", .soundFire = "cannon.wav", .soundHit = "hit.wav", .bitmap = "shell.bmp",
     .expBitmap = kFire, .look = Look::Shell, .tint = kBrass,
     .n = {.radius = 45, .damage = 300, .size = 4, .fodder = 0.1f, .crackle = 0.2f, .expType = 2, .trailType = 3,
           .muzzleFlash = 1, .muzzleSmoke = 1, .cost = 0},
     .desc = "The tank's own round. Free, and it never runs out."},
    {.name = "Cannon", .type = "Shell", .soundFire = "Artillery1.wav", .soundHit = "hit short.wav",
     .bitmap = "cannon.bmp", .expBitmap = kSpark, .look = Look::Pellet, .tint = kSteel,
     .n = {.radius = 30, .damage = 115, .size = 2, .variance = 1, .sucNum = 2, .sucSec = 0.3f, .expType = 1,
           .muzzleFlash = 1, .cost = 760},
     .desc = "Three quick solid rounds down the same line."},
    {.name = "Heavy Shell", .type = "Shell", .soundFire = "Artillery2.wav", .soundHit = "bomb.wav",
     .bitmap = "heavy shell.bmp", .expBitmap = kFire, .look = Look::Shell, .tint = kSteel,
     .n = {.radius = 80, .damage = 400, .size = 5, .fodder = 0.2f, .crackle = 0.3f, .expType = 2, .trailType = 3,
           .muzzleFlash = 1, .muzzleSmoke = 1.5f, .cost = 1240},
     .desc = "A thicker round with a bigger bang."},
    {.name = "Siege Shell", .type = "Shell", .soundFire = "Artillery3.wav", .soundHit = "bomb deep.wav",
     .bitmap = "siege shell.bmp", .expBitmap = kFire, .look = Look::Shell, .tint = kGunmetal,
     .n = {.radius = 130, .damage = 450, .size = 6, .fodder = 0.25f, .crackle = 0.4f, .expType = 2, .trailType = 3,
           .muzzleFlash = 1, .muzzleSmoke = 2, .cost = 2100},
     .desc = "Heavy artillery. Cracks hills and the tanks behind them."},

    // ---- Missiles: many small rounds -----------------------------------------
    {.name = "Shotgun", .type = "Missile", .soundFire = "fire2.wav", .soundHit = "hit short.wav",
     .bitmap = "shotgun.bmp", .expBitmap = kSpark, .look = Look::Pellet, .tint = kSteel,
     .n = {.radius = 35, .damage = 76, .size = 2, .spawn = 5, .variance = 2, .spread = 3, .expType = 1,
           .muzzleFlash = 1, .muzzleSmoke = 1, .cost = 700},
     .desc = "Five pellets in a tight spray. Deadly up close."},
    {.name = "Machine Gun", .type = "Missile", .soundFire = "machinegun.wav", .soundHit = "hit short.wav",
     .bitmap = "machine gun.bmp", .expBitmap = kSpark, .look = Look::Slug, .tint = kBrass,
     .n = {.radius = 30, .damage = 37, .size = 2, .variance = 1.5f, .sucNum = 9, .sucSec = 0.15f, .expType = 1,
           .muzzleFlash = 1, .cost = 880},
     .desc = "Ten bullets in a burst, each one nibbling at the target."},
    {.name = "Missile Fan", .type = "Missile", .soundFire = "missle.wav", .soundHit = "hit.wav",
     .bitmap = "missile fan.bmp", .expBitmap = kFire, .look = Look::Missile, .tint = kRed,
     .n = {.radius = 45, .damage = 120, .size = 4, .spawn = 3, .variance = 1, .spread = 3, .expType = 1,
           .trailType = 2, .cost = 620},
     .desc = "Three missiles fanned out over the target."},
    {.name = "Missile Swarm", .type = "Missile", .soundFire = "missle.wav", .soundHit = "hit.wav",
     .bitmap = "missile swarm.bmp", .expBitmap = kFire, .look = Look::Missile, .tint = kOrange,
     .n = {.radius = 40, .damage = 78, .size = 4, .spawn = 5, .variance = 2, .spread = 2, .expType = 1,
           .trailType = 2, .cost = 660},
     .desc = "Five missiles at once: something is bound to hit."},

    // ---- Rockets: single heavy rounds with a burning tail --------------------
    {.name = "Rocket", .type = "Rocket", .soundFire = "RocketShort.wav", .soundHit = "bomb.wav",
     .bitmap = "rocket.bmp", .expBitmap = kFire, .flareBmp = "02.bmp", .look = Look::Rocket, .tint = kWhite,
     .n = {.radius = 65, .damage = 400, .size = 6, .expType = 2, .trailType = 2, .flareType = 2, .flareSize = 0.5f,
           .cost = 1000},
     .desc = "A rocket on a tail of fire."},
    {.name = "Hellfire", .type = "Rocket", .soundFire = "RocketLong.wav", .soundHit = "bomb.wav",
     .bitmap = "hellfire.bmp", .expBitmap = kFire, .flareBmp = "02.bmp", .look = Look::Rocket, .tint = kYellow,
     .n = {.radius = 50, .damage = 150, .size = 6, .sucNum = 3, .sucSec = 2, .expType = 2, .trailType = 2,
           .flareType = 2, .flareSize = 0.5f, .cost = 1620},
     .desc = "Four rockets, one after another. Keep the barrel steady."},

    // ---- Bombs: big blasts, clusters and drops --------------------------------
    {.name = "Bomb", .type = "Bomb", .soundFire = "fire.wav", .soundHit = "bomb.wav", .bitmap = "bomb.bmp",
     .expBitmap = kFire, .look = Look::Bomb, .tint = kOlive,
     .n = {.radius = 110, .damage = 420, .size = 6, .fodder = 0.2f, .crackle = 0.5f, .expType = 2,
           .muzzleSmoke = 1.5f, .cost = 1380},
     .desc = "A solid bomb that leaves a good crater."},
    {.name = "Blockbuster", .type = "Bomb", .soundFire = "fire2.wav", .soundHit = "bomb deep.wav",
     .bitmap = "blockbuster.bmp", .expBitmap = kFire, .look = Look::FatBomb, .tint = kGunmetal,
     .n = {.radius = 200, .damage = 460, .size = 8, .fodder = 0.3f, .crackle = 0.5f, .expType = 4, .irRed = 255,
           .irGreen = 200, .irBlue = 120, .muzzleSmoke = 2, .cost = 1460},
     .desc = "Flattens a whole hillside."},
    {.name = "Cluster Bomb", .type = "Bomb", .soundFire = "fire.wav", .soundHit = "bomb.wav",
     .bitmap = "cluster bomb.bmp", .expBitmap = kFire, .cluName = "Bomblet", .look = Look::Cluster, .tint = kOlive,
     .n = {.radius = 50, .damage = 120, .size = 5, .fodder = 0.1f, .crackle = 0.3f, .cluNum = 5, .cluStart = 340,
           .cluEnd = 480, .cluVariance = 10, .cluRecurse = 1, .expType = 2, .cost = 1540},
     .desc = "Bursts on impact and throws five bomblets up into the air."},
    {.name = "Bomblet", .type = "Bomb", .soundFire = "fire.wav", .soundHit = "hit short.wav",
     .bitmap = "bomblet.bmp", .expBitmap = kFire, .look = Look::Bomblet, .tint = kYellow,
     .n = {.radius = 45, .damage = 400, .size = 3, .fodder = 0.1f, .expType = 1, .cost = 500},
     .desc = "A small bomb that hits hard: what cluster bombs are made of."},
    {.name = "Carpet Bomber", .type = "Bomb", .soundFire = "fire2.wav", .soundHit = "bomb.wav",
     .bitmap = "carpet bomber.bmp", .expBitmap = kFire, .batName = "Bomblet", .look = Look::Bomb, .tint = kRed,
     .n = {.radius = 45, .damage = 300, .size = 6, .fodder = 0.1f, .crackle = 0.3f, .batSec = 1, .expType = 2,
           .cost = 1800},
     .desc = "Drops bomblets all the way down its fall."},

    // ---- Airbursts: burst at the top of the flight ----------------------------
    {.name = "Sky Burst", .type = "Airburst", .soundFire = "missle.wav", .soundHit = "bomb.wav",
     .bitmap = "sky burst.bmp", .expBitmap = kFire, .cluName = "Bomblet", .look = Look::Orb, .tint = kOrange,
     .n = {.radius = 30, .damage = 70, .size = 5, .cluNum = 8, .cluEnd = 360, .cluVariance = 10, .cluRecurse = 1,
           .expType = 2, .extType = 13, .cost = 1060},
     .desc = "Bursts at the top of its flight into a ring of eight bomblets."},
    {.name = "Flak Burst", .type = "Airburst", .soundFire = "missle.wav", .soundHit = "hit high.wav",
     .bitmap = "flak burst.bmp", .expBitmap = kSpark, .cluName = "Shotgun", .look = Look::Orb, .tint = kGunmetal,
     .n = {.radius = 25, .damage = 60, .size = 4, .cluNum = 6, .cluStart = 150, .cluEnd = 270, .cluVariance = 8,
           .cluRecurse = 1, .expType = 1, .extType = 13, .cost = 820},
     .desc = "Bursts at the top of its flight and rains shotgun pellets on everything below."},

    // ---- Damage over time ----------------------------------------------------
    {.name = "Fallout Shell", .type = "DOT", .soundFire = "Artillery4.wav", .soundHit = "bomb deep.wav",
     .bitmap = "fallout shell.bmp", .expBitmap = kFallout, .look = Look::Canister, .tint = kGreen,
     .n = {.radius = 100, .damage = 450, .size = 6, .fodder = 0.1f, .expType = 2, .trailType = 4, .iradiate = 0.02f,
           .irDmg = 10, .irTime = 20, .irRed = 80, .irGreen = 255, .irBlue = 80, .cost = 2000},
     .desc = "Leaves a glowing cloud that eats at any tank inside it."},
    {.name = "Napalm", .type = "DOT", .soundFire = "fire.wav", .soundHit = "crash.wav", .bitmap = "napalm.bmp",
     .expBitmap = kFire, .look = Look::Canister, .tint = kOrange,
     .n = {.radius = 75, .damage = 400, .size = 6, .crackle = 1, .expType = 2, .trailType = 4, .iradiate = 0.025f,
           .irDmg = 14, .irTime = 12, .irRed = 255, .irGreen = 140, .irBlue = 40, .cost = 1700},
     .desc = "Splashes burning gel that keeps on burning."},

    // ---- Nuclear -------------------------------------------------------------
    {.name = "Mini Nuke", .type = "NUKE", .soundFire = "fire2.wav", .soundHit = "Smartbomb.wav",
     .bitmap = "mini nuke.bmp", .expBitmap = kAtomic, .look = Look::Nuke, .tint = kYellow,
     .n = {.radius = 220, .damage = 520, .size = 7, .fodder = 0.25f, .crackle = 0.6f, .expType = 4, .trailType = 5,
           .iradiate = 0.006f, .irDmg = 8, .irTime = 15, .irRed = 255, .irGreen = 240, .irBlue = 160, .cost = 3200},
     .desc = "A small atomic bomb. Small is relative."},
    {.name = "Nuke", .type = "NUKE", .soundFire = "fire2.wav", .soundHit = "Smartbomb.wav", .bitmap = "nuke.bmp",
     .expBitmap = kAtomic, .look = Look::Nuke, .tint = kYellow,
     .n = {.radius = 360, .damage = 620, .size = 10, .fodder = 0.3f, .crackle = 0.7f, .expType = 4, .trailType = 5,
           .iradiate = 0.01f, .irDmg = 15, .irTime = 30, .irRed = 255, .irGreen = 255, .irBlue = 200, .cost = 6000},
     .desc = "The end of the argument. Stand well back."},

    // ---- Tracer --------------------------------------------------------------
    {.name = "Tracer", .type = "Tracer", .soundFire = "Rifling3.wav", .soundHit = "hit earth.wav",
     .bitmap = "tracer.bmp", .look = Look::Tracer, .tint = kCyan,
     .n = {.radius = 0, .damage = 0, .size = 3, .trailType = 6, .extType = 4, .cost = 20},
     .desc = "Harmless. Draws its whole flight in smoke, to aim the next shot by."},

    // ---- Diggers and escapes -------------------------------------------------
    {.name = "Mole Drill", .type = "Digger", .soundFire = "missle.wav", .soundHit = "hit earth.wav",
     .bitmap = "mole drill.bmp", .expBitmap = kFire, .look = Look::Drill, .tint = kSteel,
     .n = {.radius = 50, .damage = 400, .size = 6, .expType = 2, .extType = 1, .cost = 540},
     .desc = "Drills down through the ground and goes off deep below."},
    {.name = "Deep Driller", .type = "Digger", .soundFire = "missle.wav", .soundHit = "bomb deep.wav",
     .bitmap = "deep driller.bmp", .expBitmap = kFire, .look = Look::Drill, .tint = kYellow,
     .n = {.radius = 100, .damage = 450, .size = 8, .expType = 2, .extType = 1, .cost = 1300},
     .desc = "A wider drill with a heavier charge."},
    {.name = "Burrower", .type = "Escape", .soundFire = "Pipe1.wav", .soundHit = "hit earth.wav",
     .bitmap = "burrower.bmp", .expBitmap = kDust, .look = Look::Drill, .tint = kBlue,
     .n = {.radius = 38, .damage = 0, .size = 6, .expType = 1, .extType = 8, .cost = 1350},
     .desc = "Tunnels up through earth, harmlessly. The way out when you are buried."},

    // ---- Rollers and rebounders ----------------------------------------------
    {.name = "Tumbler", .type = "Roller", .soundFire = "fire.wav", .soundHit = "bomb.wav",
     .bitmap = "tumbler.bmp", .expBitmap = kFire, .look = Look::Wheel, .tint = kSteel,
     .n = {.radius = 75, .damage = 400, .size = 6, .fodder = 0.1f, .expType = 2, .extType = 2, .cost = 1120},
     .desc = "Lands, then rolls downhill into whatever waits at the bottom."},
    {.name = "Boulder", .type = "Roller", .soundFire = "fire2.wav", .soundHit = "bomb deep.wav",
     .bitmap = "boulder.bmp", .expBitmap = kDust, .look = Look::Wheel, .tint = kStone,
     .n = {.radius = 125, .damage = 460, .size = 8, .fodder = 0.2f, .expType = 2, .extType = 2, .cost = 1900},
     .desc = "A heavy roller that ends in a big blast."},
    {.name = "Bouncer", .type = "Rebound", .soundFire = "fire.wav", .soundHit = "hit high.wav",
     .bitmap = "bouncer.bmp", .expBitmap = kFire, .look = Look::Ball, .tint = kRed,
     .n = {.radius = 50, .damage = 480, .size = 6, .expType = 2, .extType = 9, .cost = 580},
     .desc = "Springs back out of the ground and comes down again."},

    // ---- Earth ---------------------------------------------------------------
    {.name = "Dirt Clod", .type = "Dirt", .soundFire = "fire.wav", .soundHit = "hit earth.wav",
     .bitmap = "dirt clod.bmp", .expBitmap = kDust, .look = Look::Clod, .tint = kEarth,
     .n = {.radius = 4, .damage = 0, .size = 6, .earth = 30, .expType = 1, .cost = 1150},
     .desc = "Throws a heap of earth. Bury a tank, or build a wall."},
    {.name = "Dirt Mound", .type = "Dirt", .soundFire = "fire2.wav", .soundHit = "hit earth.wav",
     .bitmap = "dirt mound.bmp", .expBitmap = kDust, .look = Look::Clod, .tint = Hex(0x8E6A3A),
     .n = {.radius = 6, .damage = 0, .size = 8, .earth = 55, .expType = 1, .cost = 1450},
     .desc = "A small hill, delivered."},
    {.name = "Dirt Cleaner", .type = "Cleaner", .soundFire = "fire.wav", .soundHit = "hit earth.wav",
     .bitmap = "dirt cleaner.bmp", .expBitmap = kDust, .look = Look::Cleaner, .tint = kBlue,
     .n = {.radius = 45, .damage = 0, .size = 6, .expType = 1, .cost = 1250},
     .desc = "Blows away a wide bowl of earth and leaves the tanks unhurt."},

    // ---- Beams ---------------------------------------------------------------
    {.name = "Laser", .type = "Beam", .soundFire = "lasersh.wav", .soundHit = "laserbu.wav", .bitmap = "laser.bmp",
     .expBitmap = kPlasma, .rayMask = "laser mask.bmp", .look = Look::Beam, .tint = kRed,
     .n = {.radius = 10, .damage = 400, .size = 4, .expType = 1, .extType = 6, .cost = 470},
     .desc = "A short beam from the barrel that cuts anything in reach."},
    {.name = "Ray Gun", .type = "Beam", .soundFire = "Whitelaser3.wav", .soundHit = "laserbu.wav",
     .bitmap = "ray.bmp", .expBitmap = kPlasma, .rayMask = "ray mask.bmp", .look = Look::Beam, .tint = kViolet,
     .n = {.radius = 10, .damage = 520, .size = 4, .expType = 1, .extType = 5, .cost = 2200},
     .desc = "Charges, then cuts a line right across the land, and every tank on it."},
    {.name = "Rail Gun", .type = "Beam", .soundFire = "rail.wav", .soundHit = "hit high.wav", .bitmap = "rail.bmp",
     .expBitmap = kPlasma, .rayMask = "rail mask.bmp", .look = Look::Beam, .tint = kCyan,
     .n = {.radius = 8, .damage = 560, .size = 3, .expType = 1, .extType = 5, .cost = 2450},
     .desc = "A thin ray with a hard punch. Aim true."},

    // ---- Death weapons: go off by themselves when their owner dies -----------
    {.name = "Last Rites", .type = "Death", .soundFire = "fire2.wav", .soundHit = "bomb deep.wav",
     .bitmap = "last rites.bmp", .expBitmap = kFire, .look = Look::Skull, .tint = kBlack,
     .n = {.radius = 240, .damage = 620, .size = 8, .fodder = 0.3f, .crackle = 0.6f, .expType = 4, .irRed = 255,
           .irGreen = 120, .irBlue = 60, .extType = 12, .cost = 2500},
     .desc = "If you go, you take the neighbours with you."},
    {.name = "Vengeance", .type = "Death", .soundFire = "fire2.wav", .soundHit = "bomb deep.wav",
     .bitmap = "vengeance.bmp", .expBitmap = kFallout, .look = Look::Skull, .tint = kGreen,
     .n = {.radius = 125, .damage = 480, .size = 6, .fodder = 0.2f, .expType = 2, .iradiate = 0.02f, .irDmg = 12,
           .irTime = 25, .irRed = 120, .irGreen = 255, .irBlue = 120, .extType = 12, .cost = 1950},
     .desc = "A last gift of fallout over the place you fell."},

    // ---- Mines ---------------------------------------------------------------
    {.name = "Land Mine", .type = "Mine", .soundFire = "fire.wav", .soundHit = "bomb.wav", .bitmap = "mine.bmp",
     .expBitmap = kFire, .look = Look::Mine, .tint = kOlive,
     .n = {.radius = 10, .damage = 250, .size = 12, .expType = 2, .extType = 16, .cost = 1530},
     .desc = "Lies where it lands until a tank drives over it."},
    {.name = "Heavy Mine", .type = "Mine", .soundFire = "fire2.wav", .soundHit = "bomb deep.wav",
     .bitmap = "heavy mine.bmp", .expBitmap = kFire, .look = Look::Mine, .tint = kRed,
     .n = {.radius = 16, .damage = 350, .size = 16, .expType = 2, .extType = 16, .cost = 2230},
     .desc = "A bigger mine with a bigger surprise."},

    // ---- Sentries ------------------------------------------------------------
    {.name = "Sentry Gun", .type = "Sentry", .soundFire = "RobotLimb2.wav", .soundHit = "Mechanismus1.wav",
     .bitmap = "sentry gun.bmp", .look = Look::Crate, .tint = kOlive,
     .n = {.radius = 0, .damage = 500, .size = 6, .extType = 18, .cost = 1180},
     .desc = "Unfolds where it lands into a turret that fights for your team."},
    {.name = "Sentry Minigun", .type = "Sentry", .soundFire = "RobotLimb2.wav", .soundHit = "Mechanismus1.wav",
     .bitmap = "sentry minigun.bmp", .look = Look::Crate, .tint = kGunmetal,
     .n = {.radius = 0, .damage = 550, .size = 6, .extType = 18, .cost = 940},
     .desc = "A sentry turret with a machine gun."},

    // ---- Items ---------------------------------------------------------------
    {.name = "Fuel Can", .type = "Utility", .soundFire = "Pipe1.wav", .look = Look::Fuel, .tint = kRed,
     .n = {.radius = 0, .damage = 15, .size = 1, .extType = 3, .cost = 200},
     .desc = "Fuel to drive a stretch of the land."},
    {.name = "Shield", .type = "Utility", .soundFire = "Mechanismus2.wav", .look = Look::Shield, .tint = kCyan,
     .n = {.radius = 0, .damage = 100, .size = 1, .extType = 7, .cost = 2400},
     .desc = "Soaks up hits until 100 points of damage have worn it down."},
    {.name = "Heavy Shield", .type = "Utility", .soundFire = "Mechanismus4.wav", .look = Look::Shield,
     .tint = kViolet, .n = {.radius = 0, .damage = 250, .size = 1, .extType = 7, .cost = 3600},
     .desc = "A shield of 250 points."},
    {.name = "Repair Kit", .type = "Utility", .soundFire = "Pacdot2.wav", .look = Look::Repair, .tint = kRed,
     .n = {.radius = 0, .damage = 150, .size = 1, .extType = 10, .cost = 1650},
     .desc = "Patches up 150 points of damage."},
    {.name = "Armour Plate", .type = "Utility", .soundFire = "Mechanismus1.wav", .look = Look::Armour,
     .tint = kSteel, .n = {.radius = 0, .damage = 15, .size = 1, .extType = 11, .cost = 2700},
     .desc = "Bolted-on plate that stops 15 percent of every hit."},
    {.name = "Hazmat Suit", .type = "Utility", .soundFire = "Mechanismus2.wav", .look = Look::Hazmat,
     .tint = kYellow, .n = {.radius = 0, .damage = 50, .size = 1, .extType = 14, .cost = 1590},
     .desc = "Halves the harm of fallout and fire."},
    {.name = "Earth Block", .type = "Utility", .soundFire = "hit earth.wav", .bitmap = "earth block.bmp",
     .look = Look::Block, .tint = kEarth, .n = {.radius = 0, .damage = 0, .size = 1, .extType = 15, .cost = 2810},
     .desc = "Raises a block of solid earth beside the tank, on the side it aims at."},
    {.name = "Jet Pack", .type = "Utility", .soundFire = "RocketShort.wav", .look = Look::Jet, .tint = kOrange,
     .n = {.radius = 0, .damage = 6, .size = 1, .extType = 17, .cost = 2630},
     .desc = "Six seconds of thrust: fly the tank with the arrow keys."},

    // ---- Organic: off until enabled in the settings --------------------------
    {.name = "Turnip", .type = "Organic", .soundFire = "fire.wav", .soundHit = "splat.wav", .bitmap = "turnip.bmp",
     .expBitmap = kDust, .look = Look::Turnip, .tint = Hex(0xB05AA8),
     .n = {.radius = 15, .damage = 60, .size = 5, .expType = 1, .cost = 100},
     .desc = "A root vegetable at high speed."},
    {.name = "Flying Pig", .type = "Organic", .soundFire = "pig.wav", .soundHit = "splat.wav",
     .bitmap = "flying pig.bmp", .expBitmap = kDust, .look = Look::Pig, .tint = Hex(0xF0A0B0),
     .n = {.radius = 20, .damage = 90, .size = 8, .expType = 1, .cost = 250},
     .desc = "It had to happen some day."},
    {.name = "Mad Cow", .type = "Organic", .soundFire = "cow.wav", .soundHit = "crash.wav", .bitmap = "mad cow.bmp",
     .expBitmap = kDust, .look = Look::Cow, .tint = kWhite,
     .n = {.radius = 30, .damage = 140, .size = 10, .expType = 2, .cost = 450},
     .desc = "Half a tonne of very cross cow."},
};

}  // namespace

std::span<const ArsenalWeapon> Arsenal() { return kArsenal; }

const ArsenalWeapon* FindArsenalWeaponByImage(std::string_view file) {
  const auto it = std::find_if(std::begin(kArsenal), std::end(kArsenal),
                               [file](const ArsenalWeapon& w) { return w.bitmap == file || w.rayMask == file; });
  return it == std::end(kArsenal) ? nullptr : it;
}

std::string IconPathOf(std::string_view weaponName) {
  std::string path = "icons\\12x12\\";
  for (char c : weaponName) path += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return path + ".bmp";
}

}  // namespace content
