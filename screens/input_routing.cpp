// The server browser's selection, which still lives on the game object. The
// routing that reaches the screens is the game's (game/input_routing.cpp).
#include <algorithm>

#include "game/game_application.h"

// The browser's selection moves by `rows`, held to the rows there are; the
// page follows it.
void GameApplication::MoveBrowserSelection(i32 rows) {
  PagedTable& table = m_serverTable;
  if (table.rowCount <= 0) return;
  table.selectedRow = std::clamp(table.selectedRow + rows, 0, table.rowCount - 1);
  if (table.rowsPerPage > 0) table.page = table.selectedRow / table.rowsPerPage;
}
