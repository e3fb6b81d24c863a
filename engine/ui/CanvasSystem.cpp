/*
 * Keeps the registered canvases and scalers and runs the interface through each frame. At frame
 * start the scalers and canvas rects are refreshed, then one pointer sample is routed, so hits are
 * tested against up-to-date root rects. At render time the draw list is rebuilt and drawn. Both
 * paths share CanvasesInOrder and CollectGraphics: drawing walks their results forwards and
 * Raycast walks them backwards, which keeps what is hit in step with what is seen. The press and
 * drag receivers are held between frames until the release.
 */
#include "engine/ui/CanvasSystem.h"

#include "engine/core/Callbacks.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {
PointerSample FromInput() {
    PointerSample p;
    p.down = Input::GetMouseButtonDown(0);
    p.held = Input::GetMouseButton(0);
    p.up = Input::GetMouseButtonUp(0);
    p.position = Vector2(Input::mousePosition());
    return p;
}

CanvasSystem::PointerSource& Source() {
    // One source serves every CanvasSystem, and it outlives any of them.
    static CanvasSystem::PointerSource source = FromInput;
    return source;
}

template <class T>
void Prune(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

// The screen-space bounds of a rect (masks of rotated rects clip to their
// bounds). World-space rects are seen through `camera`; false when the rect
// is partly behind it.
bool ScreenBounds(const RectTransform& rt, const Camera* camera, Rect& out) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    if (camera)
        for (Vector3& p : c) {
            p = camera->WorldToScreenPoint(p);
            // A corner at or behind the camera has no usable screen place. Written as a negation
            // so that a NaN depth is refused too.
            if (!(p.z > 0.0f)) return false;
        }
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    out = Rect::MinMax(x0, y0, x1, y1);
    return true;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rects that do not meet give an empty rect, not an inverted one: x ranges 0..10 and 20..30
    // give 20..20.
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// The screen clip of every mask above `go`; false when there is none. On a
// world-space canvas the masks are seen through `camera`, and without one
// nothing is clipped.
bool MaskClip(const GameObject& go, bool worldSpace, const Camera* camera, Rect& clip) {
    if (worldSpace && !camera) return false;
    bool any = false;
    // The walk starts at the object itself, so a mask also clips graphics on its own object.
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        auto* mask = t->gameObject().GetComponent<RectMask2D>();
        auto* rt = dynamic_cast<const RectTransform*>(t);
        if (!mask || !rt || !mask->isActiveAndEnabled()) continue;
        Rect r;
        // Only this mask is passed over; the others on the way up still clip.
        if (!ScreenBounds(*rt, worldSpace ? camera : nullptr, r)) continue;
        // The caller's rect holds nothing meaningful before the first mask, so that one is taken
        // whole.
        clip = any ? Intersect(clip, r) : r;
        any = true;
    }
    return any;
}

// Where a nested canvas sorts: the root above it (null when a switched-off
// canvas between them hides it) and how deep below the root it lies.
Canvas* SortRoot(const Canvas& canvas, int& depth) {
    Canvas* root = const_cast<Canvas*>(&canvas);
    bool hidden = false;
    depth = 0;
    int level = 0;
    for (Transform* t = canvas.transform().parent(); t; t = t->parent()) {
        Canvas* c = t->gameObject().GetComponent<Canvas>();
        if (!c) continue;
        // Switched-off canvases count as levels too. With root, A and B nested in that order, A
        // gets depth 1 and B depth 2.
        ++level;
        if (!c->enabled()) {
            hidden = true;
            continue;
        }
        // A switched-off canvas hides this one only when an enabled canvas lies above it. With
        // none above, the canvas found so far stays the root.
        if (hidden) return nullptr;  // an enabled canvas above a switched-off one
        root = c;
        depth = level;
    }
    return root;
}

}  // namespace

void CanvasSystem::SetPointerSource(PointerSource source) { Source() = std::move(source); }

