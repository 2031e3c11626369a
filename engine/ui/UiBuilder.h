#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/text/FontStyle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

// Short-hands for scene builders: the interface pieces every screen is made of.
class UiBuilder {
public:
    // A canvas scaled from a portrait phone reference, with its root rect; and an event system.
    static GameObject* Canvas(const std::string& name,
                              Vector2 referenceResolution = {1080.0f, 2340.0f},
                              int sortingOrder = 0);
    static GameObject* EventSystem();

    // A rect under parent, anchored at one point (0..1 of the parent), centred on its pivot.
    static RectTransform* Rect(GameObject& parent, const std::string& name, Vector2 anchor,
                               Vector2 position, Vector2 size);
    // A rect filling its parent.
    static RectTransform* Fill(GameObject& parent, const std::string& name);

    static engine::Text* Label(GameObject& parent, const std::string& name, const std::string& text,
                               Vector2 anchor, Vector2 position, int fontSize, Color color,
                               FontStyle style = FontStyle::Bold, bool rightToLeft = false);
    static engine::Image* Panel(GameObject& parent, const std::string& name, Vector2 anchor,
                                Vector2 position, Vector2 size, Color color,
                                std::shared_ptr<Sprite> sprite = nullptr);
    // A button with a rounded face and a centred label (its first child).
    static engine::Button* Button(GameObject& parent, const std::string& name,
                                  const std::string& label, Vector2 anchor, Vector2 position,
                                  Vector2 size, Color face, Color text = Color::white(),
                                  int fontSize = 48);
    // A horizontal slider with a track, a fill and a round handle.
    static engine::Slider* Slider(GameObject& parent, const std::string& name, Vector2 anchor,
                                  Vector2 position, Vector2 size, Color color, float value);

    static std::shared_ptr<Sprite> RoundedSprite(int width, int height, int radius);
};

}  // namespace engine
