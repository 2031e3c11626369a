#include "game/arena/SetPrefabSize.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

using Obj = GameValues::MapFeatureObjs;
using Move = GameValues::MapFeatureObjMoves;

// Background density over mask density; 1 when either is not known yet.
float DensityRatio() {
    const float bg = GameValues.bgPixelPerUnit;
    const float mask = GameValues.bgMaskPixelPerUnit;
    const float r = bg / mask;
    if (!(bg > 0.0f) || !(mask > 0.0f) || !std::isfinite(r)) {
        engine::Log::Warning("SetPrefabSize: pixel densities ", bg, " and ", mask,
                             " are not usable; keeping the template's size");
        return 1.0f;
    }
    return r;
}

void ScaleStartSize(engine::ParticleSystem& emitter, float k, float total) {
    engine::MinMaxCurve& size = emitter.main.startSize;
    switch (size.mode) {
        case engine::MinMaxCurve::Mode::Constant:
            size.constant *= k;
            break;
        case engine::MinMaxCurve::Mode::TwoConstants:
            size.constantMin *= k;
            size.constantMax *= k;
            break;
        case engine::MinMaxCurve::Mode::Curve:
            if (size.curve.Evaluate(0.0f) > 0.0f) {
                size.curveMultiplier *= k;
                engine::Log::Info(
                    "circleScaleFactor * GameValues.fieldLinesPixelPerUnit / "
                    "GameValues.bgPixelPerUnit ",
                    total);
            }
            break;
    }
}

}  // namespace

void SetPrefabSize::OnEnable() {
    SetSize();
}

void SetPrefabSize::SetSize() {
    const bool smallCircles =
        GameValues.mapDataIndex == 14 && GameValues.MapFeatureObj == Obj::Circle &&
        GameValues.numOfMapFeatureObj >= 2 && GameValues.MapFeatureObjMove == Move::FixedPlace;
    const float a = smallCircles ? 0.8f : 1.0f;
    const float r = DensityRatio();
    const float f = a * r;
    // Only the change since the last time is applied: the size never compounds.
    const float k = f / appliedFactor_;
    appliedFactor_ = f;

    if (auto* emitter = gameObject().GetComponent<engine::ParticleSystem>()) {
        engine::Log::Info("Factor: ", r);
        ScaleStartSize(*emitter, k, f);
        // An emitter keeps its scale, so its collider is sized here.
        if (auto* circle = gameObject().GetComponent<engine::CircleCollider2D>()) {
            circle->SetRadius(circle->radius() * k);
        }
        return;
    }
    // The collider follows the scale already; sizing its radius too would shrink it twice.
    transform().SetLocalScale(transform().localScale() * k);
}

}  // namespace game
