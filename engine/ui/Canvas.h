#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

#include <array>

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// Names of the members in designer data and log lines.
template <class E>
struct EnumNames;
template <>
struct EnumNames<RenderMode> {
    static constexpr std::array<const char*, 2> names{"ScreenSpaceOverlay", "WorldSpace"};
};

// The root of a tree of interface elements. A screen-space overlay canvas
// covers the screen: its rect is the screen divided by the scale factor, and
// every element's world position is in screen pixels with the origin at the
// bottom left. A world-space canvas is placed like any object (bubbles over
// characters). Canvases draw by sort order (higher on top), and the topmost
// element under the pointer gets it. A canvas inside another one only
// changes the sort order of its part.
class Canvas : public Behaviour {
public:
    static void Describe(TypeInfo<Canvas>& t);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    // Set by a canvas scaler; 1 otherwise.
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform* rectTransform() const;

    // Places a screen-space root canvas over the screen now (also done at
    // every frame start when the screen or the scale changed).
    void UpdateScreenRect();
    uint64_t creationSerial() const { return _serial; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _scaleFactor = 1.0f;
    int _appliedWidth = -1, _appliedHeight = -1;
    float _appliedScale = -1.0f;
    uint64_t _serial = 0;
};

}  // namespace engine
