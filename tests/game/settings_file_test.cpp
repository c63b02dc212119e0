/*
 * Tests the settings file's serializer: a Record bundles every member the file carries and drives
 * SettingsFile::Serialize three ways, counting bytes, writing into a buffer of that size, and
 * reading. Little-endian helpers read, find and patch words and floats at byte offsets, so tests
 * can build files by hand or damage good ones in place. The tests pin the fixed layout and its
 * offsets, the round trip of every member, clamps on what was read, and how counted arrays and
 * other record versions are handled. LayoutOf walks a well-formed file to find each string and
 * counted field, and the truncation test uses it to check that a read keeps every unit before the
 * first one that fails, and nothing from there on.
 */
#include "game/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/byte_stream.h"
#include "game/high_score_table.h"
#include "battle/player_tables.h"
#include "game/player_roster.h"
#include "support/held_log.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<u8>;

// Low byte first: 34 is appended as 22 00 00 00, the order U32At reads back.
void PutU32(Bytes& out, u32 v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(v >> (8 * i)));
}
// The text and its terminating NUL, the form strings take in the file: "Ann" adds 4 bytes.
void PutText(Bytes& out, const char* text) {
  out.insert(out.end(), text, text + std::strlen(text) + 1);
}
// Assembles a little-endian word from four bytes; the caller keeps at + 4 within b.
u32 U32At(const Bytes& b, size_t at) {
  return u32{b[at]} | (u32{b[at + 1]} << 8) | (u32{b[at + 2]} << 16) | (u32{b[at + 3]} << 24);
}
// memcpy of the bits keeps NaN and infinity as stored, so float fields compare bit for bit.
float F32At(const Bytes& b, size_t at) {
  const u32 bits = U32At(b, at);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
// Writes the float's raw bits in place, so NaN and infinity can be planted for the clamp cases.
void SetF32At(Bytes& b, size_t at, float f) {
  u32 bits;
  std::memcpy(&bits, &f, sizeof bits);
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<u8>(bits >> (8 * i));
}
void SetU32At(Bytes& b, size_t at, u32 v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<u8>(v >> (8 * i));
}
// The first offset at or after `from` where the 4 bytes of `value` stand.
size_t FindU32(const Bytes& b, u32 value, size_t from = 0) {
  // Every byte offset is tried, not multiples of four alone, since fields stand at odd offsets
  // such as 233 and 243.
  for (size_t i = from; i + 4 <= b.size(); ++i)
    if (U32At(b, i) == value) return i;
  return std::string::npos;
}
// Finds a float by its bit pattern; the first match wins, so callers assert the offset they got.
size_t FindF32(const Bytes& b, float value, size_t from = 0) {
  u32 bits;
  std::memcpy(&bits, &value, sizeof bits);
  return FindU32(b, bits, from);
}

// Everything the record carries, as the game holds it.
struct Record {
  // Filled by the fixed part and the strings of the file.
  GameSettings settings;
  PlayerRoster roster;
  HighScoreTable scores;
  HighScoreTable kills;
  // One flag byte per landscape of the catalogue; its size is what a stored count is compared
  // with.
  GrowArray<u8> landscapes;
  GrowArray<u8> weapons;
  // The serializer under test; it also holds the reserved fields (m_reserved) that round-trip
  // unchanged.
  SettingsFile file;
  // Captures the log, so tests can look for lines such as "Full settings read".
  testing_support::HeldLog log;

  // Catalogues of 25 landscapes and 7 weapons by default, every flag 1, so a flag read as 0 stands
  // out.
  Record(i32 landscapeCount = 25, i32 weaponCount = 7) {
    for (i32 i = 0; i < landscapeCount; ++i) landscapes.Add(1);
    for (i32 i = 0; i < weaponCount; ++i) weapons.Add(1);
  }
  // Built for each Serialize call; a read lands in this record's own members, as the round-trip
  // test shows.
  SettingsFileParts Parts() { return {settings, roster, scores, kills, landscapes, weapons, log.log(), true}; }

  // Two passes: a counting stream gives the size, then the bytes go into a buffer of exactly that
  // size; both passes must report the same count.
  Bytes Write() {
    ByteStream counter;
    counter.InitCount();
    const i32 counted = file.Serialize(counter, Parts());
    EXPECT_GT(counted, 0);
    Bytes bytes(counter.Total());
    ByteStream stream;
    // The last argument picks the direction: false writes here, true reads in Read.
    stream.InitBuffer(bytes.data(), static_cast<u32>(bytes.size()), false);
    EXPECT_EQ(file.Serialize(stream, Parts()), counted);
    return bytes;
  }
  // Bytes is taken by value, so the buffer lives for the whole call; Serialize returns the byte
  // count on a full read and below zero when a read stops short.
  i32 Read(Bytes bytes) {
    ByteStream stream;
    stream.InitBuffer(bytes.data(), static_cast<u32>(bytes.size()), true);
    return file.Serialize(stream, Parts());
  }
};

// The default players a fresh run adds.
void AddDefaultRoster(PlayerRoster& roster) {
  // Eight players: model i % 3 (index 2 is Barrowgun) and colour i (index 4 is 0xFE40), which the
  // round-trip test checks.
  const char* models[] = {"Green", "MSPO", "Barrowgun"};
  const i32 colours[] = {0xF800, 0xFFE0, 0xFC00, 0xFFFF, 0xFE40, 0xBC28, 0xBDD8, 0xF051};
  for (i32 i = 0; i < 8; ++i) roster.AddPlayer(DefaultPlayerName(i), models[i % 3], colours[i], 8);
}

// With an empty password and server name the size is 509 plus one byte per weapon: 298 fixed
// bytes, 146 of roster, 16 for each of two empty score tables, 4 + 25 for the landscape flags, and
// a 4-byte weapon count.
TEST(SettingsFile, FreshFileHasTheFixedLayoutAndSize) {
  for (i32 weapons : {0, 7, 120}) {
    Record r(25, weapons);
    AddDefaultRoster(r.roster);
    const Bytes b = r.Write();
    ASSERT_EQ(b.size(), 509u + static_cast<size_t>(weapons)) << weapons << " weapons";
    // The version word 34 comes first and is little-endian, so byte 0 is 0x22.
    EXPECT_EQ(U32At(b, 0), 34u);
    EXPECT_EQ(b[0], 0x22);
    EXPECT_EQ(b[SettingsFile::kFirstStringOffset], 0) << "empty password";
    EXPECT_EQ(U32At(b, SettingsFile::kFixedSize), PlayerRoster::kVersion) << "the roster starts at 298";
    EXPECT_EQ(U32At(b, 298 + 146), HighScoreTable::kVersion) << "the hero scores follow the 146-byte roster";
    EXPECT_EQ(U32At(b, 298 + 146 + 32), 25u) << "then the landscape count";
    EXPECT_EQ(U32At(b, 298 + 146 + 32 + 29), static_cast<u32>(weapons));
  }
}

// Each field of the fixed part at its offset, written with a value of its own.
TEST(SettingsFile, EveryFixedFieldStandsAtItsOffset) {
  // Every fixed field is set and the reserved words get marker values, so the table below checks
  // each field at its own byte offset, whatever the serializer calls it.
  Record r;
  GameSettings& s = r.settings;
  s.m_detail = 3;
  s.m_trailsOn = 0;
  s.m_overlayOn = 1;
  s.m_textStatic = 1;
  s.m_difficulty = 9;
  s.m_highContrast = 1;
  s.m_screenRotation = 1;
  s.m_numHumans = 3;
  s.m_numComputers = 4;
  s.m_tanksPerPlayer = 5;
  s.m_matchState.m_gameType = 0;
  s.m_landSize = 4;
  s.m_landType = 3;
  s.m_matchState.m_numRounds = 17;
  s.m_matchState.m_numBattles = 23;
  s.m_matchState.m_kickback = 3;
  s.m_explosionSize = 2;
  s.m_windStrength = 2;
  s.m_windChange = 1;
  s.m_demoMode = 2;
  s.m_battlesPlayed = 1001;
  s.m_shotsFiredTotal = 1002;
  s.m_launchCount = 1003;
  s.m_playbackRate = 3;
  s.m_powerScale = 2.5f;
  s.m_netRate = 15.0f;
  s.m_buyTime = 1;
  s.m_creditStart = 2500.0f;
  s.m_sellBackRate = 40.0f;
  s.m_hitpoints = 700;
  s.m_cachedDrawing = 0;
  r.file.m_reserved.at22 = 0x0BADF00D;
  r.file.m_reserved.at90 = 0x900D;
  r.file.m_reserved.at216 = 0x216;
  r.file.m_reserved.at230 = 0x77;
  const Bytes b = r.Write();
  const struct {
    size_t offset;
    int size;
    u32 want;
  } fields[] = {
      {4, 4, 3},       {8, 1, 0},       {10, 1, 1},      {13, 1, 1},        {14, 4, 9},         {18, 4, 1},
      {22, 4, 0x0BADF00D}, {26, 4, 1},  {30, 1, 1},      {31, 4, 3},        {35, 4, 4},         {39, 4, 5},
      {45, 4, 0},      {49, 4, 4},      {53, 4, 3},      {57, 4, 17},       {61, 4, 23},        {65, 4, 3},
      {73, 4, 2},      {82, 4, 2},      {86, 4, 1},      {90, 4, 0x900D},   {96, 4, 2},         {101, 4, 1001},
      {105, 4, 1002},  {109, 4, 1003},  {123, 4, 3},     {140, 4, 0},       {184, 4, 0},        {188, 4, 1},
      {216, 4, 0x216}, {220, 4, 700},   {229, 1, 0},     {230, 1, 0x77},
  };
  // One-byte fields are read as a single byte, so a neighbour's bytes can't hide a wrong value;
  // the rest are read as little-endian words.
  for (const auto& f : fields) {
    const u32 got = f.size == 1 ? b[f.offset] : U32At(b, f.offset);
    EXPECT_EQ(got, f.want) << "offset " << f.offset;
  }
  // Power scale, net rate, credit start and sell-back rate are stored as raw float bits at 132,
  // 136, 208 and 212.
  EXPECT_EQ(F32At(b, 132), 2.5f);
  EXPECT_EQ(F32At(b, 136), 15.0f);
  EXPECT_EQ(F32At(b, 208), 2500.0f);
  EXPECT_EQ(F32At(b, 212), 40.0f);
  // Defaults of the later fields, with all strings empty: start delay 3 at
  // 233, Crates 30 at 237, reserved 1 at 242, update scale 8 at 243, port at 288.
  EXPECT_EQ(F32At(b, 233), 3.0f);
  EXPECT_EQ(U32At(b, 237), 30u);
  EXPECT_EQ(b[242], 1);
  EXPECT_EQ(F32At(b, 243), 8.0f);
  // The default port stands at 288, still inside the 298 fixed bytes when every string is empty.
  EXPECT_EQ(U32At(b, 288), 24400u);
}

// Every member and reserved field is set, written, read into a fresh Record, compared, and written
// again, which must give the very same bytes.
TEST(SettingsFile, EveryMemberRoundTripsReservedFieldsIncluded) {
  Record w;
  GameSettings& s = w.settings;
  s.m_detail = 1;
  s.m_trailsOn = 0;
  s.m_flaresOn = 0;
  s.m_overlayOn = 1;
  s.m_explosionOptionA = 0;
  s.m_explosionOptionB = 0;
  s.m_textStatic = 1;
  s.m_difficulty = 7;
  s.m_highContrast = 1;
  s.m_screenRotation = 3;
  s.m_layoutFlag = 0;
  s.m_numHumans = 2;
  s.m_numComputers = 5;
  s.m_tanksPerPlayer = 3;
  s.m_autoScroll = 0;
  s.m_relativeTurrets = 1;
  s.m_matchState.m_gameType = 0;
  s.m_landSize = 0;
  s.m_landType = 1;
  s.m_matchState.m_numRounds = 33;
  s.m_matchState.m_numBattles = 44;
  s.m_matchState.m_kickback = 0;
  s.m_playerSize = 2;
  s.m_explosionSize = 3;
  s.m_tracking = 0;
  s.m_helpRequested = 1;
  s.m_showTurn = 0;
  s.m_showBlastCircles = 1;
  s.m_showPoints = 1;
  s.m_windStrength = 3;
  s.m_windChange = 0;
  s.m_showFramerate = 1;
  s.m_showAiStats = 0;
  s.m_demoMode = 0;
  s.m_buryTanks = 0;
  s.m_battlesPlayed = 12;
  s.m_shotsFiredTotal = 345;
  s.m_launchCount = 6;
  s.m_soundOn = 0;
  s.m_musicOn = 0;
  s.m_soundVolume = 30;
  s.m_musicVolume = 40;
  s.m_playbackRate = 1;
  s.m_stereo = 1;
  s.m_showTankStats = 1;
  s.m_variance = 0;
  s.m_utilityTurn = 0;
  s.m_showLastAim = 0;
  s.m_powerScale = 4.5f;
  s.m_netRate = 20.0f;
  s.m_buyTime = 2;
  s.m_creditDamage = 7.0f;
  s.m_creditKill = 800.0f;
  s.m_creditTurn = 50.0f;
  s.m_creditRound = 1500.0f;
  s.m_creditStart = 9000.0f;
  s.m_sellBackRate = 70.0f;
  s.m_hitpoints = 2500;
  s.m_showTeamColor = 0;
  s.m_randomizeTurns = 0;
  s.m_colorizeTeam = 1;
  s.m_chatter = 0;
  s.m_drawSmoke = 1;
  s.m_cachedDrawing = 0;
  s.m_serverName = String("Cellar");
  s.m_startDelay = 5.5f;
  s.m_crateChance = 60;
  s.m_smallBuyFonts = 1;
  s.m_matchState.m_updateScale = 13.0f;
  s.m_wins = 21;
  s.m_losses = 22;
  s.m_powerSave = 0;
  s.m_showPower = 0;
  s.m_resolution = String("320x240");
  s.m_minPlayers = 3;
  s.m_maxPlayers = 12;
  s.m_maxMissedTurns = 9;
  s.m_matchState.m_shotTime = 150.0f;
  s.m_matchState.m_statTime = 75.0f;
  s.m_port = 25000;
  SettingsReserved& rs = w.file.m_reserved;
  rs.at22 = -7;
  rs.at90 = 90;
  rs.at216 = 216;
  rs.at230 = 230;
  rs.afterSmallBuyFonts = 0;
  rs.afterUpdateScale = 9;
  rs.afterResolution = 0xAABBCCDD;
  rs.afterMaxPlayers = 77;
  for (int i = 0; i < 6; ++i) rs.tail[i] = static_cast<u8>(i + 1);
  AddDefaultRoster(w.roster);
  w.scores.InsertScore("Ann", 900);
  w.scores.InsertScore("Bob", 300);
  w.kills.AddToTotal("Cid", 12);
  // Landscape 3 and weapon 6 are cleared, so these flags differ from the 1s a fresh Record starts
  // with.
  w.landscapes.m_data[3] = 0;
  w.weapons.m_data[6] = 0;
  const Bytes bytes = w.Write();

  Record r;
  // A whole read returns the byte count.
  ASSERT_EQ(r.Read(bytes), static_cast<i32>(bytes.size()));
  const GameSettings& g = r.settings;
  // Every value is compared as a double, which holds each of these ints and floats exactly, so one
  // row type serves all of them.
  const struct {
    const char* name;
    double got, want;
  } fields[] = {
      {"detail", double(g.m_detail), double(s.m_detail)},
      {"trails", double(g.m_trailsOn), double(s.m_trailsOn)},
      {"flares", double(g.m_flaresOn), double(s.m_flaresOn)},
      {"overlay", double(g.m_overlayOn), double(s.m_overlayOn)},
      {"explosion A", double(g.m_explosionOptionA), double(s.m_explosionOptionA)},
      {"explosion B", double(g.m_explosionOptionB), double(s.m_explosionOptionB)},
      {"text static", double(g.m_textStatic), double(s.m_textStatic)},
      {"difficulty", double(g.m_difficulty), double(s.m_difficulty)},
      {"high contrast", double(g.m_highContrast), double(s.m_highContrast)},
      {"screen", double(g.m_screenRotation), double(s.m_screenRotation)},
      {"layout flag", double(g.m_layoutFlag), double(s.m_layoutFlag)},
      {"humans", double(g.m_numHumans), double(s.m_numHumans)},
      {"computers", double(g.m_numComputers), double(s.m_numComputers)},
      {"tanks", double(g.m_tanksPerPlayer), double(s.m_tanksPerPlayer)},
      {"auto scroll", double(g.m_autoScroll), double(s.m_autoScroll)},
      {"relative turrets", double(g.m_relativeTurrets), double(s.m_relativeTurrets)},
      {"game type", double(g.m_matchState.m_gameType), double(s.m_matchState.m_gameType)},
      {"land size", double(g.m_landSize), double(s.m_landSize)},
      {"land type", double(g.m_landType), double(s.m_landType)},
      {"rounds", double(g.m_matchState.m_numRounds), double(s.m_matchState.m_numRounds)},
      {"battles", double(g.m_matchState.m_numBattles), double(s.m_matchState.m_numBattles)},
      {"kickback", double(g.m_matchState.m_kickback), double(s.m_matchState.m_kickback)},
      {"player size", double(g.m_playerSize), double(s.m_playerSize)},
      {"explosion size", double(g.m_explosionSize), double(s.m_explosionSize)},
      {"tracking", double(g.m_tracking), double(s.m_tracking)},
      {"help requested", double(g.m_helpRequested), double(s.m_helpRequested)},
      {"show turn", double(g.m_showTurn), double(s.m_showTurn)},
      {"blast circles", double(g.m_showBlastCircles), double(s.m_showBlastCircles)},
      {"show points", double(g.m_showPoints), double(s.m_showPoints)},
      {"wind", double(g.m_windStrength), double(s.m_windStrength)},
      {"change wind", double(g.m_windChange), double(s.m_windChange)},
      {"framerate", double(g.m_showFramerate), double(s.m_showFramerate)},
      {"ai stats", double(g.m_showAiStats), double(s.m_showAiStats)},
      {"demo mode", double(g.m_demoMode), double(s.m_demoMode)},
      {"bury tanks", double(g.m_buryTanks), double(s.m_buryTanks)},
      {"battles played", double(g.m_battlesPlayed), double(s.m_battlesPlayed)},
      {"shots fired", double(g.m_shotsFiredTotal), double(s.m_shotsFiredTotal)},
      {"launches", double(g.m_launchCount), double(s.m_launchCount)},
      {"sound", double(g.m_soundOn), double(s.m_soundOn)},
      {"music", double(g.m_musicOn), double(s.m_musicOn)},
      {"sound volume", double(g.m_soundVolume), double(s.m_soundVolume)},
      {"music volume", double(g.m_musicVolume), double(s.m_musicVolume)},
      {"playback rate", double(g.m_playbackRate), double(s.m_playbackRate)},
      {"stereo", double(g.m_stereo), double(s.m_stereo)},
      {"tank stats", double(g.m_showTankStats), double(s.m_showTankStats)},
      {"variance", double(g.m_variance), double(s.m_variance)},
      {"utility turn", double(g.m_utilityTurn), double(s.m_utilityTurn)},
      {"last aim", double(g.m_showLastAim), double(s.m_showLastAim)},
      {"power scale", double(g.m_powerScale), double(s.m_powerScale)},
      {"battle power scale", double(g.m_matchState.m_matchPowerScale), double(s.m_powerScale)},
      {"net rate", double(g.m_netRate), double(s.m_netRate)},
      {"buy time", double(g.m_buyTime), double(s.m_buyTime)},
      {"credit damage", double(g.m_creditDamage), double(s.m_creditDamage)},
      {"credit kill", double(g.m_creditKill), double(s.m_creditKill)},
      {"credit turn", double(g.m_creditTurn), double(s.m_creditTurn)},
      {"credit round", double(g.m_creditRound), double(s.m_creditRound)},
      {"credit start", double(g.m_creditStart), double(s.m_creditStart)},
      {"sell back", double(g.m_sellBackRate), double(s.m_sellBackRate)},
      {"hitpoints", double(g.m_hitpoints), double(s.m_hitpoints)},
      {"team color", double(g.m_showTeamColor), double(s.m_showTeamColor)},
      {"randomize turns", double(g.m_randomizeTurns), double(s.m_randomizeTurns)},
      {"colorize team", double(g.m_colorizeTeam), double(s.m_colorizeTeam)},
      {"chatter", double(g.m_chatter), double(s.m_chatter)},
      {"draw smoke", double(g.m_drawSmoke), double(s.m_drawSmoke)},
      {"cached drawing", double(g.m_cachedDrawing), double(s.m_cachedDrawing)},
      {"start delay", double(g.m_startDelay), double(s.m_startDelay)},
      {"crates", double(g.m_crateChance), double(s.m_crateChance)},
      {"small buy fonts", double(g.m_smallBuyFonts), double(s.m_smallBuyFonts)},
      {"update scale", double(g.m_matchState.m_updateScale), double(s.m_matchState.m_updateScale)},
      {"wins", double(g.m_wins), double(s.m_wins)},
      {"losses", double(g.m_losses), double(s.m_losses)},
      {"power save", double(g.m_powerSave), double(s.m_powerSave)},
      {"show power", double(g.m_showPower), double(s.m_showPower)},
      {"min players", double(g.m_minPlayers), double(s.m_minPlayers)},
      {"max players", double(g.m_maxPlayers), double(s.m_maxPlayers)},
      {"missed turns", double(g.m_maxMissedTurns), double(s.m_maxMissedTurns)},
      {"shot time", double(g.m_matchState.m_shotTime), double(s.m_matchState.m_shotTime)},
      {"stat time", double(g.m_matchState.m_statTime), double(s.m_matchState.m_statTime)},
      {"port", double(g.m_port), double(s.m_port)},
      {"reserved 22", double(r.file.m_reserved.at22), double(rs.at22)},
      {"reserved 90", double(r.file.m_reserved.at90), double(rs.at90)},
      {"reserved 216", double(r.file.m_reserved.at216), double(rs.at216)},
      {"reserved 230", double(r.file.m_reserved.at230), double(rs.at230)},
      {"reserved after small buy fonts", double(r.file.m_reserved.afterSmallBuyFonts), double(rs.afterSmallBuyFonts)},
      {"reserved after update scale", double(r.file.m_reserved.afterUpdateScale), double(rs.afterUpdateScale)},
      {"reserved after resolution", double(r.file.m_reserved.afterResolution), double(rs.afterResolution)},
      {"reserved after max players", double(r.file.m_reserved.afterMaxPlayers), double(rs.afterMaxPlayers)},
  };
  for (const auto& f : fields) EXPECT_EQ(f.got, f.want) << f.name;
  // The six tail bytes are an array, so they are compared by memcmp.
  EXPECT_EQ(0, std::memcmp(r.file.m_reserved.tail, rs.tail, sizeof rs.tail));
  EXPECT_STREQ(g.m_serverName.CStr(), "Cellar");
  EXPECT_STREQ(g.m_resolution.CStr(), "320x240");
  // All eight default players come back, with their names, tank types and colours.
  EXPECT_EQ(r.roster.GetCount(), 8);
  String name;
  EXPECT_STREQ(r.roster.GetName(name, 7).CStr(), "Bob");
  EXPECT_STREQ(r.roster.GetTankType(name, 2).CStr(), "Barrowgun");
  EXPECT_EQ(r.roster.GetColour(4), 0xFE40);
  ASSERT_EQ(r.scores.Count(), 2);
  EXPECT_STREQ(r.scores.m_names.m_data[0].CStr(), "Ann");
  EXPECT_EQ(r.scores.m_scores.m_data[1], 300);
  ASSERT_EQ(r.kills.Count(), 1);
  EXPECT_EQ(r.landscapes.m_data[3], 0);
  EXPECT_EQ(r.landscapes.m_data[4], 1);
  EXPECT_EQ(r.weapons.m_data[6], 0);
  // And it writes back the very same bytes.
  EXPECT_EQ(r.Write(), bytes);
  // This log line is written only after a read of the whole file.
  EXPECT_NE(r.log.Written().find("Full settings read\n"), std::string::npos);
}

// A version word of 33 instead of 34 ends the read at once with -1.
TEST(SettingsFile, AnotherVersionReadsNothing) {
  Record w;
  w.settings.m_difficulty = 9;
  Bytes bytes = w.Write();
  SetU32At(bytes, 0, 33);
  Record r;
  r.settings.m_hitpoints = 50;  // not even the clamps run
  EXPECT_EQ(r.Read(bytes), -1);
  // 4 is the value a fresh Record holds, not the 9 stored in the file.
  EXPECT_EQ(r.settings.m_difficulty, 4);
  EXPECT_EQ(r.settings.m_hitpoints, 50);
  // Nothing is logged for a file of another version.
  EXPECT_EQ(r.log.Written(), "");
}

// Cut after every byte: no read reaches the end, nothing is out of range and
// the roster stays in step; what was read before the cut keeps its value.
TEST(SettingsFile, EveryCutOfAGoodFileLeavesUsableSettings) {
  Record w;
  w.settings.m_difficulty = 8;
  // Offset 220 is patched to 50 below, under the clamp floor of 100.
  w.settings.m_hitpoints = 50;  // a stored 50 ...
  w.settings.m_demoMode = 2;
  w.settings.m_serverName = String("Bunker");
  AddDefaultRoster(w.roster);
  w.scores.InsertScore("Ann", 10);
  Bytes bytes = w.Write();
  SetU32At(bytes, 220, 50);  // ... is what the file holds
  for (size_t n = 0; n < bytes.size(); ++n) {
    Record r;
    // A prefix of n bytes; n stops one short of the size, so no cut is the whole file.
    const i32 result = r.Read(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n)));
    // Every proper prefix must report failure.
    ASSERT_LT(result, 0) << n;
    const GameSettings& g = r.settings;
    // The hitpoints end at 100 or more whether the cut falls before offset 220 (never read) or
    // after it (50 read, then clamped).
    EXPECT_GE(g.m_hitpoints, 100) << n;
    EXPECT_TRUE(g.m_matchState.m_updateScale >= 1.0f && g.m_matchState.m_updateScale <= 20.0f) << n;
    EXPECT_EQ(r.roster.m_names.m_count, r.roster.GetCount()) << n;
    EXPECT_EQ(r.roster.m_tankTypes.m_count, r.roster.GetCount()) << n;
    EXPECT_EQ(r.roster.m_colours.m_count, r.roster.GetCount()) << n;
    EXPECT_EQ(r.scores.m_names.m_count, r.scores.m_scores.m_count) << n;
    // The difficulty word fills bytes 14 to 17, so any cut from 18 bytes on has read it and must
    // keep it.
    if (n >= 18) {
      EXPECT_EQ(g.m_difficulty, 8) << n;
    }
    // The demo mode fills bytes 96 to 99, so it is kept from 100 bytes on.
    if (n >= 100) {
      EXPECT_EQ(g.m_demoMode, 2) << n;
    }
    EXPECT_EQ(r.log.Written().find("Full settings read"), std::string::npos) << n;
  }
  // Cut inside the server name: none of it is taken.
  Record r;
  r.settings.m_serverName = String("Earlier");
  // The empty password is a lone NUL at 231, so the server name starts at 232; a cut at 235 keeps
  // three bytes of "Bunker" and no NUL.
  const size_t name = 231 + 1;
  r.Read(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(name + 3)));
  EXPECT_STREQ(r.settings.m_serverName.CStr(), "Earlier");
}

