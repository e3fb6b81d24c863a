#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/TypeRegistry.h"

#include <memory>
#include <vector>

namespace engine {

// Something drawn with materials, one a slot. Shared materials are assets
// many renderers use; reading `material()` or `materials()` gives this
// renderer its own copies (made on first access, kept after), so changing
// them leaves the shared ones and other renderers alone.
class Renderer : public Behaviour {
public:
    static void Describe(TypeInfo<Renderer>& t);
    ~Renderer() override;

    // Slot 0.
    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* m);
    std::vector<Material*> sharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& ms);

    // This renderer's instance of slot 0 (created from the shared one).
    Material* material();
    // Assigns slot 0 as given (no copy is made).
    void SetMaterial(Material* m) { SetSharedMaterial(m); }
    std::vector<Material*> materials();
    void SetMaterials(const std::vector<Material*>& ms) { SetSharedMaterials(ms); }

    // The material a slot draws with now (instance or shared), null when empty.
    Material* SlotMaterial(int slot) const;
    int materialCount() const { return static_cast<int>(_slots.size()); }

    virtual Bounds bounds() const { return Bounds(); }

    // The shared slots as designer data ("materials": ["materials/Red"]).
    std::vector<Ref<Material>> sharedMaterialRefs() const;
    void SetSharedMaterialRefs(std::vector<Ref<Material>> refs);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Slot {
        Ref<Material> shared;
        std::unique_ptr<Material> instance;  // this renderer's copy, once asked for
    };
    Material* InstanceOf(size_t slot);
    std::vector<Slot> _slots;
};

}  // namespace engine
