// Network play for this game: the session and the master-server client,
// made by the network layer (net/network_services.cpp), which the program
// links beside the game. The program's entry point asks for them here
// because the game's folder never includes the network's. While the object
// lives, the game's m_network and m_master point into it; its end sets them
// back to null.
#pragma once

#include <memory>

struct GameParts;

class NetworkServices {
 public:
  virtual ~NetworkServices() = default;
};
std::unique_ptr<NetworkServices> MakeNetworkServices(const GameParts& parts);