// The asserted offsets pin where each probed float is stored, so a misplaced field shows here
// rather than as a wrong clamp.
TEST(SettingsFile, ClampsAndRangesApplyToWhatWasRead) {
  Record w;
  w.settings.m_powerScale = 7.25f;
  w.settings.m_matchState.m_updateScale = 17.5f;
  w.settings.m_creditKill = 4321.0f;
  w.settings.m_netRate = 13.0f;
  const Bytes good = w.Write();
  const size_t powerAt = FindF32(good, 7.25f), updateAt = FindF32(good, 17.5f);
  const size_t killAt = FindF32(good, 4321.0f), netAt = FindF32(good, 13.0f);
  ASSERT_EQ(powerAt, 132u);
  ASSERT_EQ(netAt, 136u);
  ASSERT_EQ(killAt, 196u);
  ASSERT_EQ(updateAt, 243u);
  // NaN and infinity show what a read does with float bits that aren't ordinary numbers.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each case names a field, where it stands, the float or raw word planted there (0xFFFFFFFF
  // reads as -1), how to fetch it and what the read must leave.
  const struct {
    const char* name;
    size_t at;
    bool isFloat;
    float value;
    u32 word;
    std::function<double(const GameSettings&)> member;
    double want;
  } cases[] = {
      {"hitpoints 50", 220, false, 0, 50, [](const GameSettings& s) { return s.m_hitpoints; }, 100},
      {"hitpoints 99999", 220, false, 0, 99999, [](const GameSettings& s) { return s.m_hitpoints; }, 10000},
      {"power scale 20", powerAt, true, 20.0f, 0, [](const GameSettings& s) { return s.m_powerScale; }, 10.0},
      {"power scale 0.01", powerAt, true, 0.01f, 0, [](const GameSettings& s) { return s.m_powerScale; }, 0.1f},
      {"power scale NaN", powerAt, true, nan, 0, [](const GameSettings& s) { return s.m_powerScale; }, 1.0},
      {"battle copy of power scale", powerAt, true, 20.0f, 0,
       [](const GameSettings& s) { return s.m_matchState.m_matchPowerScale; }, 10.0},
      {"update scale 0.5", updateAt, true, 0.5f, 0, [](const GameSettings& s) { return s.m_matchState.m_updateScale; }, 1},
      {"update scale 1e30", updateAt, true, 1e30f, 0,
       [](const GameSettings& s) { return s.m_matchState.m_updateScale; }, 20},
      {"update scale NaN", updateAt, true, nan, 0, [](const GameSettings& s) { return s.m_matchState.m_updateScale; }, 8},
      {"credit kill infinite", killAt, true, inf, 0, [](const GameSettings& s) { return s.m_creditKill; }, 500},
      {"credit kill negative", killAt, true, -5.0f, 0, [](const GameSettings& s) { return s.m_creditKill; }, 500},
      {"net rate NaN", netAt, true, nan, 0, [](const GameSettings& s) { return s.m_netRate; }, 0},
      {"player size 7", 69, false, 0, 7, [](const GameSettings& s) { return s.m_playerSize; }, 1},
      {"explosion size -1", 73, false, 0, 0xFFFFFFFF, [](const GameSettings& s) { return s.m_explosionSize; }, 1},
      {"screen 9", 26, false, 0, 9, [](const GameSettings& s) { return s.m_screenRotation; }, 2},
      {"detail 4", 4, false, 0, 4, [](const GameSettings& s) { return s.m_detail; }, 2},
      {"land size 5", 49, false, 0, 5, [](const GameSettings& s) { return s.m_landSize; }, 2},
      {"land type 6", 53, false, 0, 6, [](const GameSettings& s) { return s.m_landType; }, 5},
      {"humans 9", 31, false, 0, 9, [](const GameSettings& s) { return s.m_numHumans; }, 1},
      {"computers -3", 35, false, 0, 0xFFFFFFFD, [](const GameSettings& s) { return s.m_numComputers; }, 1},
      {"tanks 0", 39, false, 0, 0, [](const GameSettings& s) { return s.m_tanksPerPlayer; }, 1},
      {"difficulty 0", 14, false, 0, 0, [](const GameSettings& s) { return s.m_difficulty; }, 4},
      {"rounds 80", 57, false, 0, 80, [](const GameSettings& s) { return s.m_matchState.m_numRounds; }, 50},
      {"battles 0", 61, false, 0, 0, [](const GameSettings& s) { return s.m_matchState.m_numBattles; }, 2},
      {"playback rate 6", 123, false, 0, 6, [](const GameSettings& s) { return s.m_playbackRate; }, 5},
      {"sound volume 101", 115, false, 0, 101, [](const GameSettings& s) { return s.m_soundVolume; }, 100},
  };
  // Each case starts again from the good bytes, so only one field is damaged at a time.
  for (const auto& c : cases) {
    Bytes bytes = good;
    // The file still reads whole; only the damaged value is brought into range.
    if (c.isFloat)
      SetF32At(bytes, c.at, c.value);
    else
      SetU32At(bytes, c.at, c.word);
    Record r;
    EXPECT_EQ(r.Read(bytes), static_cast<i32>(bytes.size())) << c.name;
    EXPECT_EQ(c.member(r.settings), c.want) << c.name;
  }
}

