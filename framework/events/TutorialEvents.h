/*
 * Static channels with one raising function apiece, so a cue's sender and its listeners share this
 * class and need no instance or reference to each other.
 */
#pragma once
#include "engine/core/Channel.h"

// The tutorial level's cues.
class TutorialEvents {
public:
    TutorialEvents() = delete;

    inline static engine::Channel<> OnFunnelAreaHit;
    inline static engine::Channel<> OnShowFunnelOutline;
    inline static engine::Channel<> OnHideFunnelOutline;

    static void FunnelAreaHit() { OnFunnelAreaHit.Raise(); }
    static void ShowFunnelOutline() { OnShowFunnelOutline.Raise(); }
    static void HideFunnelOutline() { OnHideFunnelOutline.Raise(); }
};
