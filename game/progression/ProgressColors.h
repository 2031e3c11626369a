#pragma once

#include "engine/core/Color.h"

namespace game::ProgressColors {

// The colours every progression screen tells a state with.
inline constexpr engine::Color kLocked{1.0f, 0.0f, 0.0f, 1.0f};  // locked, unclaimed
inline constexpr engine::Color kOpen{0.0f, 1.0f, 0.0f, 1.0f};    // open, selected, claimed
// Owned but not selected, reached but not claimed, the next level to buy.
inline constexpr engine::Color kWaiting{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr engine::Color kNotOwned{0.0f, 0.0f, 1.0f, 1.0f};  // also the cups' level

}  // namespace game::ProgressColors
