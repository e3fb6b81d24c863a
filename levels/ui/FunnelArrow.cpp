/*
 * Deactivates its own object when the funnel area is hit, or already at Start if there is no
 * tutorial handler.
 */
#include "levels/ui/FunnelArrow.h"

#include "framework/events/TutorialEvents.h"
#include "levels/ui/TutorialHandler.h"

void FunnelArrow::Describe(engine::TypeInfo<FunnelArrow>& t) {
    t.Base<engine::Behaviour>().Operation("HideArrow", &FunnelArrow::HideArrow);
}

void FunnelArrow::Start() {
    if (!Managers::Tutorial::TutorialHandler::Instance()) HideArrow();
}

void FunnelArrow::OnEnable() { TutorialEvents::OnFunnelAreaHit.Add(this, &FunnelArrow::HideArrow); }

void FunnelArrow::OnDisable() { TutorialEvents::OnFunnelAreaHit.Remove(this, &FunnelArrow::HideArrow); }

// The whole object is switched off, not just this component.
void FunnelArrow::HideArrow() { gameObject().SetActive(false); }

ENGINE_COMPONENT(FunnelArrow)
