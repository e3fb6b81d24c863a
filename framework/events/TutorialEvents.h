#pragma once
#include "engine/core/Event.h"

// The tutorial level's cues.
class TutorialEvents {
public:
    TutorialEvents() = delete;

    inline static engine::Event<> OnFunnelAreaHit;
    inline static engine::Event<> OnShowFunnelOutline;
    inline static engine::Event<> OnHideFunnelOutline;

    static void FunnelAreaHit() { OnFunnelAreaHit.Raise(); }
    static void ShowFunnelOutline() { OnShowFunnelOutline.Raise(); }
    static void HideFunnelOutline() { OnHideFunnelOutline.Raise(); }
};
