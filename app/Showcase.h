#pragma once

namespace app {

// Build index of the engine's demo screen; far from the game's own four scenes.
constexpr int kShowcaseScene = 100;

// Registers the demo screen: neon shapes with bloom, particles, lines, English, Arabic and
// Hebrew text, a button and a slider, and a puck bouncing inside a clockwise edge loop.
void RegisterShowcase();

}  // namespace app
