// Chat, the settings console and the host's admin commands. Chat lines go
// through the host, which puts the sender's name in front and relays them to
// everyone. Only what the player types on this device can be a command:
// a line from a peer is relayed as chat whatever it says, and commands also
// require the sender to be this device's own player.
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "battle/battle.h"
#include "battle/game_settings.h"
#include "battle/tank.h"
#include "engine/base/count_noun.h"
#include "engine/base/debug_log.h"
#include "engine/base/log_file.h"
#include "game/game_content.h"
#include "game/game_services.h"
#include "game/session_links.h"
#include "net/network_session.h"

namespace {

// "word value": the value when the text starts with the word and a blank.
const char* ValueOf(const char* text, const char* word) {
  // "port 80" gives "80"; a bare "port" gives null, since the byte after the word is then the
  // terminator, and so does "portal 1".
  const size_t n = std::strlen(word);
  return std::strncmp(text, word, n) == 0 && text[n] == ' ' ? text + n + 1 : nullptr;
}

// One '*' per character of the text, at most 15.
void Mask(const String& text, char (&out)[NetworkSession::kPasswordMax + 1]) {
  // A 20-character password shows as 15 stars; an empty one as an empty string.
  const u32 n = text.Length() < NetworkSession::kPasswordMax ? text.Length() : NetworkSession::kPasswordMax;
  std::memset(out, '*', n);
  out[n] = '\0';
}

// "%f" accepts "nan" and "inf", which ReadFloatIn then refuses through isfinite.
bool ReadFloat(const char* text, float& value) { return std::sscanf(text, "%f", &value) == 1; }

// A whole number at the start of the text (blanks before it skipped, as
// "%d" reads), wide enough that no typed number overflows it.
bool ReadWhole(const char* text, long long& value) {
  while (*text == ' ' || *text == '\t') ++text;
  // errno is cleared so that only this call's range error counts: a number past long long fails,
  // as does text with no digits.
  errno = 0;
  char* end = nullptr;
  value = std::strtoll(text, &end, 10);
  return end != text && errno == 0;
}

// A command's value: nothing happens when it does not parse; one outside
// [low, high] (NaN and the infinities among them) is refused with a line
// saying the range. True when the value may be used.
bool ReadFloatIn(GameServices& game, const char* text, const char* word, float low, float high, float& value) {
  if (!ReadFloat(text, value)) return false;
  if (std::isfinite(value) && value >= low && value <= high) return true;
  game.AddMessage("%s must be from %.0f to %.0f", word, static_cast<double>(low), static_cast<double>(high));
  return false;
}
// The range is checked on the wide value before narrowing, so "port 99999999999" is refused with
// the range message rather than wrapping into range.
bool ReadIntIn(GameServices& game, const char* text, const char* word, i32 low, i32 high, i32& value) {
  long long v = 0;
  if (!ReadWhole(text, v)) return false;
  if (v >= low && v <= high) {
    value = static_cast<i32>(v);
    return true;
  }
  game.AddMessage("%s must be from %d to %d", word, static_cast<int>(low), static_cast<int>(high));
  return false;
}

}  // namespace

void NetworkSession::SendLocalChat(const char* text, i32 senderId) { SendChat(text, senderId, nullptr, true); }

// Only a line with no peer can be local: it tries console commands, then, on the host, admin
// commands. Otherwise the host names the sender and logs the line. A line with a peer is only cut,
// sanitized and sent to that peer. Sender 0, the host's own system text, goes without a name.
void NetworkSession::SendChat(const char* text, i32 senderId, ENetPeer* peer, bool fromLocalInput) {
  if (!text) return;
  char line[kChatTextMax + 1];
  CopyWireText(line, sizeof line, text, kChatTextMax);
  SanitizeChat(line);
  if (!peer) {
    if (fromLocalInput && HandleConsoleCommand(line, senderId)) return;
    if (m_links.m_isServer) {
      if (fromLocalInput && HandleAdminCommand(line, senderId)) return;
      if (const Tank* tank = senderId != 0 ? m_battle.FindPlayerById(senderId) : nullptr) {
        String named(tank->m_name);
        named.Append(": ");
        named.Append(line);
        // The prefixed line is cut again to 255, so a full-length line loses its tail: a tank
        // named Red sending 255 characters keeps only the first 250 of them.
        CopyWireText(line, sizeof line, named.CStr(), kChatTextMax);
        m_content.m_chatLog.AddLine(line);
      }
    }
  }
  // On the host a null peer fans out to joined peers; on a client it goes to the server.
  if (m_links.m_isNetworkGame) SendChatPacket(line, senderId, peer);
}

void NetworkSession::ReceiveChat(const char* text) {
  char line[kChatTextMax + 1];
  // Received text is cut and blanked again, whatever the sender did.
  CopyWireText(line, sizeof line, text, kChatTextMax);
  SanitizeChat(line);
  m_content.m_chatLog.AddLine(line);
  // The log keeps what was said, as text.
  m_game.DebugLog("%s\n", line);
}

