#include "engine/platform/Application.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/FontLibrary.h"

namespace engine {
namespace {

bool DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool named = driver != nullptr && *driver != '\0';
    if (!named && (x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0'))
        return false;
#endif
    return true;
}

struct SdlWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~SdlWindow() {
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

}  // namespace

#ifdef __EMSCRIPTEN__
// The page's back button (a history trap in web/index.html) reaches the game as the platform's
// back key; the key goes down and up at once, and Input reports the two on successive frames.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_back_key() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
}

// A phrase in the current language for the page's own messages (e.g. that saves are off).
extern "C" EMSCRIPTEN_KEEPALIVE const char* engine_translate(const char* phrase) {
    static std::string text;
    text = Localization::Translate(phrase != nullptr ? phrase : "");
    return text.c_str();
}
#endif

Event<bool>& Application::paused() {
    static Event<bool> event;
    return event;
}

void Application::NotifyPaused(bool isPaused) {
    focused_ = !isPaused;
    // Whatever the game stored must be on disk before the platform may kill us.
    if (isPaused) PlayerPrefs::Save();
    paused().Raise(isPaused);
}

void Application::HandleEvent(const SDL_Event& event) {
    Input::Push(event);
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            NotifyPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            NotifyPaused(false);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) NotifyPaused(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) NotifyPaused(false);
            // A window measures its renderer instead (RunWindowed); headless, the event is the
            // size.
            if (headless_ && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
                event.window.data1 > 0 && event.window.data2 > 0)
                Screen::SetResolution(event.window.data1, event.window.data2);
            break;
        default:
            break;
    }
}

void Application::Quit(int exitCode) {
    quit_ = true;
    if (quitCode_ == 0) quitCode_ = exitCode;  // the first failure is the one reported
}

void Application::SetIdentity(ApplicationIdentity identity) {
    identity_ = std::move(identity);
    Log::SetName(identity_.name);
}

bool Application::HasDisplay() {
    return DisplayAvailable();
}

std::string Application::ResolveDataDir(const std::string& requested) {
    if (!requested.empty()) return requested;
    const std::string& variable = identity_.dataDirVariable;
    if (const char* env = variable.empty() ? nullptr : std::getenv(variable.c_str());
        env != nullptr && *env != '\0')
        return env;
    if (char* pref = SDL_GetPrefPath("", identity_.name.c_str())) {
        std::string path = pref;
        SDL_free(pref);
        return path;
    }
    std::error_code error;  // a TMPDIR that is no directory must not end the game
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    return ((error ? std::filesystem::path("/tmp") : temp) / identity_.name).string();
}

int Application::Run(const ApplicationOptions& options) {
    quit_ = false;
    quitCode_ = 0;
    // Every run can be replayed: the seed, given or drawn, is logged.
    const uint32_t seed = options.seed ? *options.seed : Random::SystemSeed();
    Random::InitState(seed);
    Log::Info("random seed ", seed, options.seed ? " (given)" : " (drawn from the system)");
    dataPath_ = ResolveDataDir(options.dataDir);
    PlayerPrefs::Open((std::filesystem::path(dataPath_) / "prefs.db").string());
    FontLibrary::SetFontDirectory(Resources::DataPath("fonts"));
    Localization::SetDataDirectory(Resources::DataPath());
    Localization::RestoreLanguage(options.language);
    RenderSystem::InstallAsRenderStage();

    bool headless = options.headless;
    if (!headless && !DisplayAvailable()) {
        std::printf("%s: no display found, running headless (a demo)\n", identity_.name.c_str());
        std::fflush(stdout);
        headless = true;
    }
    int code = 0;
    if (!headless) {
        code = RunWindowed(options);
        if (code == 3) {
            std::printf("%s: the display could not be opened, running headless\n",
                        identity_.name.c_str());
            std::fflush(stdout);
            headless = true;
        }
    }
    if (headless) code = RunHeadless(options);
    if (code == 0) code = quitCode_;
    // Where the run ended: two runs of one seed end on the same frame, others almost never.
    Log::Info("ran ", Time::frameCount(), " frames, ", Time::timeAsDouble(), " s of game time");

    Runtime::Reset();  // every hook runs while the statics it uses still exist
    RenderSystem::DetachTarget();
    AudioBackend::Close();
    PlayerPrefs::Close();
    return code;
}