void CanvasSystem::Register(Canvas& canvas) {
    // Registering twice keeps one entry; a second one would draw the canvas twice.
    for (auto& c : _canvases)
        if (c.get() == &canvas) return;
    _canvases.emplace_back(&canvas);
}
void CanvasSystem::Unregister(Canvas& canvas) {
    // Empty references are cleared out in the same pass.
    _canvases.erase(std::remove_if(_canvases.begin(), _canvases.end(),
                                   [&](const Ref<Canvas>& r) { return !r || r.get() == &canvas; }),
                    _canvases.end());
}
void CanvasSystem::Register(CanvasScaler& scaler) {
    for (auto& s : _scalers)
        if (s.get() == &scaler) return;
    _scalers.emplace_back(&scaler);
}
void CanvasSystem::Unregister(CanvasScaler& scaler) {
    _scalers.erase(std::remove_if(_scalers.begin(), _scalers.end(),
                                  [&](const Ref<CanvasScaler>& r) { return !r || r.get() == &scaler; }),
                   _scalers.end());
}

Behaviour* CanvasSystem::pressed() const { return _press.get(); }

void CanvasSystem::RefreshCanvases() {
    Prune(_canvases);
    Prune(_scalers);
    // Scalers go first so that the canvases below are placed with this frame's factor. Both loops
    // run over copies, so the lists may change meanwhile without breaking the iteration.
    for (auto& s : std::vector<Ref<CanvasScaler>>(_scalers))
        if (s && s->isActiveAndEnabled()) s->Apply();
    for (auto& c : std::vector<Ref<Canvas>>(_canvases))
        if (c && c->isActiveAndEnabled()) c->UpdateScreenRect();
}

std::vector<CanvasSystem::SortedCanvas> CanvasSystem::CanvasesInOrder() {
    Prune(_canvases);
    struct Entry {
        SortedCanvas part;
        int order;
        uint64_t rootSerial;
        int depth;
        uint64_t serial;
    };
    std::vector<Entry> entries;
    for (auto& c : _canvases) {
        if (!c || !c->isActiveAndEnabled() || c->isDestroyPending()) continue;
        int depth = 0;
        Canvas* root = SortRoot(*c, depth);
        // A nested canvas that does not sort itself gets no entry, because CollectGraphics reaches
        // it through its parent.
        if (!root || (root != c.get() && !c->overrideSorting)) continue;
        entries.push_back({{c.get(), root->renderMode == RenderMode::WorldSpace}, c->sortingOrder,
                           root->creationSerial(), depth, c->creationSerial()});
    }
    // At one order: by the roots' creation, and a nested part over its parent.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Take roots A (serial 1) and B (serial 2) and an overriding canvas (serial 3) directly
        // inside A, all at order 0. The keys (0,1,0,1), (0,1,1,3) and (0,2,0,2) draw A, then its
        // nested part, then B.
        return std::tie(a.order, a.rootSerial, a.depth, a.serial) < std::tie(b.order, b.rootSerial, b.depth, b.serial);
    });
    std::vector<SortedCanvas> parts;
    parts.reserve(entries.size());
    for (const Entry& e : entries) parts.push_back(e.part);
    return parts;
}

void CanvasSystem::CollectGraphics(Canvas& canvas, std::vector<Graphic*>& out) {
    struct Walk {
        static void Go(GameObject& go, std::vector<Graphic*>& out, bool isTop) {
            if (!go.activeInHierarchy()) return;
            // The starting canvas skips this test, or a canvas that overrides the sorting would
            // leave out its own part.
            if (!isTop)
                if (auto* c = go.GetComponent<Canvas>()) {
                    // A nested canvas that is switched off hides its part; one
                    // that sorts itself is drawn in its own turn.
                    if (!c->enabled() || c->overrideSorting) return;
                }
            // An object's own graphics come before its children's, and children go in sibling
            // order, so later ones lie on top.
            for (auto& comp : go.components())
                if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->isActiveAndEnabled() && !g->isDestroyPending())
                    out.push_back(g);
            for (Transform* child : go.transform().children()) Go(child->gameObject(), out, false);
        }
    };
    Walk::Go(canvas.gameObject(), out, true);
}

