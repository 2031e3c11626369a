#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace game {

// The main menu's title: its three words spring in one after another, then the third word's
// glow changes colour every second.
class TitleAppearEffect : public engine::Component {
public:
    static constexpr int kFrameRate = 90;
    static constexpr float kGrowSeconds = 4.0f;
    static constexpr float kGlowStartSeconds = 3.0f;
    static constexpr const char* kGlowInvoke = "TitleGlowColor";

    engine::ObjectRef TitleWordFirst;
    engine::ObjectRef TitleWordSecond;
    engine::ObjectRef TitleWordThird;  // carries a sprite glow
    engine::Vector3 TitleWordFirstSize{20.0f, 20.0f, 20.0f};
    engine::Vector3 TitleWordSecondSize{20.0f, 20.0f, 20.0f};
    engine::Vector3 TitleWordThirdSize{20.0f, 20.0f, 20.0f};

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Appear(engine::ObjectRef word, engine::Vector3 size, float delay, int number);
    void ChangeGlowColor();
    std::array<engine::RoutineHandle, 3> routines_{};
};

}  // namespace game
