/*
 * Checks that instantiating a template redirects references inside the copied tree to the copy,
 * while references to live objects outside it stay as they are. A row with a button and a slider
 * is built as a template, copied under the canvas and then used through a real tap and a slider
 * change; counters on both sides show who received the calls.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace engine::uitest {
namespace {

class TemplateCopyTest : public UiTest {};

// A shop row template: its button calls an operation of its own row and one of the live shop.
TEST_F(TemplateCopyTest, ACopysControlsPointIntoTheCopy) {
    auto* shop = GameObject::Create("ShopManager")->AddComponent<Counter>();
    GameObject* row = Runtime::TargetScene().CreateTemplate("PuckItem");
    RectTransform::Of(*row).sizeDelta = {200, 100};
    auto* rowCounter = row->AddComponent<Counter>();
    GameObject* buy = row->CreateChild("BuyBtn");
    RectTransform::Of(buy->transform().gameObject()).sizeDelta = {100, 50};
    Image* buyImage = buy->AddComponent<Image>();
    auto* button = buy->AddComponent<Button>();
    button->targetGraphic = buyImage;
    // The names must match those the Counter constructor registers.
    button->onClick.AddOperation(rowCounter, "Hit");
    button->onClick.AddOperation(shop, "Add", 1);
    GameObject* bar = row->CreateChild("Level");
    auto* slider = bar->AddComponent<Slider>();
    GameObject* fill = bar->CreateChild("Fill");
    slider->fillRect = &RectTransform::Of(*fill);

    GameObject* copy = Instantiate(row, &canvasObject->transform());
    // Puts the copy at the canvas centre, so its 100 x 50 button lies under the tap at (540, 960).
    RectTransform::Of(*copy).anchoredPosition = {0, 0};
    Frames();
    auto* copyButton = copy->transform().Find("BuyBtn")->gameObject().GetComponent<Button>();
    ASSERT_NE(copyButton, nullptr);
    EXPECT_EQ(copyButton->tintedGraphic(),
              copy->transform().Find("BuyBtn")->gameObject().GetComponent<Image>());

    Tap({540, 960});
    EXPECT_EQ(copy->GetComponent<Counter>()->hits, 1);
    EXPECT_EQ(rowCounter->hits, 0);
    EXPECT_EQ(shop->total, 1);  // a live target stays the same

    auto* copySlider = copy->transform().Find("Level")->gameObject().GetComponent<Slider>();
    copySlider->SetValue(0.25f);
    EXPECT_EQ(copySlider->fillRect.get(),
              copy->transform().Find("Level/Fill")->gameObject().GetComponent<RectTransform>());
    // The slider drives the fill through its right anchor, so a value of 0.25 shows as
    // anchorMax.x. The template's 0.5 below is just the default centred anchor.
    EXPECT_FLOAT_EQ(copySlider->fillRect->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.5f);  // the template's fill is untouched
}

}  // namespace
}  // namespace engine::uitest
