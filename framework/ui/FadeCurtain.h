#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Image;
}

// The start-up curtain: after `fadeDelay` seconds the loading text goes, the
// curtain fades out over a second and then removes itself.
class FadeCurtain : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kRemoveAfterSeconds = 1.1f;

    float fadeDelay = 0.0f;
    engine::Ref<engine::GameObject> loadingText;
    engine::Ref<engine::Image> curtain;  // the image on this object, found at the first frame

    static void Describe(engine::TypeInfo<FadeCurtain>& type);

    void StartFade();

protected:
    void Start() override;
};
