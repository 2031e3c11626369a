/*
 * Turns a pointer position on the screen into a place on the table and moves a paddle's kinematic
 * body there. Start must run first: it finds the body, measures the paddle, the bar and then the
 * screen, and puts the paddle on the far edge of its box. MoveToPosition folds the point into one
 * quarter of the screen, reads a world position from the shared grid in GameValues.dict, mirrors
 * it back and limits it at the walls and the goal line. An enabled paddle is listed with its
 * PlayerController and the current MatchScreen, and leaves both when disabled or destroyed.
 */
#include "game/match/PlayerMovement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/ArenaGeometry.h"
#include "game/arena/GridSize.h"
#include "game/arena/MapGenerator.h"
#include "game/match/PlayerController.h"
#include "game/state/GameValues.h"
#include "game/state/MatchScreen.h"

namespace game {
namespace {

using engine::Vector2;

// NaN goes to the low edge so a broken point can never become an index.
float ClampToScreen(float v, float high) {
    // Written as a negated test, since v < 0 is false for NaN and would let it through.
    if (!(v >= 0.0f)) return 0.0f;
    return v > high ? high : v;
}

// Half the drawn width of a sprite's whole image, in world units (0 without one).
float HalfImageWidth(const engine::Sprite* sprite, float parts) {
    if (sprite == nullptr || sprite->pixelsPerUnit() <= 0.0f) return 0.0f;
    const float pixels =
        sprite->texture() ? static_cast<float>(sprite->texture()->width()) : sprite->rect().width;
    // The divisor sets the share: 256 pixels at 100 per unit give 1.28 with parts = 2, while the
    // bar passes 16 and gets a sixteenth of its width.
    return pixels / (parts * sprite->pixelsPerUnit());
}

}  // namespace

// Looks at the parity of the floor only on an exact half: 2.5 gives 2, 3.5 gives 4, and -2.5 has
// the odd floor -3, so it gives -2.
int PlayerMovement::RoundHalfToEven(float v) {
    const float low = std::floor(v);
    const float frac = v - low;
    const int n = static_cast<int>(low);
    if (frac > 0.5f) return n + 1;
    if (frac < 0.5f) return n;
    return (n % 2 == 0) ? n : n + 1;
}

Boundary PlayerMovement::ReadBoundary(const engine::GameObject* holder) {
    if (holder == nullptr || holder->transform().childCount() < 4) {
        engine::Log::Warning("Boundary holder '",
                             holder != nullptr ? holder->name() : std::string("none"),
                             "' needs four children; using an empty box");
        return {};
    }
    const engine::Transform& t = holder->transform();
    return {t.GetChild(0)->position().y, t.GetChild(1)->position().y, t.GetChild(2)->position().x,
            t.GetChild(3)->position().x};
}

void PlayerMovement::Start() {
    rb = gameObject().GetComponent<engine::Rigidbody2D>();
    engine::Rigidbody2D* body = rb.get();
    if (body != nullptr) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        // Read before the body is moved to the edge of its box below, so ResetPosition goes back
        // to where the scene put the paddle.
        startingPosition = body->position();
    } else {
        engine::Log::Error("PlayerMovement: '", gameObject().name(), "' has no Rigidbody2D");
        startingPosition = transform().position().xy();
    }
    PlayerCollider = gameObject().GetComponent<engine::Collider2D>();
    const engine::GameObject* holder = BoundaryHolder.get();
    playerBoundary = ReadBoundary(holder);

    // Each paddle starts at the far edge of its own box.
    const bool upper = holder != nullptr && holder->name() == "PlayerBlueBoundaryHolder";
    const Vector2 start{transform().position().x, upper ? playerBoundary.Up : playerBoundary.Down};
    if (body != nullptr) {
        body->SetPosition(start);
    } else {
        transform().SetPosition({start.x, start.y, transform().position().z});
    }