// Builds the variable tail after the 298 fixed bytes by hand.
Bytes FixedPart() {
  // A fresh Record has every string empty, so its first 298 bytes are the whole fixed part; the
  // tests append the variable tail by hand.
  Record w;
  Bytes b = w.Write();
  b.resize(SettingsFile::kFixedSize);
  return b;
}
// An empty high-score table: a version word of 1, a reserved word of 0, no names and no scores, 16
// bytes.
void PutEmptyTable(Bytes& b) {
  PutU32(b, 1);
  PutU32(b, 0);
  PutU32(b, 0);
  PutU32(b, 0);
}

// A roster of version 2 with 3 names, no tank types and 2 colours: its arrays are cut to the
// shortest, 0, so all three counts agree.
TEST(SettingsFile, RosterArraysOutOfStepAreCutToTheShortest) {
  Bytes b = FixedPart();
  PutU32(b, 2);
  PutU32(b, 3);
  for (const char* n : {"Ann", "Bob", "Cid"}) PutText(b, n);
  PutU32(b, 0);  // no tank types
  PutU32(b, 2);
  PutU32(b, 0x1234);
  PutU32(b, 0x5678);
  PutEmptyTable(b);
  PutEmptyTable(b);
  // Landscape and weapon counts of 0 end the file.
  PutU32(b, 0);
  PutU32(b, 0);
  Record r;
  // Arrays out of step don't fail the read; it still takes the whole file.
  EXPECT_EQ(r.Read(b), static_cast<i32>(b.size()));
  EXPECT_EQ(r.roster.GetCount(), 0);
  EXPECT_EQ(r.roster.m_names.m_count, 0);
  EXPECT_EQ(r.roster.m_colours.m_count, 0);
  // Adding a player then works on arrays that agree.
  EXPECT_TRUE(r.roster.AddPlayer("Dee", "Green", 7, 8));
  // The new player stands at index 0, so all three arrays held 0 entries before it.
  EXPECT_EQ(r.roster.GetCount(), 1);
  EXPECT_EQ(r.roster.GetColour(0), 7);
}

