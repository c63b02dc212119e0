// A network session that does nothing, for tests that stand in for one:
// derive and override what the test looks at.
#pragma once

#include <string>
#include <vector>

#include "game/network_link.h"

class NetworkLinkStub : public NetworkLink {
 public:
  bool HostGame() override { return false; }
  HRESULT ConnectToServer(const char*, i32, const char*) override { return E_FAIL; }
  void Disconnect() override {}
  void Service() override {}
  bool KeepAlive() override { return false; }
  void OnEnterState(i32) override {}
  void SendJoin(const char*, const char*) override {}
  bool StartBattle() override { return false; }
  void ReturnToLobby() override {}
  HRESULT UpdateServer() override { return S_OK; }
  void SendLocalChat(const char*, i32) override {}
  void SendBattleEvents() override {}
  void BroadcastMessage(const char*) override {}
  void OnTankRemoved(Tank*) override {}
};

// A session that keeps the lines this device sends.
class SentChatStub : public NetworkLinkStub {
 public:
  void SendLocalChat(const char* text, i32) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};
