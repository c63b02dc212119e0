// The players of a game: creating their tanks, their names and teams, the
// finders, and the one way a tank leaves the battle.
#include <cstdio>
#include <new>

#include "battle/battle.h"
#include "battle/player_tables.h"
#include "battle/projectile.h"
#include "battle/random_draws.h"
#include "battle/tank.h"
#include "battle/weapon_catalogue.h"
#include "engine/framework/error_report.h"
#include "engine/graphics/color_convert.h"
#include "engine/graphics/rgb565.h"

namespace {

// The model a tank of an unknown model gets: the second of the list.
constexpr i32 kFallbackModelIndex = 1;
constexpr char kFallbackModel[] = "Green";

// "tanks\<model> <part>.bmp".
String TankSpritePath(const String& model, const char* part) {
  // Builds the sprite path from its parts, so model "Green" with part "body" gives "tanks\Green
  // body.bmp".
  String path("tanks\\");
  path.Append(model);
  path.Append(" ");
  path.Append(part);
  path.Append(".bmp");
  return path;
}

}  // namespace

// Recolors the image in place, pixel by pixel, leaving ColorKey pixels as they are so transparency
// survives. A null surface or one without pixels is left alone. The pixel count is taken in
// size_t, so width times height does not overflow i32.
void RecolorSurface(Surface* surface, float hue, float saturation) {
  if (!surface || !surface->pixels) return;
  const size_t count = static_cast<size_t>(surface->width) * surface->height;
  for (size_t i = 0; i < count; ++i)
    if (surface->pixels[i] != ColorKey) surface->pixels[i] = RecolorPixel(surface->pixels[i], hue, saturation);
}

// The scale grows with the player-size setting and is then adjusted for screen width. Size 2 gives
// 0.65; on a screen under 240 wide that becomes 0.5525, and at 480 or wider it becomes 1.3.
float Battle::GetPlayerScale() const {
  float scale = static_cast<float>(m_settings.m_playerSize) * 0.25f + 0.15f;
  if (m_screenWidth < 240) scale *= 0.85f;
  if (m_screenWidth >= 480) scale *= 2.0f;
  return scale;
}

// In attract mode there are no humans, 1 to 4 computer players, 1 to 3 tanks each and a game type
// of 0 or 1. A network game keeps at most one local human. Offline, at least two players are
// ensured: 0+0 becomes one human and one computer, and a lone player gains a computer opponent.
void Battle::CreatePlayersForNewGame(const GrowArray<String>& names, const GrowArray<String>& models, bool attract) {
  GameSettings& s = m_settings;
  if (attract) {
    s.m_numHumans = 0;
    s.m_numComputers = ModDraw(m_random, 4) + 1;
    s.m_tanksPerPlayer = ModDraw(m_random, 3) + 1;
    s.m_matchState.m_gameType = ModDraw(m_random, 2);
  }
  if (m_host->IsNetworkGame()) {
    if (s.m_numHumans > 1) s.m_numHumans = 1;
  } else {
    if (s.m_numHumans + s.m_numComputers == 0) s.m_numHumans = s.m_numComputers = 1;
    if (s.m_numHumans + s.m_numComputers == 1) s.m_numComputers += 1;
  }

  const String none;
  // Each human gets a new team. Missing names or models become empty strings: an empty model falls
  // back in CreatePlayer, and an empty name is filled below. m_localTank ends up as the last tank
  // made for the last human.
  for (i32 i = 0; i < s.m_numHumans; ++i) {
    const String& model = i < models.m_count ? models.m_data[i] : none;
    const String& name = i < names.m_count ? names.m_data[i] : none;
    const i32 team = FindFreeTeam();
    for (i32 t = 0; t < s.m_tanksPerPlayer; ++t) m_localTank = CreatePlayer(team, 0, name, model, 0);
  }
  const String computerModel(kFallbackModel);
  // The name is drawn once per computer player, so all of its tanks share it.
  for (i32 i = 0; i < s.m_numComputers; ++i) {
    const i32 team = FindFreeTeam();
    const String name(ComputerName());
    for (i32 t = 0; t < s.m_tanksPerPlayer; ++t) CreatePlayer(team, s.m_difficulty, name, computerModel, 0);
  }
  // Runs after every tank exists, so any tank still without a name, such as a human given none,
  // gets a random default name.
  for (i32 i = 0; i < m_tanks.m_count; ++i)
    if (m_tanks.m_data[i]->m_name.Length() == 0) AssignRandomName(m_tanks.m_data[i]->m_name);
}

