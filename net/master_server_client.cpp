/*
 * Talks to the master server over HTTP, one request at a time. Each public action builds a URL and
 * queues it; Service takes the finished fetch on each pass, hands its reply to the reader for that
 * request kind and starts the next queued one. Enqueue keeps at most one waiting entry per request
 * kind beside the one being fetched. An announcement is tracked in m_announcement, going from
 * Waiting to Accepted or Refused, until TakeAnnouncement reads it, and WithdrawAnnouncement can
 * drop or undo it.
 */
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
  // This is the body limit the reply readers are written for, and it is passed to the fetch on
  // every Start.
  m_httpOptions.maxBodyBytes = kMaxMasterReplyBytes;
}

String MasterServerClient::BaseUrl() const {
  // When the environment variable named by kUrlVariable is set and not empty, it takes the place
  // of the configured master URL.
  const char* fromEnvironment = std::getenv(kUrlVariable);
  return String(fromEnvironment && *fromEnvironment ? fromEnvironment : m_links.m_masterUrl.CStr());
}

const char* MasterServerClient::PlayerName() const {
  const GrowArray<String>& names = m_content.m_roster.m_names;
  // The first roster name stands for the player. With an empty roster the name is "", and
  // AddQueryParam then writes nothing after "=".
  return names.m_count > 0 ? names.m_data[0].CStr() : "";
}

bool MasterServerClient::HasEnetHost() const { return m_session && m_session->m_host; }

MasterServerClient::~MasterServerClient() {
  // A quitting program's Remove or Logout still goes out, within a bound;
  // the replies are no longer shown.
  for (u32 waited = 0; !m_queue.empty() && waited < kClosingWaitMs;) {
    StartNext();
    if (!m_fetch.Wait(kClosingSliceMs)) {
      waited += kClosingSliceMs;
      continue;
    }
    plat::HttpGetResult result;
    std::string reply;
    if (m_fetch.Take(result, reply)) m_queue.pop_front();
  }
}

bool MasterServerClient::Received(const String& url, std::string& reply) {
  // Ok with an empty body still counts as no reply, and is logged as "empty reply", the entry at
  // index 0.
  if (m_lastResult == plat::HttpGetResult::Ok && !reply.empty()) return true;
  m_game.DebugLog("master server: %s from %s\n", kNoReplyReasons[static_cast<int>(m_lastResult)], url.CStr());
  reply.clear();
  return false;
}

void MasterServerClient::Enqueue(Request request, const String& url) {
  // The running request (the front, while the fetch is busy) keeps its URL.
  const size_t waiting = m_fetch.Busy() ? 1 : 0;
  for (size_t i = waiting; i < m_queue.size(); ++i)
    if (m_queue[i].request == request) {
      m_queue[i].url = url;
      return;
    }
  m_queue.push_back({request, url});
  StartNext();
}

void MasterServerClient::StartNext() {
  if (m_fetch.Busy() || m_queue.empty()) return;
  m_fetch.Start(m_queue.front().url.CStr(), m_httpOptions);
}

void MasterServerClient::Service() {
  std::string reply;
  if (m_fetch.Take(m_lastResult, reply)) {
    // The entry is copied because pop_front destroys the front element.
    const Queued done = m_queue.front();
    m_queue.pop_front();
    const bool received = Received(done.url, reply);
    // An Announce is finished even when nothing came back, so a waiting announcement becomes
    // Refused. Other requests are dropped silently on failure.
    if (done.request == Request::Announce)
      FinishAnnouncement(received, reply);
    else if (received)
      Finish(done.request, reply);
  }
  // The next request starts in the same pass that the previous one ended.
  StartNext();
}

bool MasterServerClient::Listing() const {
  for (const Queued& q : m_queue)
    if (q.request == Request::List) return true;
  return false;
}

