#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/art/PcmBuffer.h"

namespace game {

// A tiny speech synthesiser: a buzzing source shaped by three moving formant resonances,
// plus filtered noise for consonants. Enough for an announcer's "three, two, one, go!".
class FormantVoice {
public:
    // One key point of the voice; values are interpolated linearly between key points.
    struct Key {
        float time;
        float f1, f2, f3;  // formant frequencies, Hz
        float voiced;      // level of the buzz
        float noise;       // level of the hiss
        float noiseHz;     // centre of the hiss
        float pitch;       // Hz
    };

    static PcmBuffer Speak(const std::vector<Key>& keys, float vibratoDepth = 0.01f,
                           uint32_t seed = 1);
    // The words the game says: "three", "two", "one", "go", "power up"; scale raises the pitch.
    static std::vector<Key> Word(const std::string& word, float pitchScale = 1.0f);
};

}  // namespace game
