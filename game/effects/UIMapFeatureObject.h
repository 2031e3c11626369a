#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace game {

// The animated icon of an obstacle variation in the shop: it swings its obstacle along the
// axis that variation moves on, mirrored about where the scene placed it.
class UIMapFeatureObject : public engine::Component {
public:
    enum class ObstacleBehaviour {
        SingleCircleHorizontalMove = 2,
        DoubleCircleHorizontalMove = 4,
        DoubleCircleVerticalMove = 5,
        SingleStickSpin = 7,
        SingleStickHorizontalMove = 8,
        SingleStickSpinHorizontalMove = 9,
        DoubleStickSpin = 11,
        DoubleStickHorizontalMove = 12,
        DoubleStickVerticalMove = 13,
        DoubleStickSpinHorizontalMove = 14,
        DoubleStickSpinVerticalMove = 15,
    };

    float movementSpeed = 0.5f;
    int targetPosMultiplier = 1;
    engine::Vector2 targetPosition;
    float targetPointX = 0.0f;
    float targetPointY = 0.0f;
    int currentObstacleBehaviour = 0;
    engine::Vector2 defaultPos;
    int defaultTargetPosMultiplier = 1;

    static bool MovesHorizontally(int id);
    static bool MovesVertically(int id);
    static bool OnlySpins(int id);

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // The id of the shop button above the icon; 0 (no behaviour) when there is none.
    int ButtonId() const;
    bool started_ = false;
};

}  // namespace game