// Each tail gives a huge count with a few bytes or none behind it; the read must fail without
// growing any array from that count.
TEST(SettingsFile, StoredCountsAreNeverTrustedForAllocation) {
  const struct {
    const char* name;
    std::function<void(Bytes&)> tail;
  } cases[] = {
      {"roster names 0x7FFFFFFF", [](Bytes& b) { PutU32(b, 2); PutU32(b, 0x7FFFFFFF); PutText(b, "x"); }},
      {"roster colours 0x40000000",
       [](Bytes& b) { PutU32(b, 2); PutU32(b, 0); PutU32(b, 0); PutU32(b, 0x40000000); PutU32(b, 1); }},
      {"hero names 0x7FFFFFF0",
       [](Bytes& b) { PutU32(b, 2); PutU32(b, 0); PutU32(b, 0); PutU32(b, 0); PutU32(b, 1); PutU32(b, 0); PutU32(b, 0x7FFFFFF0); }},
      {"landscape count 4e9",
       [](Bytes& b) { PutU32(b, 3); PutEmptyTable(b); PutEmptyTable(b); PutU32(b, 4000000000u); b.push_back(1); }},
      {"weapon count 2e9",
       [](Bytes& b) { PutU32(b, 3); PutEmptyTable(b); PutEmptyTable(b); PutU32(b, 0); PutU32(b, 2000000000u); }},
  };
  // Each case starts from a fresh fixed part, so one tail is tested at a time.
  for (const auto& c : cases) {
    Bytes b = FixedPart();
    c.tail(b);
    Record r;
    EXPECT_LT(r.Read(b), 0) << c.name;
    // Zero capacity shows no room was reserved for the stored name count.
    EXPECT_EQ(r.roster.m_names.m_capacity, 0) << c.name;
    // The landscape flags keep their 25 entries; the stored count never resizes them.
    EXPECT_EQ(r.landscapes.m_count, 25) << c.name;
  }
}

