#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/MenuSceneTuning.h"

namespace game {

class MenuManager;

// The pieces every menu panel is made of, in the neon look.
namespace menukit {

extern const engine::Vector2 kCentre;
extern const engine::Vector2 kTop;
// The canvas units the header and the back button take from a panel, above and below.
inline constexpr float kHeaderAndBack = 680.0f;

// While one lives, the pieces below leave their generated pictures (button faces, header glows)
// to the art thread, to be shown when made: a panel that is not on screen when the menu starts
// does not hold up its first frame. One line at the top of such a panel's builder:
//     const menukit::DrawLater later;
class DrawLater {
public:
    DrawLater();
    ~DrawLater();
    DrawLater(const DrawLater&) = delete;
    DrawLater& operator=(const DrawLater&) = delete;

    // Whether the picture of a piece built now may come later (never while kit::LateArt is
    // off, as for a run that photographs a panel).
    static bool active();
};

// Gives `image` the generated picture at `path`: at once, or behind the frames inside DrawLater.
void SetPicture(engine::Image& image, const std::string& path);

// The neon button's face and frame for a frame of width x height, shared by every such button.
std::shared_ptr<engine::Sprite> ButtonPicture(int width, int height);
// A panel filling the canvas, named after its field, hidden until opened.
engine::GameObject* Panel(engine::GameObject& canvas, const std::string& name);
// A glowing headline near the top of a panel; without `translate` its text is set at run time.
engine::Text* Header(engine::GameObject& panel, const std::string& text,
                     const MenuSceneTuning& tuning, engine::Color color, bool translate = true);
// A neon button: glass face in a glowing frame, label as its last child. size.x, size.y: frame.
engine::Button* NeonButton(engine::GameObject& parent, const std::string& name,
                           const std::string& label, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, engine::Color color,
                           int fontSize, bool translate = true);
// A full-width button of the panel's column, wired to one operation of the menu.
engine::Button* ColumnButton(engine::GameObject& panel, const std::string& name,
                             const std::string& label, float y, engine::Color color,
                             const MenuSceneTuning& tuning, MenuManager& menu,
                             const char* operation, engine::OperationArg arg = {});
// The back button at the foot of a panel.
engine::Button* BackButton(engine::GameObject& panel, const MenuSceneTuning& tuning,
                           MenuManager& menu);
// The coin balance in the panel's top right corner; it follows every change of the balance.
engine::Text* CoinCounter(engine::GameObject& panel, const MenuSceneTuning& tuning);
// A round neon button showing a white icon, with a small caption under it that the labels
// setting may hide.
engine::Button* IconButton(engine::GameObject& parent, const std::string& name,
                           const std::string& caption, std::shared_ptr<engine::Sprite> icon,
                           engine::Vector2 position, float size, engine::Color color,
                           const MenuSceneTuning& tuning);
// A picture that takes no taps, centred at `position`.
engine::Image* Picture(engine::GameObject& parent, const std::string& name,
                       engine::Vector2 position, engine::Vector2 size, engine::Color color,
                       std::shared_ptr<engine::Sprite> sprite);
engine::Text* Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                    engine::Vector2 position, int size, engine::Color color,
                    engine::Vector2 box = {900.0f, 0.0f});
// A label showing a phrase in the current language, and again when the language changes.
engine::Text* PhraseLabel(engine::GameObject& parent, const std::string& name,
                          const std::string& phrase, engine::Vector2 position, int size,
                          engine::Color color, engine::Vector2 box = {900.0f, 0.0f});
// An empty interface rectangle centred at `position`, to hold and place other pieces.
engine::GameObject& Area(engine::GameObject& parent, const std::string& name,
                         engine::Vector2 position, engine::Vector2 size);

}  // namespace menukit
}  // namespace game
