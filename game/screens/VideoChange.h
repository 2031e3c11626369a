#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace game {

// The shop's power-up preview: no video file, a small table drawn by the game on which a puck
// runs through the power-up's sign and then shows what the power-up does, in a loop.
class VideoChange : public engine::Component {
public:
    // One preview per power-up that is not owned from the start: the kind it plays.
    struct Clip {
        int powerUp = 0;
    };

    Clip minify{5}, shake{6}, score2X{7}, minus{8}, goThrough{9}, force{10}, magnet{11}, bigger{12},
        musleUp{13}, destroy{14}, shock{15}, fire{16};  // musleUp: the game's spelling
    Clip clip = minify;                                 // the player's current clip
    float loopSeconds = 3.0f;
    bool playing = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Shows the preview of GameValues.currentPowerupIndex, or replays the current one.
    void powerUpVideoShow();
    // Seconds into the current loop.
    float time() const { return time_; }

private:
    void Pose(float t);
    engine::ObjectRef table_, puck_, sign_, paddle_, opponent_;
    float time_ = 0.0f;
};

}  // namespace game
