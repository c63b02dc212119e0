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
  // Where the host's first announcement stands.
  enum class Announcement {
    None,      // none asked for, or its outcome was taken, or it was withdrawn
    Waiting,   // on its way to the master
    Accepted,  // the master answered "Ok"
    Refused,   // any other answer, or none
  };
  // The host announces its game beside the frame; hosting begins once the
  // master has it (TakeAnnouncement). 0x80004005 at once without an ENet host.
  virtual HRESULT AnnounceServer() = 0;
  // The first announcement's outcome: Accepted or Refused is told once,
  // then None.
  virtual Announcement TakeAnnouncement() = 0;
  // The host gives the first announcement up: one not sent yet is dropped;
  // one already on its way is followed by a Remove (the master may have it).
  virtual void WithdrawAnnouncement() = 0;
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
