// MasterServerClient: the game's side of the master server. A host
// announces its game (Update), refreshes it and takes it down (Remove); a
// client lists the games (List), keeps itself known (UpdateClient) and
// leaves (Logout). Each request is one blocking HTTP GET with bounded waits
// (platform/http_get.h); replies are read by net/master_reply.h.
//
// The base address is SessionLinks::m_masterUrl, or BARROWGUN_MASTER_URL
// when that is set and not empty. The master's Message text is shown in the
// message log as text, never as a format.
#pragma once

#include <string>

#include "engine/base/string.h"
#include "game/master_link.h"
#include "net/master_server_link.h"
#include "platform/http_get.h"
#include "platform/types.h"

class Battle;
class GameServices;
class NetworkSession;
struct GameContent;
struct GameParts;
struct GameSettings;
struct SessionLinks;

class MasterServerClient final : public MasterServerLink, public MasterLink {
 public:
  static constexpr const char* kUrlVariable = "BARROWGUN_MASTER_URL";

  // `session` owns the ENet host that Update, Remove and Logout need (null:
  // they fail at once).
  MasterServerClient(const GameParts& parts, const NetworkSession* session);

  // ---- MasterLink ----
  void ListServers() override;
  void UpdateClient() override;
  // ---- MasterServerLink ----
  HRESULT UpdateServer() override;
  HRESULT RemoveServer() override;
  HRESULT Logout() override;

  // The address the requests go to.
  String BaseUrl() const;
  // The request URLs, as sent.
  String ListUrl() const;
  String UpdateUrl() const;
  String UpdateClientUrl() const;
  String RemoveUrl() const;
  String LogoutUrl() const;

  // Time-outs and the reply cap of every request (tests shorten them).
  plat::HttpGetOptions m_httpOptions;
  // The outcome of the last request.
  plat::HttpGetResult m_lastResult = plat::HttpGetResult::Ok;

 private:
  // The reply, or false (logged) when there is none.
  bool Fetch(const String& url, std::string& reply);
  bool HasEnetHost() const;
  const char* PlayerName() const;
  // The text of a reply's Message into the message log.
  void ShowMessage(const String& message);

  GameServices& m_game;
  GameSettings& m_settings;  // the game announced; a host without a name gets one
  SessionLinks& m_links;
  const GameContent& m_content;  // the player's name
  const Battle& m_battle;        // the players in the game
  const NetworkSession* m_session;
};