    const auto* image = gameObject().GetComponent<engine::SpriteRenderer>();
    // Measured before MeasureScreen, which needs it for the extent in pixels, and before
    // SetPlayerSprite changes the image.
    widthWorldSpace = HalfImageWidth(image != nullptr ? image->sprite.get() : nullptr, 2.0f);
    if (widthWorldSpace <= 0.0f) {
        const engine::Collider2D* collider = PlayerCollider.get();
        widthWorldSpace = collider != nullptr ? collider->bounds().extents.x : 0.0f;
        engine::Log::Warning("PlayerMovement: '", gameObject().name(),
                             "' has no paddle image, measuring its collider: ", widthWorldSpace);
    }
    const MapGenerator* generator = mapGenerator.get();
    const engine::GameObject* bar = generator != nullptr ? generator->barPrefab.get() : nullptr;
    const auto* barImage = bar != nullptr ? bar->GetComponent<engine::SpriteRenderer>() : nullptr;
    barWidthWorldSpace =
        HalfImageWidth(barImage != nullptr ? barImage->sprite.get() : nullptr, 16.0f);
    if (barWidthWorldSpace <= 0.0f && generator != nullptr &&
        generator->barSprite.pixelsPerUnit > 0.0f) {
        // The bar art is drawn from these metrics, so they give the same width.
        barWidthWorldSpace =
            generator->barSprite.width / (16.0f * generator->barSprite.pixelsPerUnit);
    }
    if (generator == nullptr) engine::Log::Warning("PlayerMovement: no MapGenerator, no bar width");

    MeasureScreen();
    SetPlayerSprite();
    Register();
}

void PlayerMovement::MeasureScreen() {
    measuredWidth_ = engine::Screen::width();
    measuredHeight_ = engine::Screen::height();
    halfWidth = static_cast<int>(std::floor(measuredWidth_ * 0.5));
    halfHeight = static_cast<int>(std::floor(measuredHeight_ * 0.5));
    const engine::Camera* camera = engine::Camera::main();
    if (camera != nullptr && camera->orthographicSize > 0.0f) {
        // Orthographic size is half the view height in world units, so the quotient is pixels per
        // unit: 960 / 5 * 0.5 gives 96 pixels for a half width of 0.5.
        relativeExtentUnsigned = static_cast<int>(static_cast<float>(halfHeight) /
                                                  camera->orthographicSize * widthWorldSpace);
    } else {
        engine::Log::Warning(
            "PlayerMovement: no main camera, the paddle may reach the centre line");
        relativeExtentUnsigned = 0;
    }
}

void PlayerMovement::OnEnable() {
    Register();
}

void PlayerMovement::OnDisable() {
    Unregister();
}

void PlayerMovement::OnDestroy() {
    Unregister();
}

// Runs from OnEnable and again from Start, so it searches the list first. Positions in Players
// serve as player numbers, and a second entry would shift those of the paddles behind it.
void PlayerMovement::Register() {
    if (PlayerController* controller = Controller.get()) {
        auto& players = controller->Players;
        const bool listed =
            std::any_of(players.begin(), players.end(),
                        [this](const engine::Ref<PlayerMovement>& p) { return p.get() == this; });
        if (!listed) players.emplace_back(this);
    } else {
        engine::Log::Warning("PlayerMovement: '", gameObject().name(), "' has no PlayerController");
    }
    if (MatchScreen* ui = MatchScreen::Current()) ui->AddResettable(this);
}

// Dead references are swept out along with this paddle. A second call, from OnDestroy after
// OnDisable, finds nothing of it left to erase.
void PlayerMovement::Unregister() {
    if (PlayerController* controller = Controller.get()) {
        auto& players = controller->Players;
        players.erase(std::remove_if(players.begin(), players.end(),
                                     [this](const engine::Ref<PlayerMovement>& p) {
                                         return p.get() == this || !p;
                                     }),
                      players.end());
    }
    if (MatchScreen* ui = MatchScreen::Current()) ui->RemoveResettable(this);
}

void PlayerMovement::SetPlayerSprite() {
    if (GameValues.gameMode != 0) return;
    const std::string path =
        (gameObject().name() == "PlayerBlue" ? "Paddles/ai-" : "Paddles/player-") +
        std::to_string(GameValues.paddleSpriteNum);
    auto sprite = engine::Resources::Load<engine::Sprite>(path);
    auto* image = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!sprite || image == nullptr) {
        engine::Log::Warning("PlayerMovement: no paddle image at '", path,
                             "', keeping the scene's");
        return;
    }
    image->sprite = std::move(sprite);
}

