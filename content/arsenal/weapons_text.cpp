// weapons.txt as the game's table reader takes it: two sections, each a name,
// then "{", the key line, one row per line and "}", fields between tabs, CR LF
// line ends. Every column is written for every row, so the file says exactly
// what each weapon does, defaults included.
#include <cstdio>
#include <string>

#include "content/arsenal/arsenal.h"

namespace content {
namespace {

// "%g" with six significant digits reads back as the same float for every
// value in the table (none needs more).
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

struct NumberColumn {
  const char* key;
  float WeaponNumbers::*field;
};

constexpr NumberColumn kNumberColumns[] = {
    {"radius", &WeaponNumbers::radius},       {"damage", &WeaponNumbers::damage},
    {"size", &WeaponNumbers::size},           {"fodder", &WeaponNumbers::fodder},
    {"streak", &WeaponNumbers::streak},       {"earth", &WeaponNumbers::earth},
    {"crackle", &WeaponNumbers::crackle},     {"spawn", &WeaponNumbers::spawn},
    {"variance", &WeaponNumbers::variance},   {"spread", &WeaponNumbers::spread},
    {"cluNum", &WeaponNumbers::cluNum},       {"cluStart", &WeaponNumbers::cluStart},
    {"cluEnd", &WeaponNumbers::cluEnd},       {"cluVariance", &WeaponNumbers::cluVariance},
    {"cluRecurse", &WeaponNumbers::cluRecurse}, {"batSec", &WeaponNumbers::batSec},
    {"sucNum", &WeaponNumbers::sucNum},       {"sucSec", &WeaponNumbers::sucSec},
    {"secret", &WeaponNumbers::secret},       {"expType", &WeaponNumbers::expType},
    {"trailType", &WeaponNumbers::trailType}, {"trailLength", &WeaponNumbers::trailLength},
    {"iradiate", &WeaponNumbers::iradiate},   {"irDmg", &WeaponNumbers::irDmg},
    {"irTime", &WeaponNumbers::irTime},       {"irRed", &WeaponNumbers::irRed},
    {"irGreen", &WeaponNumbers::irGreen},     {"irBlue", &WeaponNumbers::irBlue},
    {"extType", &WeaponNumbers::extType},     {"rayScroll", &WeaponNumbers::rayScroll},
    {"flareType", &WeaponNumbers::flareType}, {"flareSize", &WeaponNumbers::flareSize},
    {"muzzleFlash", &WeaponNumbers::muzzleFlash}, {"muzzleSmoke", &WeaponNumbers::muzzleSmoke},
    {"cost", &WeaponNumbers::cost},           {"flareParam", &WeaponNumbers::flareParam},
};

// Named bursts of particles, kept with the weapons for effects to draw on.
constexpr const char* kParticleEffectKeys =
    "name\tposVar\tdensity\tminv\tmaxv\tminlife\tmaxlife\tminTheta\tmaxTheta\tcolorVar\tcolorr\tcolorg\tcolorb";
constexpr const char* kParticleEffectRows[] = {
    "sparks\t2\t40\t20\t60\t1\t3\t0\t360\t30\t255\t210\t120",
    "dust\t6\t25\t5\t20\t2\t6\t180\t360\t20\t150\t120\t80",
    "embers\t4\t30\t10\t35\t3\t8\t200\t340\t40\t255\t120\t40",
};

void Line(std::string& out, const std::string& line) { out += line + "\r\n"; }

}  // namespace

std::string WeaponsText() {
  std::string out;
  Line(out, "ParticleEffectTable");
  Line(out, "{");
  Line(out, kParticleEffectKeys);
  for (const char* row : kParticleEffectRows) Line(out, row);
  Line(out, "}");
  Line(out, "");

  std::string keys = "name\ttype\tdesc\tsoundFire\tsoundHit\tbitmap\texpBitmap\trayMask\tflareBmp\tcluName\tbatName";
  for (const NumberColumn& c : kNumberColumns) keys += std::string("\t") + c.key;
  Line(out, "WeaponTable");
  Line(out, "{");
  Line(out, keys);
  for (const ArsenalWeapon& w : Arsenal()) {
    std::string row(w.name);
    for (std::string_view text :
         {w.type, w.desc, w.soundFire, w.soundHit, w.bitmap, w.expBitmap, w.rayMask, w.flareBmp, w.cluName, w.batName}) {
      row += '\t';
      row += text;
    }
    for (const NumberColumn& c : kNumberColumns) row += "\t" + Number(w.n.*c.field);
    Line(out, row);
  }
  Line(out, "}");
  return out;
}

}  // namespace content
