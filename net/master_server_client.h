// MasterServerClient: the game's side of the master server. A host
// announces its game (Update), refreshes it and takes it down (Remove); a
// client lists the games (List), keeps itself known (UpdateClient) and
// leaves (Logout). Each request is one HTTP GET with bounded waits; every
// one runs beside the frame (platform/http_fetch.h), one at a time in the
// order asked, and its answer is taken in the first frame after it arrives
// (Service). The host's first announcement keeps its outcome for the
// session, which begins hosting on it (TakeAnnouncement). Replies are read
// by net/master_reply.h.
//
// The base address is SessionLinks::m_masterUrl, or BARROWGUN_MASTER_URL
// when that is set and not empty. The master's Message text is shown in the
// message log as text, never as a format.
#pragma once

#include <deque>
#include <string>

#include "engine/base/string.h"
#include "game/master_link.h"
#include "net/master_server_link.h"
#include "platform/http_fetch.h"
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

  // Requests still waiting when the client goes (the Remove or Logout of a
  // program that quits) get this long to reach the master.
  static constexpr u32 kClosingWaitMs = 2000;
  static constexpr u32 kClosingSliceMs = 10;
  ~MasterServerClient() override;
  MasterServerClient(const MasterServerClient&) = delete;
  MasterServerClient& operator=(const MasterServerClient&) = delete;

  // ---- MasterLink ----
  void ListServers() override;
  bool Listing() const override;
  void UpdateClient() override;
  void Service() override;
  // ---- MasterServerLink ----
  HRESULT AnnounceServer() override;
  Announcement TakeAnnouncement() override;
  void WithdrawAnnouncement() override;
  void RefreshServer() override;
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
  // The outcome of the last request that ended.
  plat::HttpGetResult m_lastResult = plat::HttpGetResult::Ok;
  // Requests asked for and not answered yet, the one running first.
  size_t Pending() const { return m_queue.size(); }

 private:
  // Announce: the host's first Update, whose outcome hosting waits for.
  enum class Request { List, Announce, Update, UpdateClient, Remove, Logout };
  struct Queued {
    Request request;
    String url;
  };
  // Queues a request; one of the same kind still waiting takes the newer
  // URL instead, so the queue never holds more than one of each kind
  // besides the one running.
  void Enqueue(Request request, const String& url);
  // Starts the first request waiting, when none runs.
  void StartNext();
  // What a request's reply means, in the frame it arrives.
  void Finish(Request request, const std::string& reply);
  // The first announcement ended: with a reply (its Message shown) or none.
  void FinishAnnouncement(bool received, const std::string& reply);
  // Whether a request brought a reply (logged when not).
  bool Received(const String& url, std::string& reply);
  // An Update's reply: its Message shown; true on "Ok".
  bool TakeUpdateReply(const std::string& reply);
  // What Update does first: the announcement's bookkeeping, its URL.
  String PrepareUpdate();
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
  std::deque<Queued> m_queue;  // the front runs while m_fetch is busy
  Announcement m_announcement = Announcement::None;
  plat::HttpFetch m_fetch;
};
