#include "net/master_server_client.h"

#include <cstdlib>

#include "battle/battle.h"
#include "battle/game_settings.h"
#include "battle/tank.h"
#include "game/game_content.h"
#include "game/game_parts.h"
#include "game/game_services.h"
#include "game/session_links.h"
#include "net/master_reply.h"
#include "net/master_request.h"
#include "net/network_session.h"

namespace {

// Why a request brought no reply, by plat::HttpGetResult (Ok: an empty body).
constexpr const char* kNoReplyReasons[] = {"empty reply", "no connection", "timed out", "reply too large",
                                           "error status"};

}  // namespace

MasterServerClient::MasterServerClient(const GameParts& parts, const NetworkSession* session)
    : m_game(parts.game),
      m_settings(parts.settings),
      m_links(parts.links),
      m_content(parts.content),
      m_battle(parts.battle),
      m_session(session) {
  m_httpOptions.maxBodyBytes = kMaxMasterReplyBytes;
}

String MasterServerClient::BaseUrl() const {
  const char* fromEnvironment = std::getenv(kUrlVariable);
  return String(fromEnvironment && *fromEnvironment ? fromEnvironment : m_links.m_masterUrl.CStr());
}

const char* MasterServerClient::PlayerName() const {
  const GrowArray<String>& names = m_content.m_roster.m_names;
  return names.m_count > 0 ? names.m_data[0].CStr() : "";
}

bool MasterServerClient::HasEnetHost() const { return m_session && m_session->m_host; }

bool MasterServerClient::Fetch(const String& url, std::string& reply) {
  m_lastResult = plat::HttpGet(url.CStr(), m_httpOptions, reply);
  if (m_lastResult == plat::HttpGetResult::Ok && !reply.empty()) return true;
  m_game.DebugLog("master server: %s from %s\n", kNoReplyReasons[static_cast<int>(m_lastResult)], url.CStr());
  reply.clear();
  return false;
}

void MasterServerClient::ShowMessage(const String& message) {
  if (message.Length() > 0) m_game.AddMessage("%s", message.CStr());
}

// ---- Requests -------------------------------------------------------------------

String MasterServerClient::ListUrl() const {
  String url = BaseUrl();
  AddQueryParam(url, "Action", "List");
  AddQueryParam(url, "Name", PlayerName());
  AddCommonParams(url);
  return url;
}

String MasterServerClient::UpdateUrl() const {
  i32 playing = 0;
  const GrowArray<Tank*>& tanks = m_battle.m_tanks;
  for (i32 i = 0; i < tanks.m_count; ++i) playing += tanks.m_data[i]->m_playState != TankOut;
  String url = BaseUrl();
  AddQueryParam(url, "Action", "Update");
  AddQueryParam(url, "Name", m_settings.m_serverName.CStr());
  AddCommonParams(url);
  AddQueryParamInt(url, "Port", m_settings.m_port);
  AddQueryParamInt(url, "MinPlayers", m_settings.m_minPlayers);
  AddQueryParamInt(url, "MaxPlayers", m_settings.m_maxPlayers);
  AddQueryParamInt(url, "CurPlayers", playing);
  AddQueryParamInt(url, "CurBattle", m_settings.m_matchState.m_currentBattle);
  AddQueryParamInt(url, "Battles", m_settings.m_matchState.m_numBattles);
  AddQueryParamInt(url, "State", m_game.m_state);
  // Only the length: the master shows whether a game is closed, never the word.
  AddQueryParamInt(url, "Password", static_cast<i32>(m_settings.m_password.Length()));
  return url;
}

String MasterServerClient::UpdateClientUrl() const {
  String url = BaseUrl();
  AddQueryParam(url, "Action", "UpdateClient");
  AddQueryParam(url, "Name", PlayerName());
  AddCommonParams(url);
  return url;
}

String MasterServerClient::RemoveUrl() const {
  String url = BaseUrl();
  AddQueryParam(url, "Action", "Remove");
  AddQueryParamInt(url, "Port", m_settings.m_port);
  return url;
}

String MasterServerClient::LogoutUrl() const {
  String url = BaseUrl();
  AddQueryParam(url, "Action", "Logout");
  return url;
}

void MasterServerClient::ListServers() {
  m_game.ShowStatusBox("Getting list of servers, please wait...", true);
  m_links.m_refreshTimer.Reset();
  m_links.m_keepAliveTimer.Reset();
  std::string reply;
  if (!Fetch(ListUrl(), reply)) return;
  const MasterReply result = ReadMasterReply(reply.c_str());
  ShowMessage(result.message);
  if (!result.ok) return;
  ReadServerList(reply.c_str(), m_links.m_serverList);
}

HRESULT MasterServerClient::UpdateServer() {
  if (!HasEnetHost()) return E_FAIL;
  m_links.m_secondsSinceUpdate = 0.0f;
  if (m_settings.m_serverName.Length() == 0) {
    m_settings.m_serverName = String(PlayerName());
    m_settings.m_serverName.Append("'s Server");
  }
  std::string reply;
  if (!Fetch(UpdateUrl(), reply)) return E_FAIL;
  const MasterReply result = ReadMasterReply(reply.c_str());
  ShowMessage(result.message);
  return result.ok ? S_OK : E_FAIL;
}

void MasterServerClient::UpdateClient() {
  m_game.ShowStatusBox("Syncing server, please wait...", true);
  m_links.m_keepAliveTimer.Reset();
  std::string reply;
  Fetch(UpdateClientUrl(), reply);
}

HRESULT MasterServerClient::RemoveServer() {
  if (!HasEnetHost()) return E_FAIL;
  m_game.ShowStatusBox("Closing server, please wait...", true);
  std::string reply;
  Fetch(RemoveUrl(), reply);
  return S_OK;
}

HRESULT MasterServerClient::Logout() {
  if (!HasEnetHost()) return E_FAIL;
  m_game.ShowStatusBox("Leaving server, please wait...", true);
  std::string reply;
  Fetch(LogoutUrl(), reply);
  return S_OK;
}