// The sign follows pos, with 0 counted as positive: a paddle of 0.5 and a bar of 0.1 give 0.6 for
// pos = 2 and -0.6 for pos = -2.
float PlayerMovement::extentCalcWorld(float pos) const {
    return (pos >= 0.0f ? 1.0f : -1.0f) * (widthWorldSpace + barWidthWorldSpace);
}

void PlayerMovement::MoveToPosition(Vector2 screenPoint, int /*playerId*/) {
    engine::Rigidbody2D* body = rb.get();
    if (body == nullptr) return;
    // Measured here rather than on the resize itself: by now the camera is fitted to the screen.
    if (engine::Screen::width() != measuredWidth_ || engine::Screen::height() != measuredHeight_)
        MeasureScreen();
    const GridSize size{halfWidth, halfHeight};
    const auto& dict = GameValues.dict;
    // The grid has to match this screen size, or Index could point at a wrong cell or past the
    // end. Until it does the paddle stays put, and warnedGrid_ keeps the log to one line per
    // mismatch.
    if (halfWidth <= 0 || halfHeight <= 0 || dict.size() != size.cellCount()) {
        if (!warnedGrid_)
            engine::Log::Warning(
                "PlayerMovement: the lookup grid does not fit the screen, the paddle stays");
        warnedGrid_ = true;
        return;
    }
    warnedGrid_ = false;

    const Vector2 here = body->position();
    const int hw = halfWidth;
    const int hh = halfHeight;
    const int c = RoundHalfToEven(ClampToScreen(screenPoint.x, 2.0f * static_cast<float>(hw)));
    int r = RoundHalfToEven(ClampToScreen(screenPoint.y, 2.0f * static_cast<float>(hh)));
    // Columns right of the centre fold onto the left half: with hw = 540, c = 700 reads column
    // 380.
    const int col = c < hw ? c : 2 * hw - c;

    // Keep the paddle's edge on its own side of the centre line, in pixels.
    const int e = relativeExtentUnsigned;
    // With hh = 960 and e = 96 a lower paddle gets no row above 864, and an upper one none below
    // 1056, which folds to the same 864. The side comes from the body, so a finger across the line
    // cannot pull the paddle over.
    if (here.y < 0.0f && r > hh - e) r = hh - e;
    if (here.y > 0.0f && r < hh + e) r = hh + e;
    // A paddle wider than half the screen would fold off the grid; stay on it.
    const int row = std::clamp(r < hh ? r : 2 * hh - r, 0, hh);

    const Vector2 cell = dict[size.Index(col, row)];
    // Undoes the fold: x is negated for a point right of the centre, y for a paddle in the upper
    // half.
    float tx = screenPoint.x > static_cast<float>(hw) ? -cell.x : cell.x;
    float ty = here.y > 0.0f ? -cell.y : cell.y;

    const float k = widthWorldSpace + barWidthWorldSpace;
    const float w = dict[size.Index(0, row)].x;
    const float u = w * (tx >= 0.0f ? 1.0f : -1.0f);
    // Column 0 is the outermost cell of this row, so the limit follows the side wall at this
    // height. With w = -3 and k = 0.6, a positive tx has u = -3 and stops at 2.4; a negative one
    // has u = 3 and stops at -2.4.
    const float xLimit = -u - k * (u <= 0.0f ? 1.0f : -1.0f);
    if (std::fabs(tx) > std::fabs(xLimit)) tx = xLimit;

    if (const MapGenerator* generator = mapGenerator.get()) {
        const float b = ArenaGeometry::GoalLineY(generator->CurrentLayout());
        const float s = here.y >= 0.0f ? 1.0f : -1.0f;
        // A goal line at 5 with k = 0.6 stops an upper paddle at 4.4 and a lower one at -4.4.
        const float yLimit = s * b - s * k;
        if (std::fabs(ty) > std::fabs(yLimit)) ty = yLimit;
    } else if (!warnedLayout_) {
        engine::Log::Warning("PlayerMovement: no MapGenerator, the end line is the grid's");
        warnedLayout_ = true;
    }
    body->MovePosition({tx, ty});
}

void PlayerMovement::ResetPosition() {
    if (engine::Rigidbody2D* body = rb.get()) body->SetPosition(startingPosition);
}

}  // namespace game
