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
  // The host announces its game and waits for the master's answer: 0 on
  // "Ok", else 0x80004005 (then hosting does not start).
  virtual HRESULT UpdateServer() = 0;
  // The host refreshes its announcement beside the frame: the master's
  // answer is shown when it arrives.
  virtual void RefreshServer() = 0;
  // The host closes its game (0, or 0x80004005 without an ENet host; the
  // caller goes on either way). Sent beside the frame.
  virtual HRESULT RemoveServer() = 0;
  // A client leaves (as RemoveServer).
  virtual HRESULT Logout() = 0;
  // A client's keep-alive, beside the frame.
  virtual void UpdateClient() = 0;
};
