#pragma once

namespace game {

// What the bots and the monkey do to a save so that the cup screens have something to show; the
// store must be open.
namespace CupSave {

// Level 20 reached and every cup up to this one unlocked. A save that is further keeps its
// progress.
void OpenUpTo(int cup);

// A run of the cup past its group stage: when the save holds no run of it, one with the first
// team, then its group matches entered as won 2 : 0 through the rules. False when no run could
// be made.
bool PlayGroupStage(int cup);

}  // namespace CupSave
}  // namespace game
