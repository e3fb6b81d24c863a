// Scene-data registration of the core's own component types.
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/scene/FieldTraits.h"

namespace engine {
namespace {

// Constructing this fills the registry records of both types.
struct CoreRegistration {
    CoreRegistration() {
        TypeRecord& t = TypeRegistry::Ensure(typeid(Transform));
        t.kind = TypeRecord::Kind::Component;
        // dynamic_cast runs before the conversion to void*, so the result points at the Transform
        // itself and is null for an object of another type.
        t.cast = [](Object* o) -> void* { return static_cast<void*>(dynamic_cast<Transform*>(o)); };

        TypeRecord& b = TypeRegistry::Ensure(typeid(Behaviour));
        b.kind = TypeRecord::Kind::Component;
        b.cast = [](Object* o) -> void* { return static_cast<void*>(dynamic_cast<Behaviour*>(o)); };
        TypeInfo<Behaviour> info(b);
        info.Property<bool>("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
    }
};

// Its constructor runs during static initialisation, so both records are filled without an
// explicit call.
const CoreRegistration g_coreRegistration;

}  // namespace
}  // namespace engine
