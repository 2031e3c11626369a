/*
 * Plays rumble through SDL and gathers facts about the device, some from SDL and some fixed by the
 * build's target. Vibrate counts the request first and then asks OpenHaptic for a device, so the
 * count grows even where nothing can shake.
 */
#include "engine/platform/Device.h"

#include <SDL.h>

#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

SDL_Haptic* OpenHaptic() {
    // The initializer runs once and its result, null included, is kept for the whole process, so
    // the first call has to come after SDL's video subsystem is up.
    static SDL_Haptic* haptic = []() -> SDL_Haptic* {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;  // headless: no device to shake
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return nullptr;
        SDL_Haptic* h = SDL_HapticOpen(0);
        if (h != nullptr && SDL_HapticRumbleInit(h) != 0) {
            // A device that opens but cannot rumble is given back here, since its handle is not
            // kept.
            SDL_HapticClose(h);
            return nullptr;
        }
        return h;
    }();
    return haptic;
}

}  // namespace

void Device::Vibrate() {
    ++vibrations_;
    if (SDL_Haptic* h = OpenHaptic()) SDL_HapticRumblePlay(h, 0.75f, 150);
}

bool Device::IsChromeOS() {
#if defined(__ANDROID__)
    // ARC++ exposes the Chrome OS board through the environment of the app process.
    return std::getenv("ANDROID_ARC") != nullptr;
#else
    return false;
#endif
}

bool Device::IsPCGamesDevice() {
#if defined(__ANDROID__)
    return false;
#else
    return true;  // a desktop build runs on a PC
#endif
}

bool Device::HasKeyboard() {
#if defined(__ANDROID__)
    return SDL_HasScreenKeyboardSupport() == SDL_FALSE;
#else
    return true;
#endif
}

std::string Device::Describe() {
    std::ostringstream out;
    out << SDL_GetPlatform() << ", " << SDL_GetCPUCount() << " CPUs, " << SDL_GetSystemRAM()
        << " MB, screen " << Screen::width() << "x" << Screen::height() << ", ChromeOS "
        << (IsChromeOS() ? "yes" : "no") << ", PC " << (IsPCGamesDevice() ? "yes" : "no")
        << ", keyboard " << (HasKeyboard() ? "yes" : "no");
    return out.str();
}

}  // namespace engine
