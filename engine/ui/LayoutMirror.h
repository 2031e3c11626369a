#pragma once

namespace engine {

class GameObject;

// Lays an interface out for a right-to-left reader, or back: every rectangle below the root is
// placed as in a mirror inside its parent (anchors, pivot and position), left and right text
// alignments swap, bars fill from the other side, and layout groups arrange their children
// from the right. Each rectangle
// keeps its direction, so applying one again turns only what has not turned yet (objects made
// since). Sliders and scroll bars keep their insides: their direction stays.
class LayoutMirror {
public:
    static void Apply(GameObject& root, bool rightToLeft);
};

}  // namespace engine
