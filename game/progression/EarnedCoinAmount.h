#pragma once

#include "engine/core/Component.h"

namespace game {

// A coin counter: the text on its object always shows the stored balance, refreshed whenever
// ActionManager.OnChangeEarnedCoinAmountText is raised.
class EarnedCoinAmount : public engine::Component {
public:
    EarnedCoinAmount();

    void OnEnable() override;
    void OnDisable() override;

    void SetEarnedCoinAmountText();
};

}  // namespace game
