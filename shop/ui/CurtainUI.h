#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/events/ChannelTypes.h"

namespace engine {
class Image;
}

namespace UI {

// The full-screen curtain of a trip to a cargo level: it closes in a second
// on a refill click or an accepted VIP job and only then asks for the level,
// and opens again whenever it is shown after the trip. It lives inside a
// continuity unit, so the trip hides it and the return shows it.
class CurtainUI : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 1.0f;

    void FadeInMachineLevel(::Shop::Products::Base::ShopMachineSettings* settings);
    void FadeInVIPLevel(::Shop::Actors::Customers::Base::CustomerSettings* settings);
    void FadeOut();
    // Stops a running fade and sets the curtain's alpha, keeping its colour.
    void ResetCurtain(float defaultAlpha);

    engine::Image* curtain() const { return _curtain.get(); }

    static void Describe(engine::TypeInfo<CurtainUI>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Closes the curtain, then runs `onClosed`.
    template <class F>
    void Close(F onClosed);

    engine::Ref<engine::Image> _curtain;
    bool _initialized = false;
};

}  // namespace UI
