#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class Text;
}

namespace game {

// The translator of a scene's run-time texts: one live instance per scene; a second one
// destroys itself.
class DynamicTranslation : public engine::Component {
public:
    static DynamicTranslation* instance();

    engine::ObjectRef leanLocalization;  // carries the localisation facility in the scene

    void Awake() override;
    void OnDestroy() override;

    // Lays textMesh out right to left exactly for Arabic and Hebrew; returns the phrase's text.
    std::string TranslateTextMeshString(const std::string& txt, engine::Text* textMesh);
    // Writes the phrase's text into textMesh, laid out as above.
    void TranslateTextMesh(const std::string& txt, engine::Text* textMesh);

    static bool IsRightToLeftLanguage();
};

}  // namespace game
