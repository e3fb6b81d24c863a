/*
 * Keeps a canvas fitted to the screen and tells where it stands among other canvases. The root is
 * looked up afresh by walking the parents, passing over switched-off canvases, so nothing has to
 * be updated when the tree changes. Screen size and scale factor meet in UpdateScreenRect, which
 * writes the rect only when something differs from what it last applied. Enabling places the rect
 * before registering with CanvasSystem, which repeats the placing at frame start.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/scene/FieldTraits.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

void Canvas::Describe(TypeInfo<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Requires<RectTransform>();
}

void Canvas::Awake() {
    // Serials start at 1 and follow the order of Awake; CanvasSystem breaks ties in sort order
    // with them.
    static uint64_t next = 0;
    _serial = ++next;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

RenderMode Canvas::KindOf(const GameObject& element) {
    const Canvas* root = nullptr;
    // Starts at the element itself and keeps overwriting, so the topmost enabled canvas wins.
    for (const Transform* t = &element.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root ? root->renderMode : RenderMode::ScreenSpaceOverlay;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

void Canvas::SetScaleFactor(float factor) {
    // UpdateScreenRect divides by the factor, so zero, negative and non-finite values become 1.
    _scaleFactor = std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
    UpdateScreenRect();
}

void Canvas::UpdateScreenRect() {
    if (renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    int w = Screen::width(), h = Screen::height();
    // The position is compared too, so a canvas that was moved goes back to the screen centre even
    // when screen and scale are unchanged.
    if (w == _appliedWidth && h == _appliedHeight && _scaleFactor == _appliedScale &&
        rt->localPosition() == Vector3(w * 0.5f, h * 0.5f, 0.0f))
        return;
    _appliedWidth = w;
    _appliedHeight = h;
    _appliedScale = _scaleFactor;
    // A root canvas has no parent rect: its anchors meet at the origin, so the
    // anchored position is the pivot's place on screen.
    RectLayout l;
    l.anchorMin = l.anchorMax = {0.0f, 0.0f};
    l.pivot = {0.5f, 0.5f};
    // At 1920x1080 with factor 2 the rect is 960x540 units; the local scale of 2 brings it back to
    // 1920x1080 pixels around (960, 540).
    l.sizeDelta = {w / _scaleFactor, h / _scaleFactor};
    l.anchoredPosition = {w * 0.5f, h * 0.5f};
    rt->SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    rt->SetLocalScale(Vector3(_scaleFactor, _scaleFactor, 1.0f));
    rt->SetLayout(l);
}

void Canvas::OnEnable() {
    UpdateScreenRect();
    World::Current().GetSystem<CanvasSystem>().Register(*this);
}

void Canvas::OnDisable() {
    if (CanvasSystem* s = World::Current().FindSystem<CanvasSystem>()) s->Unregister(*this);
}

}  // namespace engine

ENGINE_COMPONENT(engine::Canvas)
