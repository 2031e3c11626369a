/*
 * Times drawing a crowded frame into an offscreen target at two resolutions. The scene is built
 * once and warmed up by one runtime step and one render. The timed loop then only nudges the
 * sprites and renders, so canvas layout through Runtime::Step is not part of the measurement. The
 * sprite transforms collected during the build are the link between the scene and the loop.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteGlow.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Twenty interface texts over the table: scores, captions, a clock, in three scripts.
void AddTexts() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform::Of(*canvas);
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 2340.0f};
    const char* captions[] = {"SCORE 3 : 2", "FREEPLAY", "00:42",   "هدف!",
                              "שער!",        "GO!",      "LEVEL 17"};
    for (int i = 0; i < 20; ++i) {
        GameObject* o = canvas->CreateChild("text");
        auto* rt = o->AddComponent<RectTransform>();
        // Anchored to the bottom centre, the rows climb from 120 to 120 + 105 * 19 = 2115 units,
        // inside the 2340 reference height. Even rows go left and odd rows right.
        rt->anchorMin = rt->anchorMax = {0.5f, 0.0f};
        rt->anchoredPosition = {static_cast<float>(i % 2 == 0 ? -260 : 260),
                                120.0f + 105.0f * static_cast<float>(i)};
        rt->sizeDelta = {500.0f, 90.0f};
        auto* text = o->AddComponent<Text>();
        text->text = captions[i % 7];
        text->fontSize = 56;
        text->alignment = TextAnchor::MiddleCenter;
        // Indices 3 and 4 of the captions are the Arabic and Hebrew ones. Reordering the array
        // means changing these numbers too.
        text->rightToLeft = i % 7 == 3 || i % 7 == 4;
    }
}

// A busy match frame on the software target: 200 glowing sprites, 50 neon lines and 20 texts
// under bloom.
void BuildBusyScene(std::vector<Transform*>& moving) {
    // A fixed seed gives the same positions, scales and colours on each build, so runs and
    // resolutions compare the same scene. Adding or reordering Random calls below changes the
    // scene.
    Random::InitState(11);
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
    eye->AddComponent<Camera>()->orthographicSize = 9.75f;

    const auto disc = Sprite::Create(TextureFactory::Circle(128), 100.0f);
    const auto ring = Sprite::Create(TextureFactory::Ring(128, 16), 100.0f);
    for (int i = 0; i < 200; ++i) {
        GameObject* o = GameObject::Create("glow");
        o->transform().SetPosition({Random::Range(-4.2f, 4.2f), Random::Range(-9.0f, 9.0f), 0.0f});
        const float scale = Random::Range(0.3f, 0.8f);
        o->transform().SetLocalScale({scale, scale, 1.0f});
        auto* sprite = o->AddComponent<SpriteRenderer>();
        sprite->sprite = i % 2 == 0 ? disc : ring;
        sprite->color = {Random::Range(0.3f, 1.0f), Random::Range(0.3f, 1.0f), 1.0f, 1.0f};
        // Alternating images (i % 2) over three sorting orders (i % 3) puts both discs and rings
        // into each order.
        sprite->sortingOrder = i % 3;
        o->AddComponent<SpriteGlow>()->glowColor = sprite->color;
        moving.push_back(&o->transform());
    }
    for (int i = 0; i < 50; ++i) {
        auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
        // Lines are spread from y = -9 to -9 + 0.36 * 49 = 8.64. Each has ten points from x = -4.5
        // to 4.5, and the i in the sine shifts the wave from one line to the next.
        const float y = -9.0f + 0.36f * static_cast<float>(i);
        for (int k = 0; k < 10; ++k) {
            const float x = -4.5f + static_cast<float>(k);
            line->positions.push_back({x, y + 0.2f * std::sin(static_cast<float>(k + i)), 0.0f});
        }
        line->startWidth = line->endWidth = 0.08f;
        line->startColor = {1.0f, 0.2f, 0.8f, 1.0f};
        line->endColor = {0.1f, 0.9f, 1.0f, 1.0f};
        line->additive = true;
    }
    AddTexts();
}

void BM_BusyFrame(benchmark::State& state, int width, int height) {
    Runtime::Reset();
    Screen::SetResolution(width, height);
    RenderSystem::CreateOffscreenTarget(width, height);
    RenderSystem::SetBloomEnabled(true);
    std::vector<Transform*> moving;
    BuildBusyScene(moving);
    Runtime::Step(1.0 / 60.0);    // lays out the canvas and shapes its texts once
    RenderSystem::RenderFrame();  // halo images and GPU copies are made once, outside the loop
    float phase = 0.0f;
    for (auto _ : state) {
        phase += 0.01f;
        for (size_t i = 0; i < moving.size(); ++i) {
            // The steps add up to a slow sway and not a steady drift: a full sine cycle takes
            // about 628 frames, and a sprite stays within roughly 0.4 units of its start. The
            // index offsets the phase so sprites do not move in unison.
            moving[i]->Translate({0.002f * std::sin(phase + static_cast<float>(i)), 0.0f, 0.0f});
        }
        RenderSystem::RenderFrame();
    }
    // Bloom and the target are set outside the scene objects, so they are undone here explicitly
    // before the world is reset.
    RenderSystem::SetBloomEnabled(false);
    RenderSystem::DetachTarget();
    Runtime::Reset();
}
// The second size has four times the pixels of the first with the same scene, which shows how the
// cost grows with resolution.
BENCHMARK_CAPTURE(BM_BusyFrame, 540x1170, 540, 1170)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusyFrame, 1080x2340, 1080, 2340)->Unit(benchmark::kMillisecond);

}  // namespace