int Application::RunHeadless(const ApplicationOptions& options) {
    headless_ = true;
    AudioBackend::UseRecording();
    Screen::SetResolution(options.headlessWidth, options.headlessHeight);
    Log::Info("device: ", Device::Describe(), " (headless)");
    const int limit = options.frames >= 0 ? options.frames : options.headlessFrameLimit;
    Runtime::UseVirtualClock();
    for (int frame = 0; frame < limit && !quit_; ++frame) {
        // Only the frame that is photographed is drawn: a software frame costs milliseconds.
        const bool photographed = !options.screenshotPath.empty() && frame + 1 == limit;
        if (photographed) RenderSystem::CreateOffscreenTarget(Screen::width(), Screen::height());
        const double dt = 1.0 / (targetFrameRate_ > 0 ? targetFrameRate_ : 60);
        Runtime::Step(dt);
    }
    if (!options.screenshotPath.empty()) {
        if (!RenderSystem::hasTarget()) {
            RenderSystem::CreateOffscreenTarget(Screen::width(), Screen::height());
            RenderSystem::RenderFrame();
        }
        if (!RenderSystem::Screenshot(options.screenshotPath)) return 1;
    }
    return 0;
}

int Application::RunWindowed(const ApplicationOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning("no video: ", SDL_GetError());
        return 3;
    }
    const std::string title = identity_.title.empty() ? identity_.name : identity_.title;
#ifdef __ANDROID__
    // The back key belongs to the game (its menus go back, the first one quits), and the loop
    // keeps running on pause so it can flush the store before Android may end the process.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
#endif
    auto sdl = std::make_unique<SdlWindow>();
    int windowWidth = options.windowWidth;
    int windowHeight = options.windowHeight;
#ifdef __EMSCRIPTEN__
    // On a page the window is the browser's viewport, whatever size was asked.
    windowWidth = EM_ASM_INT(return window.innerWidth);
    windowHeight = EM_ASM_INT(return window.innerHeight);
#endif
    sdl->window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                         windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (sdl->window == nullptr) {
        Log::Warning("no window: ", SDL_GetError());
        return 3;
    }
    sdl->renderer =
        SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (sdl->renderer == nullptr)
        sdl->renderer = SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_SOFTWARE);
    if (sdl->renderer == nullptr) {
        Log::Warning("no renderer: ", SDL_GetError());
        return 3;
    }
    headless_ = false;
    int w = 0;
    int h = 0;
    auto measure = [&] {
        SDL_GetRendererOutputSize(sdl->renderer, &w, &h);
        Screen::SetResolution(w, h);
        int ww = 0;
        int wh = 0;
        SDL_GetWindowSize(sdl->window, &ww, &wh);
        Input::SetWindowSize(ww, wh);  // mouse events come in window points, not pixels
    };
    measure();
    RenderSystem::AttachWindowRenderer(sdl->renderer);
    AudioBackend::Open();
    Log::Info("device: ", Device::Describe());

    const auto titleToken = SceneManager::sceneLoaded().Subscribe([&](Scene& scene) {
        SDL_SetWindowTitle(sdl->window, (title + " - " + scene.name()).c_str());
    });
    Runtime::SetClock(std::make_shared<RealClock>());
    int frame = 0;
#ifdef __ANDROID__
    // SDL is told not to block on pause (see RunWindowed's hints), so this loop sees the
    // background event itself and flushes the store; in the background it only waits.
    bool background = false;
#endif
    auto running = [&] { return !quit_ && (options.frames < 0 || frame < options.frames); };
    auto oneFrame = [&] {
#ifndef __EMSCRIPTEN__  // the browser paces the frames; a delay there would spin
        const Uint64 frameStart = SDL_GetPerformanceCounter();
#endif
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            HandleEvent(event);
#ifdef __ANDROID__
            if (event.type == SDL_APP_WILLENTERBACKGROUND) background = true;
            if (event.type == SDL_APP_DIDENTERFOREGROUND) background = false;
#endif
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                measure();
        }
#ifdef __ANDROID__
        if (background) {  // no surface to draw on until the app comes back
            SDL_Delay(50);
            return;
        }
#endif
        Runtime::Frame();  // draws and presents in its Render stage
#ifndef __EMSCRIPTEN__     // the browser paces the frames; a delay there would spin
        if (targetFrameRate_ > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                                 static_cast<double>(SDL_GetPerformanceFrequency());
            const double budget = 1.0 / targetFrameRate_;
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
#endif
        ++frame;
    };
#ifdef __EMSCRIPTEN__
    // A page must hand the thread back to the browser after each frame. This call never
    // returns, and this function's locals stay alive for the callback.
    struct Loop {
        decltype(running)& running;
        decltype(oneFrame)& oneFrame;
    } loop{running, oneFrame};
    emscripten_set_main_loop_arg(
        [](void* state) {
            auto& l = *static_cast<Loop*>(state);
            if (l.running()) l.oneFrame();
            if (l.running()) return;
            emscripten_cancel_main_loop();
            EM_ASM(if (Module['onQuit']) Module['onQuit']());  // the page leaves, as an app closes
        },
        &loop, 0, 1);
#endif
    while (running()) oneFrame();
    SceneManager::sceneLoaded().Unsubscribe(titleToken);
    const bool shot =
        options.screenshotPath.empty() || RenderSystem::Screenshot(options.screenshotPath);
    RenderSystem::DetachTarget();  // its GPU textures go before the renderer does
    return shot ? 0 : 1;
}

}  // namespace engine
