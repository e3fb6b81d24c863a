#include "framework/tools/ComponentCopier.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRecord.h"
#include "engine/scene/LoadContext.h"

#include <exception>
#include <typeinfo>

namespace Brackwell::Utilities::Helpers {

bool ComponentCopier::CopyDeclared(engine::Component& comp, const engine::Component& other) {
    if (typeid(comp) != typeid(other)) return false;
    const engine::TypeRecord* record = engine::TypeRegistry::Of(comp);
    // A type the registry does not know has nothing to copy, but is the same type.
    if (!record || !record->cast || record->type != std::type_index(typeid(comp))) return true;
    void* dst = record->cast(&comp);
    const void* src = record->cast(const_cast<engine::Component*>(&other));
    if (!dst || !src || dst == src) return true;
    // Same-object references stay as they are: the copy is not a clone.
    engine::CloneContext ctx;
    for (const engine::FieldRecord& field : record->fields) {
        try {
            field.copy(src, dst, ctx);
        } catch (const std::exception& e) {
            // One field that cannot be copied costs only itself.
            engine::Log::Warning("ComponentCopier: " + record->name + "." + field.name + " not copied: " + e.what());
        }
    }
    return true;
}

}  // namespace Brackwell::Utilities::Helpers
