/*
 * Turns SDL events into a snapshot of touches, mouse, keys and text that stays the same for a
 * whole frame. Push only queues; RunFrame, run in the runtime's Input stage, clears last frame's
 * reports, applies the queue through Apply, and then publishes the results that the getters read.
 * Fingers and buttons keep their newest state apart from what has been reported, so short presses
 * are not lost. Everything sits in one State behind S() with no locking. Positions are in screen
 * pixels with y pointing up.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr int kMouseButtons = 3;
// Sizes the key array, so D must stay the highest KeyCode that KeyIndex returns; Apply indexes the
// array without a further check.
constexpr int kKeyCount = static_cast<int>(KeyCode::D) + 1;

// A button or key. At most one change is reported per frame, so a press and release that
// arrive inside one frame still show as Down in this frame and Up in the next.
struct ButtonState {
    bool held = false;    // as reported this frame
    bool down = false;    // went down this frame
    bool up = false;      // went up this frame
    bool target = false;  // latest state the events gave
    int pending = 0;      // changes not reported yet

    void Set(bool pressed) {
        // Counting only real changes keeps the count in step: an odd pending means held and target
        // differ, an even one that they agree.
        if (pressed == target) return;
        target = pressed;
        ++pending;
    }
    void BeginFrame() { down = up = false; }
    void Report() {
        if (pending == 0) return;
        // Each report flips held once. A press and release in one frame make pending 2: this frame
        // shows Down and leaves 1, the next shows Up and leaves 0.
        held = !held;
        down = held;
        up = !held;
        --pending;
        // Removing two changes keeps the parity, so held still ends at target. Press, release,
        // press gives 3: one is reported, the other two vanish, and the button stays held.
        if (pending >= 2) pending -= 2;  // older press-release pairs fold away; no backlog grows
    }
};

enum class FingerSource { Touch, Mouse };

// One finger (or the left mouse button) from touch-down until its end has been reported.
struct Finger {
    // The number shown to the game, chosen by LowestFreeId; SDL's own identifiers are used only
    // for matching events.
    int id = 0;
    FingerSource source = FingerSource::Touch;
    SDL_TouchID device = 0;
    SDL_FingerID finger = 0;
    Vector2 position;
    Vector2 reported;  // position reported in the previous frame, for deltaPosition
    double lastChange = 0.0;
    bool beganReported = false;
    bool ended = false;  // the up (or a cancel) arrived; no longer matched by new events
    bool canceled = false;
    bool finished = false;  // Ended/Canceled reported; dropped at the next frame
};

struct State {
    std::vector<SDL_Event> queue;
    std::vector<Finger> fingers;  // in touch-down order
    std::vector<Touch> touches;
    // The finger that went down while no other was tracked, or -1 for none.
    int primaryId = -1;

    Vector2 mousePosition;
    Vector2 mouseAtLastFrame;
    Vector2 mouseDelta;
    Vector2 scroll;
    bool mousePresent = false;
    std::array<ButtonState, kMouseButtons> buttons{};
    std::array<ButtonState, kKeyCount> keys{};
    std::string text;
    bool textInput = false;

    // Settings from the platform; a reset keeps them.
    int windowWidth = 0;
    int windowHeight = 0;
    bool mouseAsTouch = true;
};

// Built on first use, so it is ready even if it is needed while other static objects are still
// being initialised.
State& S() {
    static State state;
    return state;
}

// Drops held fingers and buttons outright, so no Ended or Up is reported for them.
void ClearFrameState() {
    State& s = S();
    s.queue.clear();
    s.fingers.clear();
    s.touches.clear();
    s.primaryId = -1;
    s.mousePosition = s.mouseAtLastFrame = s.mouseDelta = s.scroll = Vector2{};
    s.mousePresent = false;
    s.buttons = {};
    s.keys = {};
    s.text.clear();
}

// ---- event decoding ------------------------------------------------------------------------

Vector2 FromNormalised(float x, float y) {
    // SDL gives touches as 0 to 1 from the top left. Flipping y puts the origin at the bottom: y =
    // 0.25 on a screen 1080 high becomes 810.
    return {x * static_cast<float>(Screen::width()),
            (1.0f - y) * static_cast<float>(Screen::height())};
}

Vector2 FromWindow(int x, int y) {
    const State& s = S();
    // Window units can differ from screen pixels, as on high-density displays. In an 800x600
    // window on a 1600x1200 screen, (100, 50) becomes (200, 1100). An unknown window size means no
    // scaling.
    const float sx = s.windowWidth > 0 ? static_cast<float>(Screen::width()) / s.windowWidth : 1.0f;
    const float sy =
        s.windowHeight > 0 ? static_cast<float>(Screen::height()) / s.windowHeight : 1.0f;
    return {static_cast<float>(x) * sx,
            static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

// Indexes run left, right, middle, which is not SDL's own order. Other buttons give -1 and are
// ignored.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Goes by SDL key codes, which follow the keyboard layout, so W is the key that types w wherever
// it sits. Both Enter keys share one slot, and unmapped keys give -1.
int KeyIndex(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
            return static_cast<int>(KeyCode::Escape);
        case SDLK_AC_BACK:
            return static_cast<int>(KeyCode::Back);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return static_cast<int>(KeyCode::Return);
        case SDLK_BACKSPACE:
            return static_cast<int>(KeyCode::Backspace);
        case SDLK_SPACE:
            return static_cast<int>(KeyCode::Space);
        case SDLK_LEFT:
            return static_cast<int>(KeyCode::Left);
        case SDLK_RIGHT:
            return static_cast<int>(KeyCode::Right);
        case SDLK_UP:
            return static_cast<int>(KeyCode::Up);
        case SDLK_DOWN:
            return static_cast<int>(KeyCode::Down);
        case SDLK_w:
            return static_cast<int>(KeyCode::W);
        case SDLK_a:
            return static_cast<int>(KeyCode::A);
        case SDLK_s:
            return static_cast<int>(KeyCode::S);
        case SDLK_d:
            return static_cast<int>(KeyCode::D);
        default:
            return -1;
    }
}

// ---- fingers -------------------------------------------------------------------------------

Finger* FindLive(FingerSource source, SDL_TouchID device, SDL_FingerID finger) {
    // Ended fingers are skipped, so if SDL reuses an identifier before the old end has been
    // reported, the new contact gets its own Finger.
    for (Finger& f : S().fingers) {
        if (!f.ended && f.source == source && f.device == device && f.finger == finger) return &f;
    }
    return nullptr;
}

// With 0 and 2 in use this returns 1. A finger keeps its number until RunFrame drops it, so an
// ending touch and a new one never share an id.
int LowestFreeId() {
    const auto& fingers = S().fingers;
    for (int id = 0;; ++id) {
        const bool taken = std::any_of(fingers.begin(), fingers.end(),
                                       [id](const Finger& f) { return f.id == id; });
        if (!taken) return id;
    }
}

void FingerDown(FingerSource source, SDL_TouchID device, SDL_FingerID finger, Vector2 p) {
    State& s = S();
    if (Finger* live = FindLive(source, device, finger)) {
        live->position = p;  // a second down for a finger already down is a move
        return;
    }
    Finger f;
    f.id = LowestFreeId();
    f.source = source;
    f.device = device;
    f.finger = finger;
    f.position = f.reported = p;
    // Only a finger that finds the list empty becomes primary; ended fingers not yet dropped still
    // count as present.
    if (s.fingers.empty()) s.primaryId = f.id;
    s.fingers.push_back(f);
}

void FingerMove(FingerSource source, SDL_TouchID device, SDL_FingerID finger, Vector2 p) {
    // Moves without a live finger are ignored, which is how a mouse moving with no button down
    // produces no touch.
    if (Finger* live = FindLive(source, device, finger)) live->position = p;
}

void FingerUp(FingerSource source, SDL_TouchID device, SDL_FingerID finger, Vector2 p) {
    if (Finger* live = FindLive(source, device, finger)) {
        live->position = p;
        // Only marks the end. The finger stays listed until ReportTouches has shown its last
        // phase.
        live->ended = true;
    }
}

// Focus lost or the app going to the background: no up will come for what is held now.
void CancelAll() {
    // Fingers that already ended keep their normal Ended phase; the rest will report Canceled.
    // Setting buttons and keys to released lets their Up come out through the usual reports.
    State& s = S();
    for (Finger& f : s.fingers) {
        if (f.ended) continue;
        f.ended = true;
        f.canceled = true;
    }
    for (ButtonState& b : s.buttons) b.Set(false);
    for (ButtonState& k : s.keys) k.Set(false);
}

// SDL can also send mouse input as touch events under this device id. While the mouse already acts
// as a finger, taking both would turn one click into two touches.
bool FromMouseAsTouch(SDL_TouchID device) {
    return device == SDL_MOUSE_TOUCHID && S().mouseAsTouch;
}

void Apply(const SDL_Event& e) {
    State& s = S();
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (FromMouseAsTouch(e.tfinger.touchId)) return;  // the mouse is a finger already
            const Vector2 p = FromNormalised(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) {
                FingerDown(FingerSource::Touch, e.tfinger.touchId, e.tfinger.fingerId, p);
            } else if (e.type == SDL_FINGERMOTION) {
                FingerMove(FingerSource::Touch, e.tfinger.touchId, e.tfinger.fingerId, p);
            } else {
                FingerUp(FingerSource::Touch, e.tfinger.touchId, e.tfinger.fingerId, p);
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // already seen as a finger
            s.mousePresent = true;
            s.mousePosition = FromWindow(e.motion.x, e.motion.y);
            if (s.mouseAsTouch) FingerMove(FingerSource::Mouse, 0, 0, s.mousePosition);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            s.mousePresent = true;
            // Updated before the button is checked, so even an unmapped button brings the pointer
            // position up to date.
            s.mousePosition = FromWindow(e.button.x, e.button.y);
            const int index = ButtonIndex(e.button.button);
            if (index < 0) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            s.buttons[static_cast<size_t>(index)].Set(down);
            // Only the left button acts as a finger; device and finger 0 are enough because the
            // source already separates it from real touches.
            if (index == 0 && s.mouseAsTouch) {
                if (down) {
                    FingerDown(FingerSource::Mouse, 0, 0, s.mousePosition);
                } else {
                    FingerUp(FingerSource::Mouse, 0, 0, s.mousePosition);
                }
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // SDL marks the wheel as flipped when the system reverses scrolling; the factor turns
            // the values back to the usual direction.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // Adds up over the frame: two events of 1 give a scroll of 2.
            s.scroll += Vector2{e.wheel.preciseX, e.wheel.preciseY} * flip;
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.type == SDL_KEYDOWN && e.key.repeat != 0) return;  // auto-repeat is no new press
            const int index = KeyIndex(e.key.keysym.sym);
            if (index >= 0) s.keys[static_cast<size_t>(index)].Set(e.type == SDL_KEYDOWN);
            return;
        }
        case SDL_TEXTINPUT:
            // One frame can bring several pieces of text, so they are appended in order of
            // arrival.
            s.text += e.text.text;
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAll();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            CancelAll();
            return;
        default:
            return;
    }
}

// ---- the frame -----------------------------------------------------------------------------

void ReportTouches() {
    State& s = S();
    // Unscaled time keeps touch timing running while the game's time scale is 0.
    const double now = Time::unscaledTime();
    s.touches.clear();
    // A tap that starts and ends within one frame takes three: Began in the first, Ended in the
    // second, and removal at the start of the third.
    for (Finger& f : s.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        if (!f.beganReported) {
            // Began at the last position of the frame; an end in the same frame waits a frame.
            f.beganReported = true;
            t.phase = TouchPhase::Began;
            f.lastChange = now;
        } else {
            t.deltaPosition = f.position - f.reported;
            if (f.ended) {
                t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
                // The touch is still listed this frame so the game can see its end; RunFrame
                // removes the finger next time.
                f.finished = true;
            } else {
                // Compares with the position reported last frame, so a finger that moved and came
                // back within the frame counts as Stationary.
                t.phase = f.position == f.reported ? TouchPhase::Stationary : TouchPhase::Moved;
            }
            // Measures time since the last change rather than since the last frame. Began at 1.0
            // and still at 1.1 gives 0.1; moving at 1.2 gives 0.2, because the still frame did not
            // restart the count.
            t.deltaTime = static_cast<float>(now - f.lastChange);
            if (t.phase != TouchPhase::Stationary) f.lastChange = now;
        }
        // Must follow the phase and delta above, which need the previous value.
        f.reported = f.position;
        s.touches.push_back(t);
    }
}

void RunFrame() {
    State& s = S();
    // Runs before the events are applied, so ids of finished fingers are free for new touches in
    // this frame. If the primary goes while others remain, none of them takes its place.
    s.fingers.erase(std::remove_if(s.fingers.begin(), s.fingers.end(),
                                   [&s](const Finger& f) {
                                       if (f.finished && f.id == s.primaryId) s.primaryId = -1;
                                       return f.finished;
                                   }),
                    s.fingers.end());
    for (ButtonState& b : s.buttons) b.BeginFrame();
    for (ButtonState& k : s.keys) k.BeginFrame();
    s.text.clear();
    s.scroll = Vector2{};

    // Events pushed while a frame's events are applied wait for the next frame.
    std::vector<SDL_Event> events;
    events.swap(s.queue);
    for (const SDL_Event& e : events) Apply(e);

    // Reports come after the whole queue, since each button may show only one change per frame
    // however many arrived.
    for (ButtonState& b : s.buttons) b.Report();
    for (ButtonState& k : s.keys) k.Report();
    s.mouseDelta = s.mousePosition - s.mouseAtLastFrame;
    s.mouseAtLastFrame = s.mousePosition;
    ReportTouches();
}

void EnsureInstalled() {
    // The static initialiser runs once, so repeated calls add neither a second system nor a second
    // listener. Push and Reset call it too, in case they run before this file's own static
    // initialisation.
    static const bool installed = [] {
        Runtime::AddSystem(Runtime::Stage::Input, RunFrame);
        Runtime::worldReset().Subscribe([] { Input::Reset(); });
        return true;
    }();
    (void)installed;
}

// Installed as soon as the program starts, so frames run before the first event still count.
[[maybe_unused]] const bool kInstalledAtStart = (EnsureInstalled(), true);

// Returns null for numbers out of range, which the getters turn into false.
const ButtonState* Button(int button) {
    if (button < 0 || button >= kMouseButtons) return nullptr;
    return &S().buttons[static_cast<size_t>(button)];
}

const ButtonState* Key(KeyCode key) {
    const int index = static_cast<int>(key);
    if (index < 0 || index >= kKeyCount) return nullptr;
    return &S().keys[static_cast<size_t>(index)];
}

}  // namespace

void Input::Push(const SDL_Event& event) {
    // The event is copied into the queue and has no visible effect until the next RunFrame.
    EnsureInstalled();
    S().queue.push_back(event);
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = S().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        // An index out of range gives a Canceled touch with id -1, so a caller holding an outdated
        // count sees a lifted finger rather than reading past the end.
        Touch lifted;
        lifted.fingerId = -1;
        lifted.phase = TouchPhase::Canceled;
        return lifted;
    }
    return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    // Refers to the live list, which is rebuilt each frame; copy it to keep it longer.
    return S().touches;
}

std::optional<Touch> Input::primaryTouch() {
    const State& s = S();
    // If finger 0 is primary and lifts while finger 1 stays down, this gives nothing from the
    // frame after its end until all fingers are gone and a new one lands.
    if (s.primaryId < 0) return std::nullopt;
    for (const Touch& t : s.touches) {
        if (t.fingerId == s.primaryId) return t;
    }
    return std::nullopt;
}

Vector2 Input::mousePosition() {
    return S().mousePosition;
}

Vector2 Input::mousePositionDelta() {
    return S().mouseDelta;
}

Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}

bool Input::mousePresent() {
    return S().mousePresent;
}

bool Input::GetMouseButton(int button) {
    const ButtonState* b = Button(button);
    // True from the frame that reports Down up to, but not including, the one that reports Up.
    return b != nullptr && b->held;
}

bool Input::GetMouseButtonDown(int button) {
    const ButtonState* b = Button(button);
    return b != nullptr && b->down;
}

bool Input::GetMouseButtonUp(int button) {
    const ButtonState* b = Button(button);
    return b != nullptr && b->up;
}

bool Input::GetKey(KeyCode key) {
    const ButtonState* k = Key(key);
    return k != nullptr && k->held;
}

bool Input::GetKeyDown(KeyCode key) {
    const ButtonState* k = Key(key);
    // True for the single frame in which the press is reported, which may be later than the one in
    // which the event arrived.
    return k != nullptr && k->down;
}

bool Input::GetKeyUp(KeyCode key) {
    const ButtonState* k = Key(key);
    return k != nullptr && k->up;
}

const std::string& Input::inputString() {
    return S().text;
}

void Input::StartTextInput() {
    S().textInput = true;
    // SDL is called only when its video part is running; the flag is set regardless, so
    // textInputActive also answers in runs without a window.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StartTextInput();
}

void Input::StopTextInput() {
    S().textInput = false;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
}

bool Input::textInputActive() {
    return S().textInput;
}

void Input::SetWindowSize(int width, int height) {
    State& s = S();
    // Both sizes are kept or neither: 800 by 0 stores 0 and 0, which makes FromWindow use unscaled
    // coordinates.
    const bool valid = width > 0 && height > 0;
    s.windowWidth = valid ? width : 0;
    s.windowHeight = valid ? height : 0;
}

// The cancelled finger is reported by the next RunFrame. Switching on while the left button is
// held creates no finger until the next press, as moves alone never start one.
void Input::SetMouseAsTouch(bool on) {
    State& s = S();
    if (s.mouseAsTouch == on) return;
    // The mouse's finger belongs to the old mode: end it rather than leave it stuck down.
    for (Finger& f : s.fingers) {
        if (f.source == FingerSource::Mouse && !f.ended) f.ended = f.canceled = true;
    }
    s.mouseAsTouch = on;
}

bool Input::mouseAsTouch() {
    return S().mouseAsTouch;
}

void Input::Reset() {
    EnsureInstalled();
    // Window size and the mouse-as-touch setting survive, so the platform need not send them
    // again.
    ClearFrameState();
}

}  // namespace engine
