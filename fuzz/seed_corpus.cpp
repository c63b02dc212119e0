// Seed corpora, generated: one small valid file per variant each reader
// takes, so the fuzzer starts from inputs that reach every decoding path.
#include <cstring>
#include <initializer_list>
#include <string>

#include "fuzz/fuzz_targets.h"
#include "tests/support/image_builders.h"
#include "tests/support/pak_bytes.h"

namespace {

using testing_support::BmpSpec;
using testing_support::JpegSpec;
using testing_support::TgaSpec;

FuzzBytes Pattern(size_t n) {
  FuzzBytes out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<u8>(i * 29 + 7);
  return out;
}

std::vector<u32> Palette(size_t n) {
  std::vector<u32> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<u32>(i * 0x030507);
  return out;
}

std::vector<FuzzBytes> BmpSeeds() {
  std::vector<FuzzBytes> seeds;
  // 5 x 3 at every uncompressed depth: rows need padding at all of them but 32.
  for (u16 bits : {1, 4, 8, 16, 24, 32}) {
    const size_t stride = (5u * bits + 31) / 32 * 4;
    BmpSpec spec{5, 3, bits, 0, bits <= 8 ? Palette(size_t{1} << bits) : std::vector<u32>{}, Pattern(stride * 3)};
    seeds.push_back(testing_support::MakeBmp(spec));
  }
  seeds.push_back(testing_support::MakeBmp(BmpSpec{2, -2, 24, 0, {}, Pattern(16)}));
  // RLE8 with a run, an absolute run with its pad byte, a delta, end of line, end of bitmap.
  seeds.push_back(testing_support::MakeBmp(
      BmpSpec{6, 4, 8, 1, Palette(256), {3, 1, 0, 3, 4, 5, 6, 0, 0, 0, 0, 2, 2, 1, 2, 9, 0, 0, 7, 8, 0, 1}}));
  return seeds;
}

TgaSpec Tga(u8 type, u8 depth, FuzzBytes pixels) {
  TgaSpec spec;
  spec.imageType = type;
  spec.depth = depth;
  spec.width = 3;
  spec.height = 2;
  spec.pixels = std::move(pixels);
  return spec;
}

std::vector<FuzzBytes> TgaSeeds() {
  std::vector<FuzzBytes> seeds;
  for (u8 depth : {16, 24, 32}) {
    const size_t bytes = depth / 8u;
    seeds.push_back(testing_support::MakeTga(Tga(2, depth, Pattern(6 * bytes))));
    // A raw packet of 2 pixels, then a run of 4.
    FuzzBytes rle = {0x01};
    const FuzzBytes raw = Pattern(3 * bytes);
    rle.insert(rle.end(), raw.begin(), raw.begin() + static_cast<long>(2 * bytes));
    rle.push_back(0x83);
    rle.insert(rle.end(), raw.begin() + static_cast<long>(2 * bytes), raw.end());
    seeds.push_back(testing_support::MakeTga(Tga(10, depth, rle)));
  }
  TgaSpec mapped = Tga(2, 24, Pattern(18));
  mapped.idLength = 5;
  mapped.colourMapType = 1;
  mapped.colourMapLength = 3;
  mapped.colourMapEntryBits = 24;
  seeds.push_back(testing_support::MakeTga(mapped));
  return seeds;
}

std::vector<FuzzBytes> JpegSeeds() {
  return {
      testing_support::MakeJpeg(JpegSpec{16, 16, 3, 90, false}),
      testing_support::MakeJpeg(JpegSpec{13, 9, 3, 50, true}),
      testing_support::MakeJpeg(JpegSpec{8, 8, 1, 90, false}),
  };
}

std::vector<FuzzBytes> PakSeeds() {
  return {
      testing_support::SimplePak({}),
      testing_support::SimplePak({{"a", "1"}, {"bb", "22"}, {"gui\\uc keyboard.bmp", "BM"}, {"zz", ""}}),
      testing_support::SimplePak({{"sound\\click.wav", "RIFF"}, {"weapons.txt", "WeaponTable {\r\n}"}}, 0),
      // Equal names and a member overlapping the directory: odd but valid.
      testing_support::RawPakDirectory({{"x", 1, 0}, {"x", 2, 3}, {"y", 0, 0}}),
  };
}

FuzzBytes Text(const char* text) { return FuzzBytes(text, text + std::strlen(text)); }

// The first line of a text seed names the section or key the target looks for.
std::vector<FuzzBytes> TableSeeds() {
  return {
      Text("WeaponTable\n"
           "WeaponTable {\t \r\n\r\nName\tCost\tSize\r\nBaby Missile\t400\t1\r\n\r\nNuke\t\t9\r\n}\r\n"
           "ParticleEffectTable {\nKind\tCount\nsmoke\t12\n}\n"),
      Text("Grass\nLand { Grass\n}\nOther { a\tb\n}\nGrass {\nLayer\tDepth\nmud\t3\n}"),
      Text("Open\nOpen { never closed\r\nrow\t1"),
      Text(("Long\nLong {\r\nHead\r\n" + std::string(1030, 'x') + "\r\nafter\r\n}").c_str()),
  };
}

std::vector<FuzzBytes> KeyValueSeeds() {
  return {
      Text("Result\nResult 1\r\nMessage Server list follows\r\n"),
      Text("Port\nPorts 7\nPort\t24400\nName  trailing blanks \t \n"),
      Text("N\nN -2147483648\r\nF 1e999\r\nM not a number\r\n"),
      Text("Value\nValue x\rthen a cr only line"),
  };
}

// Land seeds: land.txt sections, and landscape records (six 16-bit fields,
// then samples) such as a host sends.
FuzzBytes Record(std::initializer_list<u16> fields, std::initializer_list<i16> samples) {
  FuzzBytes out;
  for (u16 f : fields) out.insert(out.end(), {static_cast<u8>(f), static_cast<u8>(f >> 8)});
  for (i16 s : samples) out.insert(out.end(), {static_cast<u8>(s), static_cast<u8>(static_cast<u16>(s) >> 8)});
  return out;
}

std::vector<FuzzBytes> LandSeeds() {
  return {
      Text("bg\\07.jpg\r\n{\r\ngrass.bmp\t4\r\ndirt.bmp\t32\r\nrock.bmp\r\nweather\train\t35\r\n}\r\n"),
      Text("bg\\00.jpg { weather\tsnow\t60\nweather\thail\nsand.bmp\t300\n}"),
      Record({8, 48, 2, 6, 10, 0}, {20, 22, 24, 26, 28, 30, 32, 34}),
      Record({4, 0, 0, 9, 60, 3}, {-5, 400, 32767, -32768}),
      Record({0, 30, 0, 0, 0, 1}, {}),
  };
}

std::vector<FuzzBytes> WeaponTableSeeds() {
  return {
      Text("ParticleEffectTable\r\n{\r\nname\tposVar\tcolorr\r\nsparks\t2\t255\r\n}\r\n"
           "WeaponTable\r\n{\r\nname\ttype\tbitmap\texpBitmap\tradius\tdamage\tspawn\tcost\textType\r\n"
           "Shell\tShell\tshell.bmp\tflares\\01.bmp\t18\t120\t1\t0\t0\r\n"
           "Fan\tMissile\tfan.bmp\t\t16\t80\t3\t900\t0\r\n"
           "Turnip\tOrganic\t\t\t15\t60\t1\t100\t0\r\n}\r\n"),
      // Rows the loader mends: out of range, a ray without its mask, a huge
      // cluster tree, fallout without a life, a timed child every sub-step.
      Text("WeaponTable\n{\nname\tradius\tspawn\textType\tcluNum\tcluRecurse\tiradiate\tirTime\tbatSec\tirRed\n"
           "A\t-5\t1e9\t5\t64\t99\t0.5\t0\t0.0001\t1e30\n"
           "B\tnan\tinf\t15\t2.5\t7.5\t-1\t-1\t-3\t-300\n}\n"),
      Text("WeaponTable {\nname\tdummy\tdummy\tcost\tcost\n  X\t7\t8\t1e38\t2\n\n\nY\n}"),
  };
}

// Font strips: width, character and line spacing, style, then the pixels;
// the marker row is given as text ('M' a marker, 'k' the key, '.' black)
// and each glyph row repeats `glyph`.
FuzzBytes Strip(const std::string& markers, int glyphRows, u16 glyph, i8 charSpacing, i8 lineSpacing, u8 style) {
  const u16 width = static_cast<u16>(markers.size() - 1);  // the target adds 1
  FuzzBytes out = {static_cast<u8>(width), static_cast<u8>(width >> 8), static_cast<u8>(charSpacing),
                   static_cast<u8>(lineSpacing), style};
  auto pixel = [&out](u16 p) { out.insert(out.end(), {static_cast<u8>(p), static_cast<u8>(p >> 8)}); };
  for (char c : markers) pixel(c == 'M' ? 0x07FF : c == 'k' ? 0xF81F : 0x0000);
  for (int row = 0; row < glyphRows; ++row)
    for (size_t x = 0; x < markers.size(); ++x) pixel(x % 3 == 2 ? 0xF81F : static_cast<u16>(glyph + x));
  return out;
}

std::vector<FuzzBytes> FontSeeds() {
  return {
      Strip("MMM.M..MMMMMkM.MM", 3, 0x4208, 1, 0, 0),
      Strip("MM.M.MMM", 2, 0xFFFF, -1, -3, 1 | 4 | 8),  // tinted with a shadow, lines overlapping
      Strip("M.MM.M", 1, 0x1234, 0, 0, 2),              // textured
      Strip("MMMM", 0, 0, 1, 0, 3),                     // markers only: no glyph rows
      Strip(std::string(256, 'M') + ".MM.M", 1, 0x0841, 2, 1, 3 | 4),  // a run that wraps to width 0
  };
}

}  // namespace

const std::vector<FuzzTarget>& FuzzTargets() {
  static const std::vector<FuzzTarget> targets = {
      {"bmp", FuzzBmp, BmpSeeds},
      {"tga", FuzzTga, TgaSeeds},
      {"jpeg", FuzzJpeg, JpegSeeds},
      {"pak", FuzzPakDirectory, PakSeeds},
      {"table", FuzzTextTable, TableSeeds},
      {"keyvalue", FuzzKeyValue, KeyValueSeeds},
      {"packet", FuzzPacket, PacketSeeds},
      {"settings", FuzzSettingsFile, SettingsSeeds},
      {"controls", FuzzControlsFile, ControlsSeeds},
      {"weapons", FuzzWeaponTable, WeaponTableSeeds},
      {"land", FuzzLand, LandSeeds},
      {"master", FuzzMasterReply, MasterReplySeeds},
      {"commands", FuzzBattleCommands, BattleCommandSeeds},
      {"font", FuzzFontStrip, FontSeeds},
  };
  return targets;
}