void NetworkSession::Broadcast(const char* format, ...) {
  if (!m_links.m_isNetworkGame || !m_links.m_isServer || !format) return;
  // A format with no terminator within kMaxDebugFormatLength bytes is refused; vsnprintf then cuts
  // the formatted text to the buffer.
  if (strnlen(format, kMaxDebugFormatLength) >= kMaxDebugFormatLength) return;
  char text[kMaxDebugFormatLength];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // Sent as sender 0 and not as local input, so the text can never run as a command.
  SendChat(text, 0, nullptr, false);
  g_logFile.Write(text);
  g_logFile.Write("\n");
}

bool NetworkSession::HandleConsoleCommand(const char* text, i32 senderId) {
  const Tank* local = m_battle.LocalTank();
  // Only the local tank's own id may command, or sender 0 when this device has no tank. Any other
  // sender gets false and its line is treated as chat.
  if (local ? senderId != local->m_id : senderId != 0) return false;
  MatchState& match = m_settings.m_matchState;
  char masked[kPasswordMax + 1];
  // A host's password guards its game; anywhere else the password is the one
  // to join with, and goes to no other server.
  String& password = m_links.m_isServer ? m_settings.m_password : m_joinPassword;
  if (const char* value = ValueOf(text, "password")) {
    // Stored cut to kPasswordMax characters and echoed only as stars.
    password = String(value, static_cast<u32>(strnlen(value, kPasswordMax)));
    Mask(password, masked);
    m_game.AddMessage("set password to %s", masked);
  } else if (const char* value = ValueOf(text, "servername")) {
    m_settings.m_serverName = String(value, static_cast<u32>(strnlen(value, 15)));
    m_game.AddMessage("set servername to %s", m_settings.m_serverName.CStr());
  } else if (const char* value = ValueOf(text, "port")) {
    i32 port = 0;
    if (ReadIntIn(m_game, value, "port", kMinPort, kMaxPort, port)) {
      m_settings.m_port = port;
      m_game.AddMessage("set port to %d", static_cast<int>(m_settings.m_port));
    }
  } else if (std::strcmp(text, "password") == 0) {
    Mask(password, masked);
    m_game.AddMessage("var password = %s", masked);
  } else if (std::strcmp(text, "servername") == 0) {
    m_game.AddMessage("var servername = %s", m_settings.m_serverName.CStr());
  } else if (std::strcmp(text, "stattime") == 0) {
    // Times are kept in tenths of a second and shown in seconds: 300 shows as 30.
    m_game.AddMessage("var stattime = %.0f", static_cast<double>(match.m_statTime / 10.0f));
  } else if (std::strcmp(text, "startdelay") == 0) {
    m_game.AddMessage("var startdelay = %.0f", static_cast<double>(m_settings.m_startDelay));
  } else if (std::strcmp(text, "shottime") == 0) {
    m_game.AddMessage("var shottime = %.0f", static_cast<double>(match.m_shotTime / 10.0f));
  } else if (std::strcmp(text, "turns") == 0) {
    m_game.AddMessage("var turns = %d", static_cast<int>(m_settings.m_maxMissedTurns));
  } else if (std::strcmp(text, "port") == 0) {
    m_game.AddMessage("var port = %d", static_cast<int>(m_settings.m_port));
  } else if (std::strcmp(text, "netrate") == 0) {
    m_game.AddMessage("var netrate = %.0f", static_cast<double>(m_settings.m_netRate));
  } else if (std::strcmp(text, "help") == 0 || std::strcmp(text, "?") == 0) {
    m_game.AddMessage("%s", "Commands: kick, stattime, shottime, turns, port, password, servername, netrate");
  } else {
    return false;
  }
  return true;
}

