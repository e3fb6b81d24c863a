#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Ease.h"
#include "levels/transport/EmojiType.h"

#include <vector>

namespace engine {
class RectTransform;
}

namespace Emojis {

// The emoji templates of one mood.
struct EmojiSet {
    EmojiType type = EmojiType::Neutral;
    std::vector<engine::Ref<engine::GameObject>> prefabs;

    static void Describe(engine::TypeInfo<EmojiSet>& t);

    EmojiType Type() const { return type; }
    // None when the set is empty.
    engine::GameObject* GetRandomPrefab() const;
};

// The bubble over a character's head: pops an emoji up, holds it a moment
// and shrinks away.
class EmojiHandler : public engine::Behaviour {
public:
    std::vector<EmojiSet> emojis;
    engine::Ref<engine::RectTransform> anchor;
    float showDuration = 1.0f;
    engine::Ease showEase = engine::Ease::OutBack;
    float hideDuration = 0.5f;
    float hideDelay = 2.0f;
    engine::Ease hideEase = engine::Ease::InBack;

    static void Describe(engine::TypeInfo<EmojiHandler>& t);

    engine::GameObject* current() const { return _current.get(); }
    void ShowEmoji(EmojiType type);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Hide();

    engine::Ref<engine::GameObject> _current;
    engine::Vector3 _originalScale{1.0f};
};

}  // namespace Emojis
