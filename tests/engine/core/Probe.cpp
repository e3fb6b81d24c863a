/*
 * Holds the journal that the probes share and registers the test types with the engine, so that
 * content files can name them.
 */
#include "tests/engine/core/Probe.h"

#include "engine/core/Objects.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistry.h"

namespace coretest {

std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

void Probe::Awake() {
    Note("Awake");
    // Noted first, so the journal shows Awake even for a probe that ends itself here.
    if (destroySelfInAwake) engine::Destroy(&gameObject());
}

void UseTestContent() {
    engine::Resources::SetContentRoot(CORE_TEST_CONTENT);
    Journal().clear();
}

}  // namespace coretest

ENGINE_COMPONENT(coretest::Probe)
ENGINE_COMPONENT(coretest::EarlyProbe)
ENGINE_COMPONENT(coretest::NeedsProbe)
ENGINE_STRUCT(coretest::Item)
ENGINE_ASSET(coretest::ProbeSettings)
