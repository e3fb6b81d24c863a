/*
 * Pops a random emoji of the requested mood up in a bubble and shrinks it away again. Scale alone
 * hides the bubble: OnEnable sets it to zero, ShowEmoji grows it to the size Awake recorded, and
 * the end of that tween calls Hide. With the default timings that is 1 second growing, 2 held and
 * 0.5 shrinking.
 */
#include "levels/transport/EmojiHandler.h"

#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/CustomLogger.h"

using Brackwell::Utilities::Debuggers::CustomLogger;

namespace Emojis {

void EmojiSet::Describe(engine::TypeInfo<EmojiSet>& t) {
    t.Field("type", &EmojiSet::type).Field("prefabs", &EmojiSet::prefabs);
}

engine::GameObject* EmojiSet::GetRandomPrefab() const {
    if (prefabs.empty()) return nullptr;
    // The index must stay below the size, so this relies on Range leaving out its upper bound:
    // three prefabs give 0, 1 or 2.
    return prefabs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(prefabs.size())))].get();
}

void EmojiHandler::Describe(engine::TypeInfo<EmojiHandler>& t) {
    t.Base<engine::Behaviour>()
        .Field("emojis", &EmojiHandler::emojis)
        .Field("anchor", &EmojiHandler::anchor)
        .Field("showDuration", &EmojiHandler::showDuration)
        .Field("showEase", &EmojiHandler::showEase)
        .Field("hideDuration", &EmojiHandler::hideDuration)
        .Field("hideDelay", &EmojiHandler::hideDelay)
        .Field("hideEase", &EmojiHandler::hideEase);
}

// Has to be read before OnEnable zeroes the scale, or the bubble would grow to nothing.
void EmojiHandler::Awake() { _originalScale = transform().localScale(); }

void EmojiHandler::OnEnable() { transform().SetLocalScale(engine::Vector3(0.0f)); }

void EmojiHandler::ShowEmoji(EmojiType type) {
    // Ends any show or hide still under way; a delayed shrink from the previous emoji would
    // otherwise cut this one short.
    engine::Tweens::Kill(transform());
    transform().SetLocalScale(engine::Vector3(0.0f));
    engine::Ref<EmojiHandler> self(this);
    engine::TransformTweens::Scale(transform(), _originalScale, showDuration).SetEase(showEase).OnComplete([self] {
        if (self) self->Hide();
    });
    if (_current) engine::Destroy(_current.get());
    _current.Reset();
    const EmojiSet* set = nullptr;
    // If two sets share a mood, the first one in the list is used.
    for (const EmojiSet& s : emojis)
        if (s.type == type) {
            set = &s;
            break;
        }
    engine::GameObject* prefab = set ? set->GetRandomPrefab() : nullptr;
    if (!prefab || !anchor) {
        // A missing picture leaves the bubble empty rather than the game in a fault.
        CustomLogger::LogWarning(this, std::string("No emoji to show for ") + engine::EnumNames<EmojiType>::names[static_cast<int>(type)]);
        return;
    }
    engine::GameObject& emoji = engine::Instantiate(*prefab, anchor.get());
    // Stretches the picture over the whole anchor; a prefab with a plain transform keeps its own
    // placement.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&emoji.transform())) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    _current = &emoji;
}

void EmojiHandler::Hide() {
    engine::Tweens::Kill(transform());
    transform().SetLocalScale(_originalScale);
    engine::TransformTweens::Scale(transform(), engine::Vector3(0.0f), hideDuration).SetDelay(hideDelay).SetEase(hideEase);
}

}  // namespace Emojis

ENGINE_STRUCT(Emojis::EmojiSet)
ENGINE_COMPONENT(Emojis::EmojiHandler)