// A stored count other than the catalogue's is handled per list, as both halves show.
TEST(SettingsFile, FlagListsLongerOrShorterThanTheCatalogues) {
  // 30 landscape flags for a catalogue of 25: passed over, and the weapon
  // flags behind them still land.
  Bytes b = FixedPart();
  PutU32(b, 3);  // a roster of another version: its 4 bytes alone
  PutEmptyTable(b);
  PutEmptyTable(b);
  // 30 zero flags for 25 landscapes: the list is passed over whole, so all 25 stay 1 while the
  // read goes on to the weapons.
  PutU32(b, 30);
  for (int i = 0; i < 30; ++i) b.push_back(0);
  // 3 weapon flags for 7 weapons: the first three take 0, 1, 0 and the rest stay as they were.
  PutU32(b, 3);
  for (u8 f : {0, 1, 0}) b.push_back(f);
  Record r;
  // A player added before the read shows that the version-3 roster leaves the roster as it was.
  r.roster.AddPlayer("Kept", "MSPO", 1, 8);
  EXPECT_EQ(r.Read(b), static_cast<i32>(b.size()));
  EXPECT_EQ(r.roster.GetCount(), 1) << "a roster of version 3 changes no entry";
  for (i32 i = 0; i < 25; ++i) EXPECT_EQ(r.landscapes.m_data[i], 1) << i;
  EXPECT_EQ(r.weapons.m_data[0], 0);
  EXPECT_EQ(r.weapons.m_data[1], 1);
  EXPECT_EQ(r.weapons.m_data[2], 0);
  EXPECT_EQ(r.weapons.m_data[3], 1) << "flags past the stored ones stay";

  // 10 flags: the first 10 entries take them.
  Bytes c = FixedPart();
  PutU32(c, 3);
  PutEmptyTable(c);
  PutEmptyTable(c);
  // 10 zero flags for 25 landscapes: entries 0 to 9 become 0, and 10 to 24 keep their 1.
  PutU32(c, 10);
  for (int i = 0; i < 10; ++i) c.push_back(0);
  PutU32(c, 0);
  Record s;
  EXPECT_EQ(s.Read(c), static_cast<i32>(c.size()));
  for (i32 i = 0; i < 25; ++i) EXPECT_EQ(s.landscapes.m_data[i], i < 10 ? 0 : 1) << i;
}

