// MasterServerLink: the master-server requests the network session makes.
// The master-server client implements it; the program's entry point hands
// one to the session (NetworkSession::m_master). Without one, a hosted game
// is not announced anywhere and the announcement counts as done: players
// reach it by address (barrowgun --join ADDRESS:PORT).
#pragma once

#include "platform/types.h"

class MasterServerLink {
 public:
  virtual ~MasterServerLink() = default;
  // The host announces or refreshes its game: 0 on the master's "Ok", else
  // 0x80004005 (then hosting does not start).
  virtual HRESULT UpdateServer() = 0;
  // The host closes its game (0 or 0x80004005; the caller goes on either way).
  virtual HRESULT RemoveServer() = 0;
  // A client leaves (0 or 0x80004005; the caller goes on either way).
  virtual HRESULT Logout() = 0;
  // A client's keep-alive.
  virtual void UpdateClient() = 0;
};
