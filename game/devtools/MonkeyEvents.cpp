/*
 * Turns random numbers into events in two stages. PlanEvent rolls one kind of event and queues its
 * steps in pending_, each stamped with an absolute frame number; finger events go through Gesture,
 * the others are pushed directly. Run then hands a single step to the input, the platform events
 * or the advertisement hooks. The choices draw on the one stream behind Next(), so adding or
 * removing a draw shifts the events after it for the same seed. stuck_ links the stages: planning
 * raises it, and running a Background or Blur step clears it.
 */
#include "game/devtools/Monkey.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformEvents.h"
#include "game/devtools/MonkeyWorld.h"
#include "game/scenes/SceneRegistry.h"

// The monkey's events: what each one is, drawn from the run's stream, and how it reaches the game.
namespace game {
namespace {

std::string Describe(const char* what, engine::Vector2 at) {
    return std::string(what) + " at " + std::to_string(static_cast<int>(at.x)) + "," +
           std::to_string(static_cast<int>(at.y));
}

}  // namespace

// Gives 0 to n - 1: a draw of 250 with n = 100 gives 50. For n of 0 or less it returns 0 without
// taking a number from the stream.
int Monkey::Below(int n) {
    return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n));
}

// The shift keeps the top 24 bits, as many as a float holds exactly, so the division by 2^24 gives
// a fraction from 0 to just under 1. A draw of 0x80000000 becomes 2^23, a fraction of 0.5, so
// Uniform(-2, 2) returns 0.
float Monkey::Uniform(float low, float high) {
    return low + (high - low) * static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24);
}

engine::Vector2 Monkey::AnyPoint() {
    // Braces evaluate left to right, so x takes the first draw and y the second with every
    // compiler.
    return {Uniform(0.0f, static_cast<float>(engine::Screen::width())),
            Uniform(0.0f, static_cast<float>(engine::Screen::height()))};
}

engine::Vector2 Monkey::EdgePoint() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Starts from a random point so that the sides below need to pin only one coordinate and the
    // press still lands anywhere along that side. The last column is w - 1: 1079 on a screen 1080
    // wide.
    engine::Vector2 p = AnyPoint();
    switch (Below(6)) {
        case 0:
            p.x = 0.0f;
            break;
        case 1:
            p.x = w - 1.0f;
            break;
        case 2:
            p.y = 0.0f;
            break;
        case 3:
            p.y = h - 1.0f;
            break;
        case 4:
            p = {Below(2) != 0 ? w - 1.0f : 0.0f, Below(2) != 0 ? h - 1.0f : 0.0f};
            break;
        default:
            p = {Below(2) != 0 ? w + 50.0f : -50.0f, p.y};
            break;  // off the screen
    }
    return p;
}

