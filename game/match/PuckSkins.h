#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// Which of the animated skins under the puck's "PuckCollection" is shown: in a level one of the
// owned pucks at random, in free play the one chosen in the shop.
class PuckSkins {
public:
    // Chooses and shows the skin of a free-play or level match; a level also records its number.
    static void Choose(engine::GameObject& puck, engine::GameObject* collection);
    // Hides every skin but `index`; an index the holder lacks shows skin 0.
    static void ShowOnly(engine::GameObject* collection, int index);
};

}  // namespace game