// Reached only on the host, after console commands, with the same sender rule. A value that does
// not parse is still a handled command: nothing changes and true is returned.
bool NetworkSession::HandleAdminCommand(const char* text, i32 senderId) {
  const Tank* local = m_battle.LocalTank();
  if (local ? senderId != local->m_id : senderId != 0) return false;
  MatchState& match = m_settings.m_matchState;
  float value = 0.0f;
  i32 number = 0;
  if (std::strcmp(text, "restart") == 0) {
    // Moves the match to its last battle, ends every life, then resends every tank and the match
    // state to all peers so clients see the same result.
    match.m_currentBattle = match.m_numBattles;
    m_battle.EndEveryLife();
    for (i32 i = 0; i < m_battle.Tanks().m_count; ++i) SendPlayer(m_battle.Tanks().m_data[i], PacketUpdatePlayer, false, nullptr);
    SendMatchState(nullptr);
    m_game.AddMessage("%s", "admin restarting game");
  } else if (const char* name = ValueOf(text, "kick")) {
    KickPlayer(name);
  } else if (const char* v = ValueOf(text, "netrate")) {
    if (ReadFloatIn(m_game, v, "netrate", 0.0f, kMaxNetRate, value)) {
      m_settings.m_netRate = value;
      Broadcast("admin set netrate to %.0f fps", static_cast<double>(value));
    }
  } else if (const char* v = ValueOf(text, "stattime")) {
    if (ReadFloatIn(m_game, v, "stattime", 0.0f, kMaxTurnTimeTenths / 10.0f, value)) {
      // Typed in seconds and stored in tenths: "stattime 12.5" stores 125.
      match.m_statTime = value * 10.0f;
      Broadcast("admin set stat time to %.0f", static_cast<double>(value));
    }
  } else if (const char* v = ValueOf(text, "startdelay")) {
    if (ReadFloatIn(m_game, v, "startdelay", 0.0f, kMaxStartDelay, value)) {
      m_settings.m_startDelay = value;
      Broadcast("admin set start delay to %.0f", static_cast<double>(value));
    }
  } else if (const char* v = ValueOf(text, "shottime")) {
    if (ReadFloatIn(m_game, v, "shottime", 0.0f, kMaxTurnTimeTenths / 10.0f, value)) {
      match.m_shotTime = value * 10.0f;
      Broadcast("admin set shot time to %.0f", static_cast<double>(value));
    }
  } else if (const char* v = ValueOf(text, "turns")) {
    if (ReadIntIn(m_game, v, "turns", 0, kMaxMissedTurnsLimit, number)) {
      m_settings.m_maxMissedTurns = number;
      Broadcast("admin set turns to %d", static_cast<int>(number));
    }
  } else {
    return false;
  }
  return true;
}

// Every tank but the local one whose name matches is put out, so two tanks with the same name are
// both kicked. Each change is resent and announced.
void NetworkSession::KickPlayer(const char* name) {
  for (i32 i = 0; i < m_battle.Tanks().m_count; ++i) {
    Tank* tank = m_battle.Tanks().m_data[i];
    if (tank == m_battle.LocalTank() || !tank->m_name.Equals(name)) continue;
    // The connection stays; the tank is dropped at the next battle start.
    m_battle.PutTankOut(tank, false);
    SendPlayer(tank, PacketUpdatePlayer, false, nullptr);
    Broadcast("admin kicked %s", tank->m_name.CStr());
  }
}

void NetworkSession::DropOutTanks() {
  for (i32 i = 0; i < m_battle.Tanks().m_count; ++i) {
    Tank* tank = m_battle.Tanks().m_data[i];
    if (tank->m_playState != TankOut) continue;
    SendPlayer(tank, PacketDeletePlayer, false, nullptr);
    // Stepping i back keeps the tank that shifts into slot i from being skipped.
    m_battle.RemoveTank(i--);
  }
}

// Drops out tanks first, then counts those in play against the minimum. With too few, for example
// 1 against a minimum of 2, it announces "2 players required for a game.", returns everyone to the
// lobby and gives false.
bool NetworkSession::StartBattle() {
  MatchState& match = m_settings.m_matchState;
  DropOutTanks();
  i32 inPlay = 0;
  for (i32 i = 0; i < m_battle.Tanks().m_count; ++i) inPlay += m_battle.Tanks().m_data[i]->m_playState == TankInPlay;
  if (inPlay < m_settings.m_minPlayers) {
    const int required = static_cast<int>(m_settings.m_minPlayers);
    Broadcast("%d %s required for a game.", required, CountNoun(required, "player", "players"));
    SendEmptyPacket(PacketStartPreGame, nullptr);
    m_game.SetState(StateLobby);
    return false;
  }
  // Set before the match state is sent so the countdown travels with it.
  match.m_startCountdown = m_settings.m_startDelay;
  SendLandscape(PacketInitLandscape, nullptr);
  SendMatchState(nullptr);
  // Revived after land and match state go out but before the tank records, so those records carry
  // the revived state.
  m_battle.ReviveTanksInPlay();
  for (i32 i = 0; i < m_battle.Tanks().m_count; ++i) {
    SendPlayer(m_battle.Tanks().m_data[i], PacketUpdatePlayer, false, nullptr);
    SendPlayerWeapons(m_battle.Tanks().m_data[i]);
  }
  SendMatchState(nullptr);
  SendEmptyPacket(PacketStartGame, nullptr);
  SendMatchState(nullptr);
  return true;
}

// Host only: out tanks are deleted on every peer before the lobby packet goes out.
void NetworkSession::ReturnToLobby() {
  if (!m_links.m_isNetworkGame || !m_links.m_isServer) return;
  DropOutTanks();
  m_game.SetState(StateLobby);
  SendEmptyPacket(PacketStartPreGame, nullptr);
}
