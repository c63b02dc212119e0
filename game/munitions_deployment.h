// The draft of the enabled weapons among a new offline battle's teams,
// which the Munitions Deployment screen shows and passes the players' picks
// to; the screen goes on to the battle once the draft is done. The draft and
// its pickers are the content's (GameContent::m_munitionsDraft,
// m_draftPickers); the tanks and their inventories are the battle's.
//
// The draft runs between the set-up of a new offline battle (players
// created, land built, tanks placed, starting weapons handed out) and its
// first turn, so the picks land in the tanks that fight. One tank of each
// team picks (the first in turn order); its team mates get the same
// inventory when the battle goes on. The pool is every enabled weapon
// once, less the "Shell" (every tank has one) and death weapons (a tank
// holds at most one, and a draft cannot refuse a pick). Computer players
// that pick first do so at once.
#pragma once

class Battle;
struct GameContent;

void PrepareMunitionsDraft(GameContent& content, Battle& battle);
// The draft's picks shared with the pickers' team mates, the first tank to
// play current and its weapons listed.
void FinishMunitionsDraft(const GameContent& content, Battle& battle);
// The draft lets go of the tanks (which the next game's loading deletes);
// the picks stay in the inventories.
void ReleaseMunitionsDraft(GameContent& content);
