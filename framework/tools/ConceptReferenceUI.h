#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class CanvasGroup;
class Image;
class Sprite;
}  // namespace engine

namespace Brackwell::UI {

// A reference picture (a concept drawing) laid over the screen at a chosen
// transparency, to line a layout up against. Applied when loaded and on
// OnValidate.
class ConceptReferenceUI : public engine::Behaviour {
public:
    engine::Ref<engine::Sprite> sprite;
    float alpha = 0.5f;  // 0 to 1
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> image;

    void OnValidate();

    static void Describe(engine::TypeInfo<ConceptReferenceUI>& type);

protected:
    void Awake() override { OnValidate(); }
};

}  // namespace Brackwell::UI
