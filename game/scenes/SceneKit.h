#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {
class Image;
class GameObject;
class ParticleSystem;
class Scene;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class MapDataLibrary;

// The small helpers every part of the match scene is built with.
namespace kit {

// The fifteen layouts, read once per process.
const MapDataLibrary& Layouts();
// The generated art and sound are registered once per process; images are drawn on first use.
void EnsureGeneratedAssets();

std::shared_ptr<engine::Sprite> Art(const std::string& path);
// The same picture for an interface image that can wait for it: set at once when it is made
// already, else drawn behind the frames and shown when ready (a first start does not wait for
// a panel's worth of previews). Meanwhile the image shows nothing but still takes its taps.
void LateArt(engine::Image& image, const std::string& path);
// Off for a run that photographs the screen after a few frames (--panel): LateArt then sets
// every picture at once, so none is missing from the picture however busy the machine is.
void SetLateArtAllowed(bool allowed);
bool LateArtAllowed();
engine::SpriteRenderer* Draw(engine::GameObject& o, std::shared_ptr<engine::Sprite> sprite,
                             int order, engine::Color color = engine::Color::white());
void Glow(engine::GameObject& o, engine::Color color, float brightness = 1.3f, int width = 14);
engine::GameObject* Marker(engine::GameObject& parent, const std::string& name,
                           engine::Vector3 local);

// A one-shot burst that removes its copy when done.
engine::ParticleSystem* Burst(engine::GameObject& o, engine::Color from, engine::Color to,
                              int count, float speed, float size, float life);
engine::GameObject* EffectTemplate(engine::Scene& scene, const std::string& name,
                                   engine::Color from, engine::Color to, int count, float speed,
                                   float size, float life, engine::Vector3 at = {});

}  // namespace kit
}  // namespace game
