/*
 * Declares a display driven by level events, which it hears only while enabled.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UI {

// The level's progress bar and percentage label.
class LevelProgressUI : public engine::Behaviour {
public:
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Text> fillText;
    bool hideFillText = false;
    // When false, completion leaves the bar and the label at the last reported progress.
    bool fillOnLevelComplete = true;

    static void Describe(engine::TypeInfo<LevelProgressUI>& t);

    void OnAddProgress(float progress);
    void OnLevelCompleted();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace UI
