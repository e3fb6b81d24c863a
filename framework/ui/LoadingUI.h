#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Text;
}

// Shows the build version ("v" and the application's version) on a label.
class LoadingUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> buildVersion;

    static void Describe(engine::TypeInfo<LoadingUI>& type);

protected:
    void Awake() override;
};
