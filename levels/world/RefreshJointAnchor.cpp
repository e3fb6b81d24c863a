/*
 * Writes anchorX into the hinge each frame; AdjustAnchor changes only anchorX, so the joint
 * follows at the next Update.
 */
#include "levels/world/RefreshJointAnchor.h"

void RefreshJointAnchor::Describe(engine::TypeInfo<RefreshJointAnchor>& t) {
    t.Base<engine::Behaviour>()
        .Field("hjoint", &RefreshJointAnchor::hjoint)
        .Field("anchorX", &RefreshJointAnchor::anchorX)
        .Field("leftOffset", &RefreshJointAnchor::leftOffset)
        .Field("rightOffset", &RefreshJointAnchor::rightOffset)
        .Operation("AdjustAnchor", &RefreshJointAnchor::AdjustAnchor);
}

void RefreshJointAnchor::Update() {
    if (hjoint) hjoint->connectedAnchor = engine::Vector3(anchorX, 0.0f, 0.0f);
}

// From anchorX 1 and an adjustment of 0.5, leftOffset gives 0.5 and rightOffset 1.5.
void RefreshJointAnchor::AdjustAnchor(float offsetAdjustment) {
    if (leftOffset) anchorX -= offsetAdjustment;
    if (rightOffset) anchorX += offsetAdjustment;
}

ENGINE_COMPONENT(RefreshJointAnchor)