void Monkey::Gesture(int finger, engine::Vector2 from, engine::Vector2 to, int moves,
                     int holdFrames, int start, bool lift) {
    const int now = engine::Time::frameCount();
    // Checked before anything is queued, so a refused press leaves no Move or Up behind without
    // its Down.
    if (!Safe(from)) return;  // no spot clear of the quit buttons: this finger stays up
    pending_.push_back({now + start, Step::Kind::Down, finger, from});
    for (int i = 1; i <= moves; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(moves);
        const engine::Vector2 p{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
        // The last move lands exactly on the end point, and with no moves the loop never divides
        // by zero. A hold of 30 with 3 moves spaces them 30 / 4 = 7 frames apart, at 7, 14 and 21;
        // the floor of 1 keeps a fling's two moves (hold 2) on frames 1 and 2 instead of both on
        // the press frame.
        pending_.push_back(
            {now + start + i * std::max(1, holdFrames / (moves + 1)), Step::Kind::Move, finger, p});
    }
    if (lift) pending_.push_back({now + start + holdFrames + 1, Step::Kind::Up, finger, to});
}

std::string Monkey::PlanEvent() {
    using K = Step::Kind;
    const int now = engine::Time::frameCount();
    // One roll picks the kind, and the thresholds below add up: under 30 is a button tap, 30 to 44
    // a plain tap, and so on, with 97 to 99 left for a resize. Moving one threshold changes the
    // share of both its neighbours.
    const int roll = Below(100);
    const int finger = nextFinger_++;
    // Numbers run from 100 to 999 and then start over, so one comes round again only after 900
    // fingers, long after an ordinary gesture has lifted.
    if (nextFinger_ > 999) nextFinger_ = 100;
    if (roll < 30) {
        engine::Vector2 at;
        if (!ButtonPoint(at)) at = AnyPoint();
        Gesture(finger, at, at, 0, 1 + Below(3), 0, true);
        return Describe("tap a button", at);
    }
    if (roll < 45) {
        const engine::Vector2 at = AnyPoint();
        Gesture(finger, at, at, 0, 1 + Below(3), 0, true);
        return Describe("tap", at);
    }
    if (roll < 50) {
        const engine::Vector2 at = AnyPoint();
        Gesture(finger, at, at, 0, 40 + Below(60), 0, true);
        return Describe("long press", at);
    }
    if (roll < 60) {
        const engine::Vector2 from = AnyPoint();
        const engine::Vector2 to = AnyPoint();
        Gesture(finger, from, to, 3 + Below(12), 10 + Below(40), 0, true);
        return Describe("drag", from) + Describe(" to", to);
    }
    if (roll < 66) {
        const engine::Vector2 from = AnyPoint();
        // The end may lie up to two screens away, and the finger gets there and lifts within three
        // frames, which makes the speed extreme.
        const engine::Vector2 to = {from.x + Uniform(-2.0f, 2.0f) * engine::Screen::width(),
                                    from.y + Uniform(-2.0f, 2.0f) * engine::Screen::height()};
        Gesture(finger, from, to, 2, 2, 0, true);
        return Describe("fling", from);
    }
    if (roll < 74) {
        const int fingers = 2 + Below(4);
        for (int i = 0; i < fingers; ++i) {
            const engine::Vector2 from = AnyPoint();
            Gesture(i == 0 ? finger : nextFinger_++, from, AnyPoint(), Below(6), 2 + Below(30),
                    Below(3), true);
            if (nextFinger_ > 999) nextFinger_ = 100;
        }
        return std::to_string(fingers) + " fingers at once";
    }
    // At most three such fingers are planned until a Background or Blur step resets the count.
    // With the quota used up, a roll of 74 or 75 falls through to the edge press below.
    if (roll < 76 && stuck_ < 3) {
        ++stuck_;
        const engine::Vector2 at = AnyPoint();
        Gesture(finger, at, AnyPoint(), Below(4), 8, 0, false);
        return Describe("a finger that never lifts", at);
    }
    if (roll < 82) {
        const engine::Vector2 at = EdgePoint();
        Gesture(finger, at, Below(2) != 0 ? at : EdgePoint(), Below(3), 1 + Below(20), 0, true);
        return Describe("press on the edge", at);
    }
    if (roll < 89) {
        // A scene that the last back key is loading may be the menu, whose first panel quits. In a
        // match the back key is rarer, so that matches get played and not only entered and left.
        const bool inMatch = scene_ == kMatchScene || scene_ == kCupMatchScene;
        // After a back key at frame 100 the next may come at 130 at the earliest, and in a match
        // only one roll in twenty gets through. A refused back key becomes a short tap, so the
        // event still counts for something.
        if (BackQuits() || now - lastBack_ < 30 || (inMatch && Below(20) != 0)) {
            const engine::Vector2 at = AnyPoint();
            Gesture(finger, at, at, 0, 1, 0, true);
            return Describe("tap (not the back key)", at);
        }
        lastBack_ = now;
        pending_.push_back({now, K::BackDown});
        pending_.push_back({now + 1, K::BackUp});
        return "back key";
    }
    if (roll < 93) {
        const int away = 1 + Below(30);
        pending_.push_back({now, K::Background});
        pending_.push_back({now + away, K::Foreground});
        return "to the background for " + std::to_string(away) + " frames";
    }
    if (roll < 96) {
        const int away = 1 + Below(20);
        pending_.push_back({now, K::Blur});
        pending_.push_back({now + away, K::Focus});
        return "focus lost for " + std::to_string(away) + " frames";
    }
    if (roll < 97) {
        // An advertisement provider's video: its loading panel, sometimes the error with the back
        // button, the game paused meanwhile; a rewarded one in a match plays the match again.
        const int shown = 1 + Below(60);
        const bool noVideo = Below(3) == 0;
        const bool inMatch = scene_ == kMatchScene || scene_ == kCupMatchScene;
        // The last draw happens only in a match with a video to show, so the stream advances by a
        // different amount elsewhere.
        const bool rewarded = inMatch && !noVideo && Below(2) == 0;
        pending_.push_back({now, K::AdStarts, 0, {}, 0, 0, noVideo});
        pending_.push_back({now + shown, K::AdEnds, 0, {}, 0, 0, rewarded});
        return std::string(noVideo ? "an advertisement with no video" : "an advertisement") +
               " for " + std::to_string(shown) + " frames" + (rewarded ? ", rewarded" : "");
    }
    // Phones in both orientations, tablets, a narrow strip, and back to the usual phone.
    static const int kSizes[][2] = {{1080, 2340}, {2340, 1080}, {720, 1280}, {1536, 2048},
                                    {2048, 1536}, {400, 1600},  {1600, 400}, {200, 200},
                                    {1080, 1080}, {540, 1170}};
    // The count comes from the table itself, so a new size needs only its row, though it changes
    // which size a given draw picks.
    const auto& size = kSizes[Below(static_cast<int>(std::size(kSizes)))];
    pending_.push_back({now, K::Resize, 0, {}, size[0], size[1]});
    return "resize to " + std::to_string(size[0]) + "x" + std::to_string(size[1]);
}

// Does not look at step.frame: the caller must hold each step back until its frame has come.
void Monkey::Run(const Step& step) {
    using K = Step::Kind;
    switch (step.kind) {
        case K::Down:
            engine::Input::PushFinger(step.finger, engine::TouchPhase::Began, step.at);
            break;
        case K::Move:
            engine::Input::PushFinger(step.finger, engine::TouchPhase::Moved, step.at);
            break;
        case K::Up:
            engine::Input::PushFinger(step.finger, engine::TouchPhase::Ended, step.at);
            break;
        case K::BackDown:
            engine::PlatformEvents::BackKey(true);
            break;
        case K::BackUp:
            engine::PlatformEvents::BackKey(false);
            break;
        case K::Background:
            stuck_ = 0;  // going away lifts every finger
            engine::PlatformEvents::Background(true);
            break;
        case K::Foreground:
            engine::PlatformEvents::Background(false);
            break;
        case K::Blur:
            // Resets the quota as Background does, so PlanEvent may again leave fingers down.
            stuck_ = 0;
            engine::PlatformEvents::Focus(false);
            break;
        case K::Focus:
            engine::PlatformEvents::Focus(true);
            break;
        case K::Resize:
            engine::PlatformEvents::Resize(step.width, step.height);
            break;
        case K::AdStarts:
            MonkeyWorld::AdvertisementStarts(step.flag);
            break;
        case K::AdEnds:
            MonkeyWorld::AdvertisementEnds(step.flag);
            break;
    }
}

}  // namespace game
