#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/DeveloperSettings.h"

namespace Utilities {

// Asks the store for a review when the player completes the level that the
// developer settings name. Nothing is saved: that level can be completed only
// once, since completing it moves the player on.
class InAppReviewHandler : public engine::Behaviour {
public:
    engine::Ref<Brackwell::Settings::DeveloperSettings> devSettings;  // designer-set

    void Show();

    int currentLevel() const { return _currentLevel; }

    static void Describe(engine::TypeInfo<InAppReviewHandler>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine RequestReview();

    int _currentLevel = 1;
};

}  // namespace Utilities