Tank* Battle::CreatePlayer(i32 team, i32 computerLevel, const String& name, const String& model, i32 id) {
  // If allocation fails, an OomTank error is reported, quit is requested and null is returned.
  Tank* tank = new (std::nothrow) Tank;
  if (!tank) {
    char text[sizeof kOutOfMemoryFormat + 16];
    std::snprintf(text, sizeof text, kOutOfMemoryFormat, static_cast<int>(OomTank));
    m_host->ReportError(text);
    m_host->RequestQuit();
    return nullptr;
  }

  // An id of 0 asks for the lowest unused id counting up from 1; a nonzero id is taken as given.
  if (id == 0) {
    id = 1;
    while (IsIdUsed(id)) ++id;
  }

  // Only known models name sprite files: the name may come from a settings
  // file or a peer.
  bool known = model.Equals(kSentryModel);
  // A model is accepted if it is the sentry model or matches an entry of the list. Otherwise the
  // list's second entry is used, or "Green" when the list is absent or too short.
  if (m_tankModels)
    for (i32 i = 0; !known && i < m_tankModels->m_count; ++i) known = model.Equals(m_tankModels->m_data[i]);
  if (known)
    tank->m_model = model;
  else if (m_tankModels && m_tankModels->m_count > kFallbackModelIndex)
    tank->m_model = m_tankModels->m_data[kFallbackModelIndex];
  else
    tank->m_model = kFallbackModel;

  tank->m_pos = Vec2();
  tank->m_angle = 0.0f;
  tank->m_power = 0.0f;
  tank->m_computerLevel = computerLevel;
  tank->m_team = team;
  tank->m_credits = static_cast<float>(m_settings.m_tanksPerPlayer) * m_settings.m_creditStart;
  tank->m_deadTime = 0.0f;
  tank->m_id = id;
  tank->m_name = name;
  // Network tanks start out waiting; offline tanks start in play.
  tank->m_playState = m_host->IsNetworkGame() ? TankWaiting : TankInPlay;
  const u16 color = TeamColor(team);

  Surface* body = nullptr;
  Surface* turret = nullptr;
  Surface* wreck = nullptr;
  // The body, turret and wreck images are fetched in that order; the first failure deletes the
  // tank and returns null.
  if (!m_host->AcquireImage(TankSpritePath(tank->m_model, "body").CStr(), &body) || !body ||
      !m_host->AcquireImage(TankSpritePath(tank->m_model, "turret").CStr(), &turret) || !turret ||
      !m_host->AcquireImage(TankSpritePath(tank->m_model, "wreck").CStr(), &wreck) || !wreck) {
    delete tank;
    return nullptr;
  }

  tank->Init(body, turret, wreck, color, GetPlayerScale());
  tank->SetRelativeAim(m_settings.m_relativeTurrets != 0);
  // Life starts full at the hitpoints setting, and -1 means no weapon is selected.
  tank->m_maxLife = tank->m_life = static_cast<float>(m_settings.m_hitpoints);
  tank->m_selected = -1;

  // Only the hue of the team color is kept, taken from its RGB565 form via HSL. Body and turret
  // are recolored at a fixed saturation of 0.5; the wreck keeps its colors.
  if (m_settings.m_colorizeTeam) {
    float hue = 0.0f, saturation = 0.0f, light = 0.0f;
    RgbToHsl(Expand5To8[Red565(color)], Expand6To8[Green565(color)], Expand5To8[Blue565(color)], &hue, &saturation,
             &light);
    RecolorSurface(&tank->m_body, hue, 0.5f);
    RecolorSurface(&tank->m_turret, hue, 0.5f);
  }

  // If the list cannot grow, the new tank is deleted and null is returned.
  if (!m_tanks.Add(tank)) {
    delete tank;
    return nullptr;
  }
  return tank;
}

bool Battle::IsIdUsed(i32 id) const { return FindPlayerById(id) != nullptr; }

