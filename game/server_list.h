// The servers the master server lists and the browser's table over them.
#pragma once

#include "engine/base/string.h"
#include "platform/types.h"

// One announced game, as one line of the master's List reply gives it.
struct ServerListEntry {
  String name;         // field 0
  String hostAddress;  // field 6: a name or dotted address, resolved on joining
  i32 field1 = 0;      // kept, not used
  i32 maxPlayers = 0;  // field 2
  i32 curPlayers = 0;  // field 3
  i32 field4 = 0;      // kept, not used
  i32 field5 = 0;      // kept, not used
  i32 port = 0;        // field 7: 1-65535 (other lines are skipped)
  i32 state = 0;       // field 8: the host's GameState
};

// The server browser's table: where it was drawn and which row is chosen.
struct PagedTable {
  i32 hitRow = -1;    // the row under the last tap, -1 none
  i32 selectedRow = 0;
  i32 page = 0;
  i32 topY = 0;
  i32 rowHeight = 0;
  i32 rowsPerPage = 0;
  i32 rowCount = 0;
};