GameObject* CanvasSystem::Raycast(Vector2 point) {
    std::vector<SortedCanvas> parts = CanvasesInOrder();
    // Overlay canvases lie over the world: they are asked first, each by
    // sort order from the top; world-space canvases after, seen through the
    // main camera.
    std::stable_partition(parts.begin(), parts.end(), [](const SortedCanvas& c) { return c.worldSpace; });
    Camera* camera = nullptr;
    Ray ray;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        bool world = it->worldSpace;
        if (world && !camera) {
            camera = Camera::main();
            // Only world-space parts remain from here on, and they cannot be hit without a camera.
            if (!camera) return nullptr;
            ray = camera->ScreenPointToRay({point.x, point.y, 0.0f});
        }
        std::vector<Graphic*> graphics;
        CollectGraphics(*it->canvas, graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            if (!graphic->raycastTarget) continue;
            RectTransform* rt = graphic->rectTransform();
            Vector2 local;
            if (!rt) continue;
            // The point is taken into the rect's own space, so rotated and scaled elements are
            // tested by their true shape and not by their screen bounds.
            bool onPlane = world ? rt->RayToLocal(ray.origin, ray.direction, local) : rt->ScreenToLocal(point, local);
            if (!onPlane || !rt->rect().Contains(local)) continue;
            if (!graphic->IsRaycastLocationValid(local)) continue;
            Rect clip;
            // The clip is in screen pixels on both kinds of canvas, hence the screen point and not
            // the local one.
            if (MaskClip(graphic->gameObject(), world, camera, clip) && !clip.Contains(point)) continue;
            // The search goes on to the graphics underneath when a group lets input through.
            if (!CanvasGroup::For(graphic->gameObject()).blocksRaycasts) continue;
            // The first graphic that passes ends the search even if nothing on it handles the
            // pointer, so a plain image blocks what is below it.
            return &graphic->gameObject();
        }
    }
    return nullptr;
}

PointerHandler* CanvasSystem::HandlerOf(Behaviour* b) { return dynamic_cast<PointerHandler*>(b); }

Behaviour* CanvasSystem::FindHandler(GameObject* from, bool drag) {
    // Climbs from the hit object to its parents, so a press on a label inside a button reaches the
    // button. Handlers that are switched off are passed over and the climb goes on.
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject().components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            PointerHandler* h = b ? HandlerOf(b) : nullptr;
            if (!h || !b->isActiveAndEnabled()) continue;
            if (drag ? h->takesDrag() : h->takesPress()) return b;
        }
    }
    return nullptr;
}

void CanvasSystem::OnFrameStart() {
    RefreshCanvases();
    PointerSample p;
    // With an empty source the default sample stands: not down, at (0, 0).
    if (Source()) p = Source()();
    Route(p);
}