// Finds the lowest team number not in use, restarting the scan on every clash. With teams 1 and 2
// in use, it tries 1, then 2, and returns 3.
i32 Battle::FindFreeTeam() const {
  i32 team = 1;
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    if (m_tanks.m_data[i]->m_team == team) {
      ++team;
      i = -1;  // the new candidate is checked against every tank again
    }
  }
  return team;
}

WeaponDef* Battle::FindWeaponById(u16 id) const {
  return m_weaponCatalogue ? m_weaponCatalogue->FindWeaponById(id) : nullptr;
}

Tank* Battle::FindPlayerById(i32 id) const {
  for (i32 i = 0; i < m_tanks.m_count; ++i)
    if (m_tanks.m_data[i]->m_id == id) return m_tanks.m_data[i];
  return nullptr;
}

// The pick is drawn even when the wargame name wins, so later random draws do not depend on the
// detail level.
const char* Battle::ComputerName() {
  // Drawn under every detail level, so the battle that follows draws the
  // same numbers whatever the preset.
  const i32 pick = ModDraw(m_random, kComputerNameCount);
  return m_settings.m_detail == DetailWargame ? kWargameComputerName : ComputerPlayerName(pick);
}

void Battle::AssignRandomName(String& name) { name = DefaultPlayerName(ModDraw(m_random, kDefaultPlayerNameCount)); }

// Stepping i back makes the tank that slides into slot i get checked too.
void Battle::RemoveSentries() {
  for (i32 i = 0; i < m_tanks.m_count; ++i)
    if (m_tanks.m_data[i]->IsSentry()) RemoveTank(i--);
}

// The current index is shifted down when an earlier tank goes, so it still names the same tank. If
// the current tank itself goes, the index lands on the tank that followed it.
void Battle::RemoveTank(i32 index) {
  if (index < 0 || index >= m_tanks.m_count) return;
  Tank* tank = m_tanks.m_data[index];
  ForgetTank(tank);
  m_tanks.RemoveAt(index, 1);
  if (index < m_currentTank) --m_currentTank;
  delete tank;
}

// Removing from the end avoids shifting, and each tank still passes through ForgetTank.
void Battle::DeleteAllTanks() {
  while (m_tanks.m_count > 0) RemoveTank(m_tanks.m_count - 1);
  m_currentTank = 0;
}

// The host is told first, while the tank is still whole. Then the tank's shots are deleted, its
// hazards lose their owner, last-attacker links to it are cleared and the battle's own pointers to
// it are nulled. The used weapon is cleared together with the used tank.
void Battle::ForgetTank(Tank* tank) {
  m_host->OnTankRemoved(tank);
  // Its shots go with it: every rule of a shot (damage, credit, clusters,
  // rays along the barrel) needs the tank that fired it.
  for (i32 i = 0; i < m_shots.m_count; ++i) {
    Projectile* shot = m_shots.m_data[i];
    if (shot->m_owner != tank) continue;
    m_shots.RemoveAt(i--, 1);
    delete shot;
  }
  for (i32 i = 0; i < m_landscape.m_hazards.m_count; ++i)
    if (m_landscape.m_hazards.m_data[i].owner == tank) m_landscape.m_hazards.m_data[i].owner = nullptr;
  for (i32 i = 0; i < m_tanks.m_count; ++i)
    if (m_tanks.m_data[i]->m_lastAttacker == tank) m_tanks.m_data[i]->m_lastAttacker = nullptr;
  if (m_localTank == tank) m_localTank = nullptr;
  if (m_volleyTank == tank) m_volleyTank = nullptr;
  if (m_usedTank == tank) {
    m_usedTank = nullptr;
    m_usedWeapon = nullptr;
  }
  if (m_winner == tank) m_winner = nullptr;
}

// Deletes every shot and sets the count to zero; the list's storage is kept.
void Battle::ClearShots() {
  for (i32 i = 0; i < m_shots.m_count; ++i) delete m_shots.m_data[i];
  m_shots.m_count = 0;
}

void Battle::ApplyPlayerSize() {
  const float scale = GetPlayerScale();
  for (i32 i = 0; i < m_tanks.m_count; ++i) m_tanks.m_data[i]->SetScale(scale);
  UpdatePlayerScale();
}

void Battle::SetRelativeAim(bool relative) {
  for (i32 i = 0; i < m_tanks.m_count; ++i) m_tanks.m_data[i]->SetRelativeAim(relative);
}
