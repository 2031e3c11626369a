#pragma once

#include "game/art/PcmBuffer.h"

namespace game {

// The recipes of the game's sound effects, each rendered into a fresh buffer (not yet
// normalised or faded; the library finishes them all the same way).
class SoundEffects {
public:
    static PcmBuffer PuckCollision();
    // Puck hit variation n (0..28): one of four voices (clack, ping, zap, thud) with its own
    // pitch, body, click and ring.
    static PcmBuffer PuckHit(int n);
    static PcmBuffer Goal();
    static PcmBuffer LostGame();
    static PcmBuffer WonGame();
    static PcmBuffer ButtonClick();
    // Exactly three seconds: beeps at 0, 1 and 2 s, then a rising chord into "GO!".
    static PcmBuffer GameStart();
    static PcmBuffer CountdownFemale();
    static PcmBuffer PositiveEffect();
    static PcmBuffer Freeze();
    static PcmBuffer Small();
    static PcmBuffer Thunder();
    static PcmBuffer Bomb();
    static PcmBuffer FireShoot();
    static PcmBuffer FireHit();
    static PcmBuffer PowerUpEffect();
    static PcmBuffer PowerUpVoice();
    static PcmBuffer ObstacleHit();
};

}  // namespace game
