// The battle's one door for what players do: every command from keys, the
// panel, direct aim, the computer player or a client of this host comes
// through Apply, which decides whether it may act and holds the limits.
//
// Who may act:
// - this device's player only on a human tank, and in a network game only
//   on its own tank (the host's player has one tank like everyone else);
// - a client of this host only on the tanks its session found it plays;
// - the computer player only on the current tank, when the computer plays it.
// When: aiming, choosing a weapon and firing only in the tank's own turn and
// in the aiming phase (aiming and choosing also while its move band is
// open); one firing per turn, so after it only moving is left; driving while
// the band is open, never further than it; trading at any time.
#include <algorithm>
#include <cmath>

#include "battle/battle.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"

namespace {

// A move band this narrow is closed: the tank would hardly move.
constexpr float kMinMoveRange = 4.0f;
constexpr u16 kJetKeyMask = 7;
// The request a client sends its host to drive its tank.
constexpr i32 kServerMove = 104;

bool IsFinite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The values a command carries are finite, whatever its type uses.
bool ValuesFinite(const BattleCommand& c) {
  return std::isfinite(c.angle) && std::isfinite(c.power) && std::isfinite(c.value) &&
         (!c.hasPosition || (IsFinite(c.position) && IsFinite(c.velocity)));
}

bool TurnBound(u8 type) { return type <= CommandMove || type == CommandJet; }

// The first inventory entry holding the weapon, or -1.
i32 OwnedEntry(const Tank& tank, u16 weaponId) {
  for (i32 i = 0; i < tank.m_inventory.m_count; ++i)
    if (tank.m_inventory.m_data[i] && tank.m_inventory.m_data[i]->id == weaponId) return i;
  return -1;
}

}  // namespace

float WrapAimAngle(float angle) {
  if (!std::isfinite(angle)) return 0.0f;
  float a = std::fmod(angle, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a >= 360.0f ? 0.0f : a;
}

float ClampAimPower(float power) { return std::isfinite(power) ? std::clamp(power, 0.0f, kMaxTankPower) : 0.0f; }

bool Battle::SourceMayCommand(const CommandSource& source, const Tank& tank) const {
  switch (source.kind) {
    case SourceLocal:
      // Offline every person's tank is this device's; in a network game its own only.
      return m_host->IsNetworkGame() ? &tank == ControlledTank() : tank.m_computerLevel == 0;
    case SourcePeer:
      if (!source.tankIds) return false;
      for (i32 i = 0; i < source.tankIdCount; ++i)
        if (source.tankIds[i] == tank.m_id) return true;
      return false;
    case SourceComputer:
      return tank.m_computerLevel != 0 && &tank == CurrentTank();
    default:
      return false;
  }
}

const Tank* Battle::ControlledTank() const {
  const Tank* tank = m_host->IsNetworkGame() ? m_localTank : CurrentTank();
  return tank && tank->m_computerLevel == 0 ? tank : nullptr;
}

bool Battle::IsControlledTurn() const {
  const Tank* tank = ControlledTank();
  return tank && tank == CurrentTank();
}

CommandResult Battle::MayCommand(const BattleCommand& command, const Tank& tank, const CommandSource& source) const {
  if (command.type >= CommandTypeCount || !ValuesFinite(command)) return CommandInvalid;
  if (command.tankId != tank.m_id || !SourceMayCommand(source, tank)) return CommandInvalid;
  const MatchState& match = m_settings.m_matchState;
  if (TurnBound(command.type)) {
    if (&tank != CurrentTank() || match.endGameEvent != 0 || tank.m_playState != TankInPlay) return CommandRefused;
  }
  const bool aiming = match.m_turnPhase == TurnAiming;
  const bool bandOpen = match.m_moveRange > 0.0f;
  switch (command.type) {
    case CommandAim:
    case CommandSetAngle:
    case CommandSetPower:
    case CommandNudgeAngle:
    case CommandNudgePower:
    case CommandRestoreAim:
      return aiming || bandOpen ? CommandApplied : CommandRefused;
    case CommandSelect:
      if (command.entry < 0 || command.entry >= tank.m_inventory.m_count) return CommandInvalid;
      return aiming || bandOpen ? CommandApplied : CommandRefused;
    case CommandFire:
      // One firing per turn: once the turn's weapon or turn-ending item is
      // used, nothing more is fired until the next turn.
      if (!aiming) return CommandRefused;
      return command.weaponId == 0 || OwnedEntry(tank, command.weaponId) >= 0 ? CommandApplied : CommandInvalid;
    case CommandMove:
      return bandOpen ? CommandApplied : CommandRefused;
    case CommandJet:
      return tank.m_jetTime > 0.0f ? CommandApplied : CommandRefused;
    case CommandBuy:
    case CommandSell:
      return FindWeaponById(command.weaponId) ? CommandApplied : CommandInvalid;
    case CommandAutoBuy:
      return CommandApplied;
    default:
      return CommandInvalid;
  }
}

void Battle::SelectEntry(Tank& tank, i32 entry) {
  tank.m_selected = entry;
  // Team mates hold the same inventory: the choice is theirs too, so a team
  // mate's later share of its own state cannot bring an old choice back.
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    Tank* mate = m_tanks.m_data[i];
    if (mate != &tank && mate->m_team == tank.m_team && entry < mate->m_inventory.m_count) mate->m_selected = entry;
  }
}

