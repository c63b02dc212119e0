// The game's side of the network play the command line asks for: the
// network start once the main menu is up (barrowgun --host / --join) and a
// client whose own tank the computer plays (--autoplay). What was asked is
// kept in SessionLinks; the session itself is its m_network
// (net/network_session.h).
#pragma once

struct GameParts;

// The network start asked for, once (it is forgotten first): a host with
// the command line's set-up, or a connection to the host and the Loading
// state. Nothing without a session.
void RunNetworkStart(const GameParts& parts);
// A frame of the battle on an autoplaying client: a second into each of its
// own turns it aims as a computer player would and asks its host to fire.
void AutoPlayTurn(const GameParts& parts);
