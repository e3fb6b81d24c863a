#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/PersistentEvent.h"
#include "engine/scene/TypeRegistry.h"

// Marks a shop object that is hidden while a cargo level runs over the shop.
// It joins the continuity manager's list at its first frame, so an object
// that starts hidden never joins.
class ContinuityUnit : public engine::Behaviour {
public:
    engine::PersistentEvent onEnable;   // designer-wired: after the object is shown
    engine::PersistentEvent onDisable;  // designer-wired: before the object is hidden

    // Runs onDisable, then hides the object if it still exists.
    void DisableObject();
    // Shows the object if it still exists, then runs onEnable.
    void EnableObject();

    static void Describe(engine::TypeInfo<ContinuityUnit>& type);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool ObjectExists() const;
};