// A switch is 0 or 1 and a flag too: a damaged byte reads as the switch's
// default or leaves the flag as it was, and writes back as 0 or 1.
TEST(SettingsFile, SwitchesAndFlagsOtherThanZeroOrOneReadAsTheirDefaults) {
  // Switches and flags are written as non-default values, then their bytes are damaged.
  Record w;
  w.settings.m_trailsOn = 0;
  w.settings.m_soundOn = 0;
  w.settings.m_stereo = 1;
  w.landscapes.m_data[0] = 0;
  w.weapons.m_data[1] = 0;
  Bytes bytes = w.Write();
  // Counted from the end: 7 weapon flags are last, before them the 4-byte weapon count, and before
  // that the 25 landscape flags.
  const size_t landscapeFlags = bytes.size() - 7 - 4 - 25, weaponFlags = bytes.size() - 7;
  const struct {
    const char* name;
    size_t at;
    u32 value;
    bool word;
  } damage[] = {
      {"trails", 8, 3, false},          {"overlay", 10, 0xFF, false}, {"sound", 113, 25, false},
      {"stereo", 127, 65, false},       {"power save", 256, 110, false},
      {"high contrast", 18, 0x100, true},
  };
  // The high-contrast word gets 0x100, whose low byte is 0, so only a read of all four bytes sees
  // that it is neither 0 nor 1.
  for (const auto& d : damage) {
    if (d.word)
      SetU32At(bytes, d.at, d.value);
    else
      bytes[d.at] = static_cast<u8>(d.value);
  }
  // Flag 0 was 0 and flag 1 was 1; a damaged flag must leave what the reading record held.
  bytes[landscapeFlags + 0] = 3;   // was 0
  bytes[landscapeFlags + 1] = 25;  // was 1
  bytes[weaponFlags + 1] = 65;     // was 0
  bytes[weaponFlags + 2] = 110;    // was 1

  Record r;
  // The reader starts with the same flags cleared as the writer, so a flag it keeps is told apart
  // from one it reads.
  r.landscapes.m_data[0] = 0;
  r.weapons.m_data[1] = 0;
  ASSERT_EQ(r.Read(bytes), static_cast<i32>(bytes.size()));
  // Damaged switches read as a fresh GameSettings holds them.
  const GameSettings defaults;
  EXPECT_EQ(r.settings.m_trailsOn, defaults.m_trailsOn);
  EXPECT_EQ(r.settings.m_overlayOn, defaults.m_overlayOn);
  EXPECT_EQ(r.settings.m_soundOn, defaults.m_soundOn);
  EXPECT_EQ(r.settings.m_stereo, defaults.m_stereo);
  EXPECT_EQ(r.settings.m_powerSave, defaults.m_powerSave);
  EXPECT_EQ(r.settings.m_highContrast, defaults.m_highContrast);
  EXPECT_EQ(r.landscapes.m_data[0], 0);
  EXPECT_EQ(r.landscapes.m_data[1], 1);
  EXPECT_EQ(r.weapons.m_data[1], 0);
  EXPECT_EQ(r.weapons.m_data[2], 1);
  // What is written back holds switches and flags of 0 and 1 alone.
  const Bytes again = r.Write();
  // Every damaged switch and flag is stored as 0 or 1 again.
  for (const auto& d : damage) EXPECT_LE(again[d.at], 1) << d.name;
  for (size_t i = landscapeFlags; i < landscapeFlags + 25; ++i) EXPECT_LE(again[i], 1) << i;
  for (size_t i = weaponFlags; i < again.size(); ++i) EXPECT_LE(again[i], 1) << i;
}

// A roster or table of another version reads nothing more of itself, so the
// bytes behind it are read as what follows only when they have exactly its
// shape up to the end of the file; a damaged one leaves the rest as it was.
TEST(SettingsFile, ARecordThatDoesNotParseShiftsNothingIntoTheFieldsAfterIt) {
  Record w;
  AddDefaultRoster(w.roster);
  w.scores.InsertScore("Annabel", 900);
  w.scores.InsertScore("Bob", 300);
  w.kills.AddToTotal("Cid", 12);
  for (i32 i = 0; i < 25; i += 2) w.landscapes.m_data[i] = 0;
  w.weapons.m_data[3] = 0;
  const Bytes good = w.Write();
  const size_t roster = SettingsFile::kFixedSize;
  // The hero scores are found by their version word, searched for from the roster's start plus 12;
  // the reserved word 0 behind it confirms the match.
  const size_t scores = FindU32(good, HighScoreTable::kVersion, roster + 8 + 4);
  ASSERT_EQ(U32At(good, scores + 4), 0u) << "the reserved word of the hero scores";
  const size_t kills = FindU32(good, HighScoreTable::kVersion, scores + 4);
  ASSERT_EQ(U32At(good, kills + 4), 0u) << "the reserved word of the hero kills";
  // The flags follow the kills table: version, reserved word, name count, "Cid" with its NUL,
  // score count and one score, 24 bytes in all.
  const size_t flags = kills + 4 + 4 + 4 + 4 + 4 + 4;  // one name "Cid" of 4 bytes, one score
  ASSERT_EQ(U32At(good, flags), 25u);

  // Damaged in place: the bytes of the record stay behind its version.
  const struct {
    const char* name;
    size_t at;
    const char* logged;
  } damaged[] = {
      {"hero scores", scores, "the hero scores record does not parse"},
      {"hero kills", kills, "the hero kills record does not parse"},
      {"player roster", roster, "the player roster record does not parse"},
  };
  // Each record's version is overwritten in place, so its old bytes still stand behind it.
  for (const auto& d : damaged) {
    Bytes bytes = good;
    SetU32At(bytes, d.at, 0x41414141);
    Record r;
    // The read fails, and none of the writer's cleared flags reach the landscapes or weapons: each
    // stays 1.
    EXPECT_LT(r.Read(bytes), 0) << d.name;
    for (i32 i = 0; i < 25; ++i) EXPECT_EQ(r.landscapes.m_data[i], 1) << d.name << " landscape " << i;
    for (i32 i = 0; i < 7; ++i) EXPECT_EQ(r.weapons.m_data[i], 1) << d.name << " weapon " << i;
    // The log names the record that did not parse.
    EXPECT_NE(r.log.Written().find(d.logged), std::string::npos) << r.log.Written();
    EXPECT_EQ(r.log.Written().find("Full settings read"), std::string::npos) << d.name;
  }

  // Of another version and nothing more: what follows still has the shape
  // of the rest, and is read.
  Bytes shorter(good.begin(), good.begin() + static_cast<long>(scores));
  PutU32(shorter, 2);
  shorter.insert(shorter.end(), good.begin() + static_cast<long>(kills), good.end());
  Record r;
  // Read whole: the scores stay empty, the kills and all flags are taken, and the full-read line
  // is logged.
  EXPECT_EQ(r.Read(shorter), static_cast<i32>(shorter.size()));
  EXPECT_EQ(r.scores.Count(), 0);
  ASSERT_EQ(r.kills.Count(), 1);
  for (i32 i = 0; i < 25; ++i) EXPECT_EQ(r.landscapes.m_data[i], i % 2 ? 1 : 0) << i;
  EXPECT_EQ(r.weapons.m_data[3], 0);
  EXPECT_NE(r.log.Written().find("Full settings read"), std::string::npos);
}

// Where each string and counted field of a well-formed file stands. A unit
// is what a read takes whole or not at all: a string, a flag list, or the
// roster or high-score record a counted array belongs to.
struct FieldSpan {
  size_t start = 0;     // its first byte (the count of a counted field)
  size_t elements = 0;  // its first element, after the count (a string: its text)
  size_t end = 0;       // one past its last byte
  // The Unit this field belongs to.
  int unit = 0;
};
// Units in the order they stand in the file; kUnits also serves as "every unit was taken".
enum Unit { kPassword, kServerName, kResolution, kUnnamed, kRoster, kScores, kKills, kLandscapes, kWeapons, kUnits };
// One entry per string or counted array, in file order: the roster has three fields, each score
// table two.
enum Field {
  fPassword, fServerName, fResolution, fUnnamed,
  fRosterNames, fRosterTypes, fRosterColours,
  fScoreNames, fScoreValues, fKillNames, fKillValues,
  fLandscapes, fWeapons, kFields
};

struct Layout {
  FieldSpan field[kFields];
  // Where each unit's bytes begin: what a read that fails in that unit keeps of the file stops
  // there.
  size_t unitStart[kUnits] = {};
};

