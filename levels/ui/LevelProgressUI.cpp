/*
 * Shows level progress on a fill image and a text label, either of which may be unset. Start
 * resets both to zero, progress events then update them, and completion can bring both to full
 * whatever was last reported.
 */
#include "levels/ui/LevelProgressUI.h"

#include "engine/tween/Tweens.h"
#include "framework/events/LevelEvents.h"

#include <fmt/format.h>

using Brackwell::Events::LevelEvents;

namespace UI {

void LevelProgressUI::Describe(engine::TypeInfo<LevelProgressUI>& t) {
    t.Base<engine::Behaviour>()
        .Field("fillImage", &LevelProgressUI::fillImage)
        .Field("fillText", &LevelProgressUI::fillText)
        .Field("hideFillText", &LevelProgressUI::hideFillText)
        .Field("fillOnLevelComplete", &LevelProgressUI::fillOnLevelComplete);
}

void LevelProgressUI::Start() {
    if (fillImage) fillImage->SetFillAmount(0.0f);
    if (fillText) {
        // A hidden label is only transparent; its text goes on being updated.
        fillText->SetAlpha(hideFillText ? 0.0f : 1.0f);
        fillText->SetText("0%");
    }
}

void LevelProgressUI::OnEnable() {
    LevelEvents::OnUpdateProgress.Add(this, &LevelProgressUI::OnAddProgress);
    LevelEvents::OnCompleted.Add(this, &LevelProgressUI::OnLevelCompleted);
}

void LevelProgressUI::OnDisable() {
    LevelEvents::OnUpdateProgress.Remove(this, &LevelProgressUI::OnAddProgress);
    LevelEvents::OnCompleted.Remove(this, &LevelProgressUI::OnLevelCompleted);
}

void LevelProgressUI::OnAddProgress(float progress) {
    // Progress is a percentage and the fill a fraction, so 45 gives 0.45.
    if (fillImage) fillImage->SetFillAmount(progress / 100.0f);
    // Halves to even: 34.5 shows 34%, 35.5 shows 36%.
    if (fillText) fillText->SetText(fmt::format("{}%", engine::Mathf::RoundToInt(progress)));
}

void LevelProgressUI::OnLevelCompleted() {
    if (!fillOnLevelComplete) return;
    if (fillImage) {
        // The lambdas hold their own reference to the image instead of this, so they don't depend
        // on the component. Each checks the image again, as it may be gone before the tween ends.
        engine::Ref<engine::Image> image = fillImage;
        engine::Tweens::To<float>([image] { return image ? image->fillAmount() : 1.0f; },
                                  [image](float v) {
                                      if (image) image->SetFillAmount(v);
                                  },
                                  1.0f, 0.4f)
            .SetTarget(*image);
    }
    // The label jumps to its final text while the bar still takes 0.4 seconds to fill.
    if (fillText) fillText->SetText("100%");
}

}  // namespace UI

ENGINE_COMPONENT(UI::LevelProgressUI)
