#pragma once

namespace game {

// `GameValues.pause` has more than one owner: the player's pause panel, the start delay and the
// countdowns, and the end of a match. Each lets go of its own hold only, so a pause the player
// asked for lasts until the player resumes, whatever finishes underneath it.
class MatchPause {
public:
    // Holds the match still from its making until it is released or destroyed: a routine that
    // is stopped half-way lets go of the match too.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        void Release();

    private:
        bool held_ = true;
    };

    // Play goes on unless a hold or the player still keeps the match still.
    static void LetGo();
    // The pause panel opens and closes.
    static void PauseByPlayer();
    static void ResumeByPlayer();
    static bool IsPausedByPlayer();
    // A new match screen starts with its pause panel closed.
    static void ForgetPlayerPause();
};

}  // namespace game