void MasterServerClient::Finish(Request request, const std::string& reply) {
  switch (request) {
    case Request::List: {
      const MasterReply result = ReadMasterReply(reply.c_str());
      // The count of servers is the browser's line; a list that arrives
      // after the player left the browser (joined a game, say) must not
      // speak into that game's chat.
      if (m_game.m_state == StateServerBrowser) ShowMessage(result.message);
      // The list is replaced only on an ok reply; a failed List keeps the entries already shown.
      if (result.ok) ReadServerList(reply.c_str(), m_links.m_serverList);
      break;
    }
    case Request::Update:
      TakeUpdateReply(reply);
      break;
    default:
      // UpdateClient, Remove and Logout: the reply says nothing the game uses.
      break;
  }
}

void MasterServerClient::FinishAnnouncement(bool received, const std::string& reply) {
  // A withdrawn announcement's answer is no longer anyone's.
  if (m_announcement != Announcement::Waiting) return;
  // Accepted needs both a received reply and "Ok" on its second line. Without a reply,
  // TakeUpdateReply is skipped, so no message is shown.
  m_announcement = received && TakeUpdateReply(reply) ? Announcement::Accepted : Announcement::Refused;
}

bool MasterServerClient::TakeUpdateReply(const std::string& reply) {
  const MasterReply result = ReadMasterReply(reply.c_str());
  ShowMessage(result.message);
  return result.ok;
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
  const GrowArray<Tank*>& tanks = m_battle.Tanks();
  // The comparison adds 1 for each tank whose play state is not TankOut.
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
  m_links.m_refreshTimer.Reset();
  m_links.m_keepAliveTimer.Reset();
  Enqueue(Request::List, ListUrl());
}

String MasterServerClient::PrepareUpdate() {
  m_links.m_secondsSinceUpdate = 0.0f;
  // An empty server name becomes the player's name plus "'s Server", and it is kept in the
  // settings for later updates.
  if (m_settings.m_serverName.Length() == 0) {
    m_settings.m_serverName = String(PlayerName());
    m_settings.m_serverName.Append("'s Server");
  }
  return UpdateUrl();
}

HRESULT MasterServerClient::AnnounceServer() {
  if (!HasEnetHost()) return E_FAIL;
  Enqueue(Request::Announce, PrepareUpdate());
  // Waiting is set after queuing; FinishAnnouncement, reached through Service, settles it.
  m_announcement = Announcement::Waiting;
  return S_OK;
}

MasterServerLink::Announcement MasterServerClient::TakeAnnouncement() {
  const Announcement outcome = m_announcement;
  // Waiting is left as it is, so polling again keeps waiting. A settled outcome is returned once
  // and then reset to None.
  if (outcome != Announcement::Waiting) m_announcement = Announcement::None;
  return outcome;
}

void MasterServerClient::WithdrawAnnouncement() {
  const bool waiting = m_announcement == Announcement::Waiting;
  m_announcement = Announcement::None;
  if (!waiting) return;
  for (size_t i = 0; i < m_queue.size(); ++i) {
    if (m_queue[i].request != Request::Announce) continue;
    if (i == 0 && m_fetch.Busy()) {
      // Already sent: the master may have the game by now. The request
      // ends early, and a Remove takes the game down again.
      m_fetch.Cancel();
      Enqueue(Request::Remove, RemoveUrl());
    } else {
      // An announcement not yet sent only needs to leave the queue; the master never saw it, so no
      // Remove follows.
      m_queue.erase(m_queue.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return;
  }
}

void MasterServerClient::RefreshServer() {
  // Updates are queued only while a host exists; otherwise the call does nothing.
  if (!HasEnetHost()) return;
  Enqueue(Request::Update, PrepareUpdate());
}

void MasterServerClient::UpdateClient() {
  m_links.m_keepAliveTimer.Reset();
  Enqueue(Request::UpdateClient, UpdateClientUrl());
}

HRESULT MasterServerClient::RemoveServer() {
  if (!HasEnetHost()) return E_FAIL;
  Enqueue(Request::Remove, RemoveUrl());
  return S_OK;
}

HRESULT MasterServerClient::Logout() {
  if (!HasEnetHost()) return E_FAIL;
  Enqueue(Request::Logout, LogoutUrl());
  return S_OK;
}
