/*
 * Builds game objects and keeps their components, layer and active flag. Both ways of adding a
 * component attach its missing registered requirements first and end in AttachComponent, which
 * sets the back pointer, takes ownership and, on an active object, has the world sync the
 * component. Layer and active state are stored before anyone is told, so hooks read the new value.
 * SendMessage finds operations through type records, not virtual calls.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRecord.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(const std::string& name, Transform* parent) {
    World& w = World::Current();
    return w.NewObject(name, w.RunningScene(), parent, false);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning(fmt::format("'{}': layer {} is outside 0..31", name, layer));
        return;
    }
    if (_layer == layer) return;
    _layer = layer;
    // The hooks run while the live list is walked, so an override must not add components to this
    // object.
    for (auto& c : _components) c->OnLayerChanged();
}

void GameObject::SetActive(bool active) {
    // Only the object's own flag is compared and stored here; the effective state, which also
    // depends on the parents, is left to the world.
    if (_activeSelf == active) return;
    _activeSelf = active;
    World::Current().RefreshActive(*this);
}

namespace {
// Tests the exact type first, which also works for a type without a record, then walks the
// registered bases, so a derived component satisfies a requirement for its base.
bool HasType(const GameObject& go, std::type_index type) {
    for (auto& c : go.components()) {
        if (std::type_index(typeid(*c)) == type) return true;
        for (const TypeRecord* r = TypeRegistry::Of(*c); r; r = r->base())
            if (r->type == type) return true;
    }
    return false;
}
}  // namespace

Component& GameObject::AddComponentOfType(const std::type_info& type, std::unique_ptr<Component> (*make)()) {
    if (const TypeRecord* record = TypeRegistry::Find(type)) {
        for (std::type_index req : record->required) {
            // Asked afresh on each turn, so a requirement met by one attached earlier in this loop
            // is not added twice.
            if (HasType(*this, req)) continue;
            const TypeRecord* rr = TypeRegistry::Find(req);
            if (!rr || !rr->create) {
                Log::Warning(fmt::format("'{}': {} needs a {} that is not registered", name, record->name,
                                         rr ? rr->name : ShortTypeName(req)));
                continue;
            }
            // The result stays owned as an Object until the cast succeeds, so a record that makes
            // something else has its object destroyed, not leaked.
            std::unique_ptr<Object> obj = rr->create();
            auto* comp = dynamic_cast<Component*>(obj.get());
            if (!comp) continue;
            obj.release();
            AttachComponent(std::unique_ptr<Component>(comp), true);
        }
    }
    return AttachComponent(make(), true);
}

Component* GameObject::AddComponent(const std::string& typeName) {
    const TypeRecord* record = TypeRegistry::Find(typeName);
    if (!record || record->kind != TypeRecord::Kind::Component || !record->create) {
        Log::Error(fmt::format("'{}': unknown component type \"{}\"", name, typeName));
        return nullptr;
    }
    auto make = record->create;
    std::unique_ptr<Object> obj = make();
    auto* comp = dynamic_cast<Component*>(obj.get());
    if (!comp) return nullptr;
    obj.release();
    // Already constructed at this point, but attached after its requirements, so its wake-up can
    // find them.
    std::unique_ptr<Component> owned(comp);
    // Requirements first, as for the typed overload.
    for (std::type_index req : record->required) {
        if (HasType(*this, req)) continue;
        const TypeRecord* rr = TypeRegistry::Find(req);
        if (!rr || !rr->create) continue;
        std::unique_ptr<Object> r = rr->create();
        if (auto* rc = dynamic_cast<Component*>(r.get())) {
            r.release();
            AttachComponent(std::unique_ptr<Component>(rc), true);
        }
    }
    return &AttachComponent(std::move(owned), true);
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component, bool runLifecycle) {
    // Taken before the pointer is moved away; the component stays where it is on the heap, so the
    // reference remains valid.
    Component& c = *component;
    c._gameObject = this;
    World& world = World::Current();
    if (auto* t = dynamic_cast<Transform*>(&c); t && _transform && t != _transform) {
        // An interface rect replaces the plain transform, keeping its place.
        t->TakeOver(*_transform);
        // The slot is searched while _transform still points to the old transform. Filling the
        // slot destroys that one, so TakeOver has to run before.
        auto it = std::find_if(_components.begin(), _components.end(),
                               [this](auto& p) { return p.get() == _transform; });
        _transform = t;
        *it = std::move(component);
        return c;
    }
    _components.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(&c)) world.RegisterBehaviour(*b);
    if (runLifecycle && _activeInHierarchy) world.SyncComponent(c);
    return c;
}

bool GameObject::SendMessage(const std::string& op) {
    bool any = false;
    // An operation may add or remove components, so the walk uses a copy made of Refs; one that is
    // gone by its turn reads as null and is skipped.
    std::vector<Ref<Component>> comps;
    for (auto& c : _components) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c) continue;
        const TypeRecord* r = TypeRegistry::Of(*c);
        if (!r) continue;
        const OperationRecord* opRec = r->FindOperation(op);
        if (!opRec) continue;
        // Find the record that declares it, to cast to the right base.
        const TypeRecord* owner = r;
        while (owner) {
            bool here = std::any_of(owner->operations.begin(), owner->operations.end(),
                                    [&](auto& o) { return o.name == op; });
            if (here) break;
            owner = owner->base();
        }
        if (!owner || !owner->cast) continue;
        // The call takes a bare void pointer, so it must point to the declaring type's part of the
        // object, which can lie at another address than the Component part.
        void* self = owner->cast(c);
        if (!self) continue;
        any = true;
        opRec->call(self, OpArg{});
    }
    return any;
}

}  // namespace engine
