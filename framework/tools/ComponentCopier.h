#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <type_traits>

namespace Brackwell::Utilities::Helpers {

// Copies one component's settings onto another of the same type, through
// what the type registry knows of it: the fields and properties the type
// itself describes (not those of its bases, and not run-time state, which
// the registry does not list).
class ComponentCopier {
public:
    ComponentCopier() = delete;

    // `comp` as T with `other`'s values, or none (and nothing changed) when
    // the two are not of the same run-time type.
    template <class T>
    static T* GetCopyOf(engine::Component* comp, const T* other) {
        static_assert(std::is_base_of_v<engine::Component, T>);
        if (!comp || !other || !CopyDeclared(*comp, *other)) return nullptr;
        return dynamic_cast<T*>(comp);
    }

    // A new T on `go` with `toAdd`'s values (it wakes before they are copied,
    // as any component added at run time does).
    template <class T>
    static T* AddComponent(engine::GameObject& go, const T& toAdd) {
        T& added = go.AddComponent<T>();
        return GetCopyOf<T>(&added, &toAdd);
    }

    // The untyped copy: false when the run-time types differ.
    static bool CopyDeclared(engine::Component& comp, const engine::Component& other);
};

}  // namespace Brackwell::Utilities::Helpers