// Walks a well-formed file from the first string to the end; a damaged file would give wrong
// spans.
Layout LayoutOf(const Bytes& b) {
  Layout l;
  size_t at = SettingsFile::kFirstStringOffset;
  auto text = [&](Field f, int unit) {
    const size_t nul = std::find(b.begin() + static_cast<long>(at), b.end(), 0) - b.begin();
    // A string's elements equal its start; the tests use that to tell strings from counted fields.
    l.field[f] = {at, at, nul + 1, unit};
    l.unitStart[unit] = at;
    at = nul + 1;
  };
  // A count word, then that many NUL-terminated strings.
  auto strings = [&](Field f, int unit) {
    const u32 n = U32At(b, at);
    l.field[f] = {at, at + 4, 0, unit};
    at += 4;
    for (u32 i = 0; i < n; ++i) at = static_cast<size_t>(std::find(b.begin() + static_cast<long>(at), b.end(), 0) - b.begin()) + 1;
    l.field[f].end = at;
  };
  // A count word, then count elements of `size` bytes each: 3 colours end 4 + 12 bytes after the
  // count.
  auto counted = [&](Field f, int unit, size_t size) {
    l.field[f] = {at, at + 4, at + 4 + size * U32At(b, at), unit};
    at = l.field[f].end;
  };
  text(fPassword, kPassword);
  text(fServerName, kServerName);
  at += 25;  // start delay .. show power
  text(fResolution, kResolution);
  at += 4;
  text(fUnnamed, kUnnamed);
  at += 34;  // min players .. the six reserved bytes
  // The roster unit begins at its version word, which the 4 bytes skipped after this hold.
  l.unitStart[kRoster] = at;
  at += 4;
  strings(fRosterNames, kRoster);
  strings(fRosterTypes, kRoster);
  counted(fRosterColours, kRoster, 4);
  const Field names[] = {fScoreNames, fKillNames}, values[] = {fScoreValues, fKillValues};
  for (int t = 0; t < 2; ++t) {
    l.unitStart[kScores + t] = at;
    at += 8;  // version, reserved word
    strings(names[t], kScores + t);
    counted(values[t], kScores + t, 4);
  }
  l.unitStart[kLandscapes] = at;
  counted(fLandscapes, kLandscapes, 1);
  l.unitStart[kWeapons] = at;
  counted(fWeapons, kWeapons, 1);
  // Reaching exactly the end confirms that every span was placed right.
  EXPECT_EQ(at, b.size()) << "the layout covers the whole file";
  return l;
}

// What a record holds of one unit, as text.
std::string Shown(Record& r, int unit) {
  std::string out;
  auto strings = [&](const GrowArray<String>& a) {
    for (i32 i = 0; i < a.m_count; ++i) out += std::string(a.m_data[i].CStr()) + ",";
    // "|" closes each array, so an empty roster shows as "|||" and an empty score table as "||".
    out += "|";
  };
  auto ints = [&](const GrowArray<i32>& a) {
    for (i32 i = 0; i < a.m_count; ++i) out += std::to_string(a.m_data[i]) + ",";
    out += "|";
  };
  auto flags = [&](const GrowArray<u8>& a) {
    // One digit per flag, which shows every entry of the catalogue.
    for (i32 i = 0; i < a.m_count; ++i) out += static_cast<char>('0' + a.m_data[i]);
  };
  switch (unit) {
    case kPassword: return r.settings.m_password.CStr();
    case kServerName: return r.settings.m_serverName.CStr();
    case kResolution: return r.settings.m_resolution.CStr();
    case kUnnamed: return "";  // read and dropped
    case kRoster: strings(r.roster.m_names); strings(r.roster.m_tankTypes); ints(r.roster.m_colours); break;
    case kScores: strings(r.scores.m_names); ints(r.scores.m_scores); break;
    case kKills: strings(r.kills.m_names); ints(r.kills.m_scores); break;
    case kLandscapes: flags(r.landscapes); break;
    case kWeapons: flags(r.weapons); break;
  }
  return out;
}

// The state a record holds before it reads: neither the defaults' empty
// tables nor what the file holds.
void HoldEarlierValues(Record& r) {
  r.settings.m_serverName = String("Earlier");
  r.settings.m_resolution = String("1x1");
  r.roster.AddPlayer("Kept", "Green", 1, 8);
  r.scores.InsertScore("Old", 5);
  r.kills.AddToTotal("Older", 6);
}

// Every string and counted field of settings.dat, cut before, inside and
// after its end, and with a count below zero, zero and too large. A read
// takes every unit before the first one that fails and nothing from there
// on: each of those keeps its earlier value, and the next save writes the
// file's bytes up to that unit and the earlier values from there.
TEST(SettingsFile, AFieldThatDoesNotReadWholeIsNeitherKeptNorSaved) {
  // Sealing the password needs a key file; writer and readers use the same path, so a sealed
  // password opens again.
  testing_support::TempDir dir;
  const std::wstring key = dir.Program("settings.key");
  const std::string keyPath(key.begin(), key.end());

  Record w;
  w.file.SetKeyPath(keyPath.c_str());
  w.settings.m_password = String("hunter2");
  w.settings.m_serverName = String("Bunker");
  w.settings.m_resolution = String("640x480");
  w.settings.m_crateChance = 60;
  w.settings.m_port = 25000;
  w.file.m_reserved.afterResolution = 0xAABBCCDD;
  for (int i = 0; i < 6; ++i) w.file.m_reserved.tail[i] = static_cast<u8>(i + 1);
  AddDefaultRoster(w.roster);
  w.scores.InsertScore("Annabel", 900);
  w.scores.InsertScore("Bob", 300);
  w.kills.AddToTotal("Cid", 12);
  w.kills.AddToTotal("Dee", 3);
  for (i32 i = 0; i < 25; i += 3) w.landscapes.m_data[i] = 0;
  w.weapons.m_data[1] = w.weapons.m_data[4] = 0;
  const Bytes good = w.Write();
  const Layout at = LayoutOf(good);
  // The sealed password is longer than its plain text, so there is room to cut inside it.
  ASSERT_GT(at.field[fPassword].end - at.field[fPassword].start, 8u) << "the password is stored sealed";

  Record earlier;
  HoldEarlierValues(earlier);
  // What a record holding only the earlier values writes; its layout gives the offsets a save
  // takes over from after a failed unit.
  const Bytes earlierSave = earlier.Write();
  const Layout earlierAt = LayoutOf(earlierSave);
  // The next save after a read that stopped at `stop` of the file, `earlierStop`
  // of the earlier record's save: the file's bytes, then the earlier ones.
  auto saveAfterStop = [&](size_t stop, size_t earlierStop) {
    // If the hero scores fail, the next save holds the file's bytes up to their unitStart, then
    // the earlier save's bytes from its own unitStart for them on.
    Bytes out(good.begin(), good.begin() + static_cast<long>(stop));
    out.insert(out.end(), earlierSave.begin() + static_cast<long>(earlierStop), earlierSave.end());
    return out;
  };

  const char* const fieldNames[kFields] = {"password", "server name", "resolution", "unnamed string",
                                           "roster names", "roster tank types", "roster colours",
                                           "hero score names", "hero scores", "hero kill names", "hero kills",
                                           "landscape flags", "weapon flags"};
  // A unit's field that ends it: cut at its end, the next unit is the one that fails.
  auto lastOfUnit = [&](int f) { return f + 1 == kFields || at.field[f + 1].unit != at.field[f].unit; };
  struct Damage {
    const char* name;
    bool counted;  // applies to counted fields only
    bool inside;   // needs two bytes of elements or text (the unnamed string is written empty)
    std::function<Bytes(const FieldSpan&)> make;
  };
  auto cut = [&](size_t n) { return Bytes(good.begin(), good.begin() + static_cast<long>(n)); };
  // Overwrites the count word at the field's start; only counted fields have one there.
  auto withCount = [&](u32 count) {
    return [&, count](const FieldSpan& f) {
      Bytes b = good;
      SetU32At(b, f.start, count);
      return b;
    };
  };
  const Damage damages[] = {
      {"cut before it", false, false, [&](const FieldSpan& f) { return cut(f.start); }},
      {"cut inside its count", true, false, [&](const FieldSpan& f) { return cut(f.start + 2); }},
      {"cut inside its first element", false, true, [&](const FieldSpan& f) { return cut(f.elements + 1); }},
      {"cut one byte before its end", false, true, [&](const FieldSpan& f) { return cut(f.end - 1); }},
      {"count -1", true, false, withCount(0xFFFFFFFF)},
      {"count 0x80000000", true, false, withCount(0x80000000)},
      {"count 0x7FFFFFFF", true, false, withCount(0x7FFFFFFF)},
  };
  for (int f = 0; f < kFields; ++f) {
    const FieldSpan& span = at.field[f];
    // Strings have no count word, so their elements equal their start.
    const bool counted = span.elements != span.start;
    // Two bytes are needed so a cut inside the first element and one before the end are different
    // cuts.
    const bool room = span.end - span.elements >= 2;
    // The unnamed string is written empty, a single NUL, so it alone has no room.
    EXPECT_TRUE(room || f == fUnnamed) << fieldNames[f] << ": room to cut inside its first element";

    struct Case {
      std::string name;
      Bytes bytes;
      int failsAt;              // the first unit not taken (kUnits: all were)
      Bytes next;               // what the next save writes
    };
    // The expected save when this field's unit is the first that fails.
    const Bytes failedHere = saveAfterStop(at.unitStart[span.unit], earlierAt.unitStart[span.unit]);
    std::vector<Case> cases;
    // Count damages are skipped for strings, and inside cuts where there's no room.
    for (const Damage& d : damages)
      if ((counted || !d.counted) && (room || !d.inside)) cases.push_back({d.name, d.make(span), span.unit, failedHere});
    // Cut at its end: it reads whole, and ends its unit or not.
    if (lastOfUnit(f))
      cases.push_back({"cut after its end", cut(span.end), span.unit + 1, saveAfterStop(span.end, earlierAt.field[f].end)});
    else
      cases.push_back({"cut after its end", cut(span.end), span.unit, failedHere});

    for (const Case& c : cases) {
      const std::string what = std::string(fieldNames[f]) + ", " + c.name;
      Record r;
      r.file.SetKeyPath(keyPath.c_str());
      // Each case reads into a record that holds the earlier values, so units the read didn't take
      // show them.
      HoldEarlierValues(r);
      const i32 result = r.Read(c.bytes);
      if (c.failsAt == kUnits) {
        EXPECT_EQ(result, static_cast<i32>(c.bytes.size())) << what;
      } else {
        EXPECT_LT(result, 0) << what;
        EXPECT_EQ(r.log.Written().find("Full settings read"), std::string::npos) << what;
      }
      for (int u = 0; u < kUnits; ++u) {
        // Units before the failing one must show the file's values, the rest the earlier ones.
        const std::string want = u < c.failsAt ? Shown(w, u) : Shown(earlier, u);
        EXPECT_EQ(Shown(r, u), want) << what << ": unit " << u;
      }
      // The next save must hold the file's bytes up to the failing unit and the earlier values
      // from there.
      EXPECT_EQ(r.Write(), c.next) << what;
    }
  }

  // Emptied: a string of its NUL alone, a count of 0 without its elements.
  // The file then reads whole.
  const struct {
    Field field;
    std::string shown;
  } emptied[] = {
      {fPassword, ""},       {fServerName, ""},     {fResolution, ""},     {fUnnamed, ""},
      {fRosterNames, "|||"}, {fRosterTypes, "|||"}, {fRosterColours, "|||"},
      {fScoreNames, "||"},   {fScoreValues, "||"},  {fKillNames, "||"},    {fKillValues, "||"},
      {fLandscapes, Shown(earlier, kLandscapes)},   {fWeapons, Shown(earlier, kWeapons)},
  };
  for (const auto& e : emptied) {
    const FieldSpan& span = at.field[e.field];
    Bytes b(good.begin(), good.begin() + static_cast<long>(span.start));
    // An emptied string is its NUL alone; a counted field becomes a count of 0 with no elements.
    if (span.elements == span.start) {
      b.push_back(0);
    } else {
      PutU32(b, 0);
    }
    b.insert(b.end(), good.begin() + static_cast<long>(span.end), good.end());
    Record r;
    r.file.SetKeyPath(keyPath.c_str());
    HoldEarlierValues(r);
    // Each emptied field still reads whole; only its unit changes, and empty landscape or weapon
    // lists leave the earlier flags.
    EXPECT_EQ(r.Read(b), static_cast<i32>(b.size())) << fieldNames[e.field] << " emptied";
    for (int u = 0; u < kUnits; ++u)
      EXPECT_EQ(Shown(r, u), u == span.unit ? e.shown : Shown(w, u)) << fieldNames[e.field] << " emptied: unit " << u;
  }
}

