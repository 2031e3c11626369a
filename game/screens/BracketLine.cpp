#include "game/screens/BracketLine.h"

#include <cmath>

namespace game {

bool BracketLine::lit() const {
    const auto other = material.GetTexture("_OtherTex");
    return other != nullptr && other != material.mainTexture();
}

void BracketLine::Render() {
    const auto texture = material.GetTexture("_OtherTex");
    const engine::Vector2 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    if (texture == nullptr || length < 1.0f) return;
    const engine::Vector2 across{-along.y / length * width * 0.5f, along.x / length * width * 0.5f};
    // The order of a quad mesh: its "bottom-left" first, then "top-left", "top-right",
    // "bottom-right"; the texture's profile runs across the band.
    Mesh mesh;
    mesh.positions = {from - across, from + across, to + across, to - across};
    mesh.uvs = {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    DrawMesh(texture.get(), mesh);
}

}  // namespace game
