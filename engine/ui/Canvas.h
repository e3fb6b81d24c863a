#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

#include <array>

namespace engine {

class GameObject;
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
// characters) and is seen and hit through the main camera.
//
// Canvases draw by sort order (higher on top), and the topmost element under
// the pointer gets it; overlay canvases lie over every world-space one. At one
// sort order, canvases go by creation. A canvas inside another one draws in
// its place among its parent's elements, unless it overrides the sorting:
// then its part is drawn and hit by its own sort order among all canvases of
// its root's kind (a popup at 10 inside a heads-up bar at 0 lies over a later
// canvas at 5), and over its parent at an equal order. A nested canvas takes
// its kind (overlay or world space) from its root; a switched-off one hides
// its part.
//
// A RectMask2D clips drawing and hits on both kinds: on a world-space canvas
// it clips to the screen bounds of its rect as the main camera sees it (a mask
// partly behind the camera does not clip).
class Canvas : public Behaviour {
public:
    static void Describe(TypeInfo<Canvas>& t);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // Only for a canvas inside another: sort its part by its own sortingOrder.
    bool overrideSorting = false;

    // Set by a canvas scaler; 1 otherwise.
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);

    // The kind of canvas an element is drawn on: its root canvas's (an
    // overlay when it is on none).
    static RenderMode KindOf(const GameObject& element);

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
