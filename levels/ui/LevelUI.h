#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

// Sits on the canvas group of the level's interface (its progress display)
// in every level, and makes it invisible in the tutorial level, where the
// hints have the screen. It stays there, only unseen.
class LevelUI : public engine::Behaviour {
public:
    bool hideInTutorialLevel = true;

    static void Describe(engine::TypeInfo<LevelUI>& t);

protected:
    void Start() override;

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};