CommandResult Battle::Apply(BattleCommand command, const CommandSource& source) {
  if (m_commandTap) m_commandTap->OnCommand(command, source);
  Tank* tank = FindPlayerById(command.tankId);
  if (!tank) return CommandInvalid;
  const CommandResult may = MayCommand(command, *tank, source);
  if (may != CommandApplied) return may;

  MatchState& match = m_settings.m_matchState;
  const bool client = m_host->IsNetworkClient();
  const bool forward = client && source.kind == SourceLocal;

  switch (command.type) {
    case CommandAim:
    case CommandSetAngle:
    case CommandSetPower:
    case CommandNudgeAngle:
    case CommandNudgePower:
    case CommandRestoreAim:
      if (command.type == CommandAim || command.type == CommandSetAngle) tank->m_angle = WrapAimAngle(command.angle);
      if (command.type == CommandAim || command.type == CommandSetPower) tank->m_power = ClampAimPower(command.power);
      if (command.type == CommandNudgeAngle) tank->m_angle = WrapAimAngle(tank->m_angle + command.value);
      if (command.type == CommandNudgePower) tank->m_power = ClampAimPower(tank->m_power + command.value);
      if (command.type == CommandRestoreAim) {
        tank->m_angle = WrapAimAngle(tank->m_lastAngle);
        tank->m_power = ClampAimPower(tank->m_lastPower);
      }
      return CommandApplied;

    case CommandSelect:
      SelectEntry(*tank, command.entry);
      return CommandApplied;

    case CommandFire: {
      if (command.weaponId != 0) SelectEntry(*tank, OwnedEntry(*tank, command.weaponId));
      if (command.withAim) {
        // A client's fire request carries the aim it was given with.
        tank->m_angle = WrapAimAngle(command.angle);
        tank->m_power = ClampAimPower(command.power);
      }
      bool refused = false;
      FireWeapon(tank, nullptr, false, &refused);
      if (refused) return CommandRefused;
      return forward ? CommandForwarded : CommandApplied;
    }

    case CommandMove: {
      const float range = match.m_moveRange;
      const float distance = std::clamp(command.value, -range, range);
      if (forward) {
        const i32 width = std::max(1, m_landscape.Width());
        PostRequest(tank, kServerMove, 0, distance / static_cast<float>(width));
        return CommandForwarded;
      }
      MoveTank(tank, distance);
      if (command.keepBand) {
        const float rest = range - std::fabs(distance);
        match.m_moveRange = rest < kMinMoveRange ? 0.0f : rest;
      }
      return CommandApplied;
    }

    case CommandJet:
      m_jetKeys = command.keys & kJetKeyMask;
      if (command.hasPosition) {
        // A peer's record is held to the world like any motion: over the
        // land between its side edges, its velocity within the same bounds.
        tank->m_pos = command.position;
        tank->m_vel = command.velocity;
        tank->KeepInWorld(m_landscape);
      }
      return CommandApplied;

    case CommandBuy:
    case CommandSell: {
      WeaponDef* weapon = FindWeaponById(command.weaponId);
      const bool buy = command.type == CommandBuy;
      // This device's player hears whether the depot took it.
      const bool aloud = source.kind == SourceLocal;
      if (!(buy ? BuyWeapon(tank, weapon, aloud) : SellWeapon(tank, weapon, aloud))) return CommandRefused;
      if (forward) {
        PostRequest(tank, buy ? kServerBuy : kServerSell, weapon->id, 0.0f);
        return CommandForwarded;
      }
      return CommandApplied;
    }

    case CommandAutoBuy:
      AutoBuy(tank);
      return forward ? CommandForwarded : CommandApplied;

    default:
      return CommandInvalid;
  }
}
