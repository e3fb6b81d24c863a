/*
 * Keeps a list of material slots and registers the component with the world's RenderSystem while
 * it is enabled. A slot's shared reference is the material it draws with; InstanceOf replaces it
 * with a private clone owned by the same slot, so SlotMaterial needs no separate case for
 * instances. Setting materials rewrites those references and drops instances that are no longer
 * used.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/FieldTraits.h"

namespace engine {

void Renderer::Describe(TypeInfo<Renderer>& t) {
    t.Base<Behaviour>().Property<std::vector<Ref<Material>>>("materials", &Renderer::sharedMaterialRefs,
                                                             &Renderer::SetSharedMaterialRefs);
}

Renderer::~Renderer() = default;

void Renderer::OnEnable() { World::Current().GetSystem<RenderSystem>().Add(this); }
void Renderer::OnDisable() {
    // Disabling can happen with no current world or no RenderSystem, so this looks the system up
    // and skips the removal if either is absent.
    if (auto* s = World::HasCurrent() ? World::Current().FindSystem<RenderSystem>() : nullptr) s->Remove(this);
}

std::vector<Ref<Material>> Renderer::sharedMaterialRefs() const {
    std::vector<Ref<Material>> out;
    for (auto& s : _slots) out.push_back(s.shared);
    return out;
}

void Renderer::SetSharedMaterialRefs(std::vector<Ref<Material>> refs) {
    _slots.clear();
    _slots.resize(refs.size());
    for (size_t i = 0; i < refs.size(); ++i) _slots[i].shared = refs[i];
}

Material* Renderer::sharedMaterial() const { return _slots.empty() ? nullptr : _slots[0].shared.get(); }

void Renderer::SetSharedMaterial(Material* m) {
    if (_slots.empty()) _slots.resize(1);
    _slots[0].shared = m;
    // Assigning the slot's own instance back must not destroy it; any other material makes the old
    // copy useless.
    if (_slots[0].instance && _slots[0].instance.get() != m) _slots[0].instance.reset();
}

std::vector<Material*> Renderer::sharedMaterials() const {
    std::vector<Material*> out;
    for (auto& s : _slots) out.push_back(s.shared.get());
    return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& ms) {
    std::vector<Slot> slots(ms.size());
    for (size_t i = 0; i < ms.size(); ++i) {
        // The instance is moved, so if the same pointer appears twice in the list only the first
        // slot owns it. Instances not listed die with the old slots.
        slots[i].shared = ms[i];
        // Giving back one of our own instances keeps it alive in its slot.
        for (auto& old : _slots)
            if (old.instance && old.instance.get() == ms[i]) slots[i].instance = std::move(old.instance);
    }
    _slots = std::move(slots);
}

Material* Renderer::InstanceOf(size_t i) {
    Slot& s = _slots[i];
    // An instance counts only while the slot still draws with it; otherwise a new clone is made
    // from the current shared material. An empty slot gets a default material instead. The index
    // must be in range.
    if (s.instance && s.shared.get() == s.instance.get()) return s.instance.get();
    Material* src = s.shared.get();
    s.instance = src ? src->Clone() : std::make_unique<Material>();
    if (!src) s.instance->name = "Default (Instance)";
    s.shared = s.instance.get();
    return s.instance.get();
}

Material* Renderer::material() {
    if (_slots.empty()) _slots.resize(1);
    return InstanceOf(0);
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (size_t i = 0; i < _slots.size(); ++i) out.push_back(InstanceOf(i));
    return out;
}

Material* Renderer::SlotMaterial(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(_slots.size())) return nullptr;
    return _slots[static_cast<size_t>(slot)].shared.get();
}

}  // namespace engine

ENGINE_COMPONENT(engine::Renderer)