void CanvasSystem::Route(const PointerSample& p) {
    _pointer = p;
    PointerEventData e;
    e.position = p.position;
    e.pressPosition = _pressPosition;
    e.delta = p.position - _lastPosition;

    // Game code may switch a control off from any callback, its own or
    // another's. A receiver that is no longer active and enabled hears nothing
    // more of this press, even if it comes back before the release: its
    // disable step has ended what it was doing.
    auto live = [](Ref<Behaviour>& r) -> Behaviour* {
        // Emptying the reference is what makes the loss last: a receiver switched back on later is
        // no longer known here.
        if (r && (!r->isActiveAndEnabled() || r->isDestroyPending())) r.Reset();
        return r.get();
    };
    // Checks the receiver anew before each call, since the callback just before may have switched
    // it off.
    auto send = [&](Ref<Behaviour>& r, auto&& fn) {
        Behaviour* b = live(r);
        PointerHandler* h = b ? HandlerOf(b) : nullptr;
        if (h) Callbacks::Run(b, [&] { fn(*h); });
    };

    if (p.down) {
        _pressPosition = e.pressPosition = p.position;
        // Movement before the press is not part of it, so a pointer that lands far from its last
        // place reports no jump.
        e.delta = {0.0f, 0.0f};
        e.hit = Raycast(p.position);
        // Press and drag receivers are looked up separately: for a button inside a scroll view,
        // the button can hold the press while the scroll view waits for a drag.
        _press = Ref<Behaviour>(FindHandler(e.hit, false));
        _drag = Ref<Behaviour>(FindHandler(e.hit, true));
        _dragging = false;
        _pressCancelled = false;
        // The other branches are skipped in this frame, so OnPointerHeld comes from the next frame
        // on.
        send(_press, [&](PointerHandler& h) { h.OnPointerDown(e); });
    } else if (p.held) {
        // Distance is measured from where the press began, not frame by frame. With the threshold
        // at 10, a move from (100, 100) to (106, 108) is exactly 10 and starts the drag.
        if (live(_drag) && !_dragging && glm::length(p.position - _pressPosition) >= dragThreshold) {
            _dragging = true;
            // A control that takes both press and drag keeps its press, and can still click at the
            // release.
            if (_press && _press.get() != _drag.get()) {
                // The drag belongs to something else (a scroll view under a
                // button): the press ends without a click.
                e.cancelled = true;
                send(_press, [&](PointerHandler& h) { h.OnPointerUp(e); });
                _press.Reset();
                _pressCancelled = true;
                // The same event goes on to the drag receiver, for which nothing was cancelled.
                e.cancelled = false;
            }
            send(_drag, [&](PointerHandler& h) { h.OnBeginDrag(e); });
        }
        // The first OnDrag follows OnBeginDrag in the same frame.
        if (_dragging) send(_drag, [&](PointerHandler& h) { h.OnDrag(e); });
        send(_press, [&](PointerHandler& h) { h.OnPointerHeld(e); });
    } else if (p.up) {
        // Release order is fixed: the drag ends, then the press goes up, then the click follows.
        e.hit = Raycast(p.position);
        if (_dragging) send(_drag, [&](PointerHandler& h) { h.OnEndDrag(e); });
        send(_press, [&](PointerHandler& h) { h.OnPointerUp(e); });
        // Handlers are compared, not hit objects, so pressing a button's image and releasing on
        // its label still clicks. The receiver is checked again because OnPointerUp may have
        // switched it off.
        if (!_pressCancelled && live(_press) && FindHandler(e.hit, false) == _press.get())
            send(_press, [&](PointerHandler& h) { h.OnPointerClick(e); });
        _press.Reset();
        _drag.Reset();
        _dragging = false;
    }
    // Stored last, because the delta above needs the previous frame's position.
    _lastPosition = p.position;
}

void CanvasSystem::BuildDrawList(UIDrawList& list) {
    list.Clear();
    Camera* camera = nullptr;
    bool cameraLooked = false;
    for (const SortedCanvas& part : CanvasesInOrder()) {
        // The camera is looked up once and only if a world-space part exists. The flag keeps a
        // missing camera from being searched for again at each part; masks then do not clip there.
        if (part.worldSpace && !cameraLooked) {
            camera = Camera::main();
            cameraLooked = true;
        }
        std::vector<Graphic*> graphics;
        CollectGraphics(*part.canvas, graphics);
        for (Graphic* g : graphics) {
            float alpha = CanvasGroup::For(g->gameObject()).alpha;
            Rect clip;
            bool clipped = MaskClip(g->gameObject(), part.worldSpace, camera, clip);
            // Set before each Populate, because neighbouring graphics can lie under different
            // masks.
            list.SetContext(clipped ? &clip : nullptr, part.worldSpace);
            g->Populate(list, alpha);
        }
    }
}

void CanvasSystem::OnRender() {
    // The list is a member so that lastDrawList can still show it after the frame was drawn.
    BuildDrawList(_drawList);
    _renderer.Draw(_drawList);
}

}  // namespace engine