// The host password of a file cut inside it is never taken: the password
// held before stays, and the next save stores that one, sealed.
TEST(SettingsFile, APasswordCutShortIsNeitherTakenNorSaved) {
  testing_support::TempDir dir;
  const std::wstring key = dir.Program("settings.key");
  const std::string keyPath(key.begin(), key.end());
  // The password is the first string of the file.
  const size_t at = SettingsFile::kFirstStringOffset;
  const struct {
    const char* name;
    const char* stored;  // as the file holds it: "" for the password "hunter2" sealed
    size_t keep;         // bytes of the password's text kept by the cut
  } cases[] = {
      {"sealed, cut after two bytes", "", 2},
      {"sealed, cut before its NUL", "", SIZE_MAX},
      {"plain, cut after two bytes", "legacy", 2},
      {"plain, cut before its NUL", "legacy", 6},
  };
  for (const auto& c : cases) {
    Record w;
    w.file.SetKeyPath(keyPath.c_str());
    w.settings.m_password = String(*c.stored ? c.stored : "hunter2");
    Bytes good = w.Write();
    if (*c.stored) {  // a file written before passwords were sealed
      // The sealed text is swapped for the plain text, as an older file stores it.
      good.erase(good.begin() + static_cast<long>(at), std::find(good.begin() + static_cast<long>(at), good.end(), 0));
      good.insert(good.begin() + static_cast<long>(at), c.stored, c.stored + std::strlen(c.stored));
    }
    const size_t nul = static_cast<size_t>(std::find(good.begin() + static_cast<long>(at), good.end(), 0) - good.begin());
    // SIZE_MAX stands for a cut right at the NUL: all of the text kept, its terminator lost.
    const size_t cutAt = c.keep == SIZE_MAX ? nul : at + c.keep;
    // The cut never reaches past the NUL, so the file always ends inside the password.
    ASSERT_LE(cutAt, nul) << c.name;

    Record r;
    r.file.SetKeyPath(keyPath.c_str());
    r.settings.m_password = String("before");
    // The read fails, and the password held before it must stay.
    EXPECT_LT(r.Read(Bytes(good.begin(), good.begin() + static_cast<long>(cutAt))), 0) << c.name;
    EXPECT_STREQ(r.settings.m_password.CStr(), "before") << c.name;
    const Bytes saved = r.Write();
    // The stored password is read from its offset up to its NUL in the new save.
    const String stored(reinterpret_cast<const char*>(saved.data() + at));
    EXPECT_TRUE(PasswordVault::IsSealed(stored)) << c.name;
    PasswordVault vault;
    vault.SetKeyPath(keyPath.c_str());
    String opened;
    // A vault with the same key must open the saved password to the one held before the read.
    EXPECT_EQ(vault.Open(stored, opened), PasswordVault::OpenResult::Opened) << c.name;
    EXPECT_STREQ(opened.CStr(), "before") << c.name;
  }
}

// Reading a sealed password through a key file others may read makes the
// key private and says so in the log, once.
TEST(SettingsFile, AKeyFileOthersMayReadIsMadePrivateAndLoggedOnce) {
  testing_support::TempDir dir;
  const std::wstring key = dir.Program("settings.key");
  const std::string keyPath(key.begin(), key.end());
  Record w;
  w.file.SetKeyPath(keyPath.c_str());
  w.settings.m_password = String("hunter2");
  const Bytes bytes = w.Write();
  // Adds read access for others to the key file the write created.
  std::filesystem::permissions(dir.Host("settings.key"), std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_write |
                                                              std::filesystem::perms::others_read);
  Record r;
  r.file.SetKeyPath(keyPath.c_str());
  ASSERT_EQ(r.Read(bytes), static_cast<i32>(bytes.size()));
  EXPECT_STREQ(r.settings.m_password.CStr(), "hunter2");
  // A write after the read touches the key file too, yet the line must still be logged once.
  r.Write();
  const std::string log = r.log.Written();
  const std::string line = "settings.key could be read by other users; it is now readable by this user alone.\n";
  ASSERT_NE(log.find(line), std::string::npos) << log;
  // A second search from just past the first hit must find nothing.
  EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << log;
  // Masked to permission bits alone, the key file must now be exactly owner read and write.
  EXPECT_EQ(std::filesystem::status(dir.Host("settings.key")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
