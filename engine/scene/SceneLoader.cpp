/*
 * Turns parsed scene data into game objects and copies objects that already exist. BuildRoots
 * builds each root with its components and children, then resolves references through the
 * LoadContext; Wake has to follow before those dormant roots come alive. An object based on a
 * template is first copied by Cloner, then adjusted by its own header and overrides. Cloner
 * creates the whole tree before it copies fields, so copied references have targets to land on.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/core/Scene.h"

#include <fmt/format.h>

namespace engine {
namespace {

// Works from the transform's current values, so a key that is left out keeps that part as it was.
// An unknown key gets a warning and the rest are still read.
void ReadTransform(Transform& t, const DataValue& v, LoadContext& ctx) {
    if (!v.IsObject()) return WarnType(ctx, v, "a transform object");
    for (const std::string& key : v.Keys()) {
        DataValue f = *v.Find(key);
        if (key == "position") {
            Vector3 p = t.localPosition();
            FieldTraits<Vector3>::Read(f, p, ctx);
            t.SetLocalPosition(p);
        } else if (key == "rotation") {
            Quaternion q = t.localRotation();
            FieldTraits<Quaternion>::Read(f, q, ctx);
            t.SetLocalRotation(q);
        } else if (key == "scale") {
            Vector3 s = t.localScale();
            // A single number stands for an even scale: 2 gives Vector3(2). If ReadFloat returns
            // nothing, the old scale is set again.
            if (f.IsNumber()) {
                if (auto uniform = ReadFloat(f, ctx)) s = Vector3(*uniform);
            } else {
                FieldTraits<Vector3>::Read(f, s, ctx);
            }
            t.SetLocalScale(s);
        } else {
            ctx.Warn(f, "a transform has position, rotation and scale, not \"" + key + "\"");
        }
    }
}

// Touches only what the data names. That lets the same code fill a new object, adjust a template
// copy and apply an override without resetting the other settings.
void ReadObjectHeader(GameObject& go, const DataValue& v, LoadContext& ctx) {
    if (auto n = v.Find("name")) FieldTraits<std::string>::Read(*n, go.name, ctx);
    if (auto t = v.Find("tag")) FieldTraits<std::string>::Read(*t, go.tag, ctx);
    if (auto l = v.Find("layer")) {
        if (auto name = l->AsString()) {
            int layer = ProjectSettings::LayerIndex(*name);
            if (layer < 0) ctx.Warn(*l, "unknown layer \"" + *name + "\"");
            else go.SetLayer(layer);
        } else if (l->IsNumber()) {
            if (auto i = ReadIntegerIn(*l, 0, 31, ctx)) go.SetLayer(static_cast<int>(*i));
        } else {
            WarnType(ctx, *l, "a layer name or number");
        }
    }
    if (auto a = v.Find("active")) {
        bool active = go.activeSelf();
        FieldTraits<bool>::Read(*a, active, ctx);
        go.SetActive(active);
    }
    if (auto t = v.Find("transform")) ReadTransform(go.transform(), *t, ctx);
}

// Keys listed here pass without a warning. A key newly read by ReadObjectHeader or BuildObjectAt
// has to be added as well, or files that use it will be warned about.
const char* kObjectKeys[] = {"name", "tag", "layer", "active", "transform", "components", "children",
                             "template", "overrides"};

void WarnUnknownKeys(const DataValue& v, LoadContext& ctx) {
    for (const std::string& key : v.Keys()) {
        bool known = false;
        for (const char* k : kObjectKeys) known |= key == k;
        if (!known) ctx.Warn(*v.Find(key), "unknown object key \"" + key + "\"");
    }
}

void BuildComponents(GameObject& go, const DataValue& list, LoadContext& ctx) {
    if (!list.IsArray()) return WarnType(ctx, list, "a list of components");
    for (size_t i = 0; i < list.Size(); ++i) {
        DataValue c = list.At(i);
        auto type = c.Find("type");
        auto typeName = type ? type->AsString() : std::nullopt;
        if (!typeName) {
            ctx.Warn(c, "a component needs a \"type\"");
            continue;
        }
        const TypeRecord* record = TypeRegistry::Find(*typeName);
        if (!record || record->kind != TypeRecord::Kind::Component || !record->create) {
            ctx.Warn(*type, "unknown component type \"" + *typeName + "\"; skipped");
            continue;
        }
        Component* comp = nullptr;
        // A transform type names the object's own transform, replaced if need be.
        if (record->type == std::type_index(typeid(Transform))) comp = &go.transform();
        else if (std::type_index(typeid(go.transform())) == record->type) comp = &go.transform();
        else comp = go.AddComponent(*typeName);
        if (comp) SceneLoader::ReadComponent(*comp, c, ctx);
    }
}

// Entries run in list order, so a later one wins where two set the same value. One entry can
// change the target's header and also the fields of one component.
void ApplyOverrides(GameObject& root, const DataValue& list, LoadContext& ctx) {
    if (!list.IsArray()) return WarnType(ctx, list, "a list of overrides");
    for (size_t i = 0; i < list.Size(); ++i) {
        DataValue o = list.At(i);
        GameObject* target = &root;
        if (auto p = o.Find("path")) {
            auto path = p->AsString();
            Transform* t = path && !path->empty() ? root.transform().Find(*path) : &root.transform();
            if (!t) {
                ctx.Warn(*p, "the template has no child \"" + path.value_or("") + "\"");
                continue;
            }
            target = &t->gameObject();
        }
        ReadObjectHeader(*target, o, ctx);
        auto compName = o.Find("component");
        if (!compName) continue;
        auto name = compName->AsString();
        Component* comp = nullptr;
        // Takes the first component that is of the named type or derives from it, so the name of a
        // base type matches too.
        for (auto& c : target->components()) {
            const TypeRecord* r = TypeRegistry::Of(*c);
            if (r && name && r->IsA(*name)) {
                comp = c.get();
                break;
            }
        }
        if (!comp) {
            ctx.Warn(*compName, "'" + target->name + "' has no component " + compName->Dump());
            continue;
        }
        if (auto fields = o.Find("fields")) SceneLoader::ReadComponent(*comp, *fields, ctx);
    }
}

}  // namespace

void SceneLoader::ReadComponent(Component& c, const DataValue& fields, LoadContext& ctx) {
    const TypeRecord* record = TypeRegistry::Of(c);
    if (!record) return;
    if (!fields.IsObject()) return WarnType(ctx, fields, "an object of fields");
    // The field readers cast this void pointer straight back to the registered type, so it has to
    // come from the record's own cast; the address of the Component part may differ.
    void* self = record->cast ? record->cast(&c) : nullptr;
    if (!self) return;
    ReadRecordFields(*record, self, &c, fields, ctx);
}

GameObject* SceneLoader::BuildObject(const DataValue& v, Scene* scene, Transform* parent, bool dormant,
                                     LoadContext& ctx) {
    return BuildObjectAt(v, scene, parent, dormant, ctx, 1);
}

GameObject* SceneLoader::BuildObjectAt(const DataValue& v, Scene* scene, Transform* parent, bool dormant,
                                       LoadContext& ctx, int depth) {
    // A root is at depth 1, so depth 64 is still built and 65 is refused. Returning here drops the
    // children too, as they are built further down in this call.
    if (depth > kMaxNesting) {
        ctx.Warn(v, fmt::format("objects nest deeper than {} levels; this one and everything inside it are skipped",
                                kMaxNesting));
        return nullptr;
    }
    if (!v.IsObject()) {
        WarnType(ctx, v, "an object");
        return nullptr;
    }
    WarnUnknownKeys(v, ctx);
    World& world = World::Current();
    GameObject* go = nullptr;
    if (auto tmpl = v.Find("template")) {
        auto name = tmpl->AsString();
        GameObject* proto = name ? Resources::LoadTemplate(*name) : nullptr;
        if (!proto) {
            ctx.Warn(*tmpl, "no template " + tmpl->Dump() + "; the object is skipped");
            return nullptr;
        }
        // Order matters: the copy brings the template's values, the header replaces those the file
        // names, and the overrides come last. An override cannot reach the components and children
        // listed beside it, which are added afterwards.
        go = &Cloner::Clone(*proto, scene, parent, dormant);
        go->name = proto->name;
        ReadObjectHeader(*go, v, ctx);
        if (auto o = v.Find("overrides")) ApplyOverrides(*go, *o, ctx);
    } else {
        std::string name = "GameObject";
        if (auto n = v.Find("name"); n && n->AsString()) name = *n->AsString();
        go = &world.NewObject(name, scene, parent, dormant);
        // The interface rect, if any, must replace the transform before the
        // header's transform values are read into it.
        if (auto comps = v.Find("components")) BuildComponents(*go, *comps, ctx);
        ReadObjectHeader(*go, v, ctx);
    }
    if (v.Find("template")) {
        if (auto comps = v.Find("components")) BuildComponents(*go, *comps, ctx);
    }
    // Children are created without the dormant mark, because Wake clears it on the roots alone. A
    // child that fails to build is dropped and its siblings still follow.
    if (auto children = v.Find("children")) {
        if (!children->IsArray()) WarnType(ctx, *children, "a list of objects");
        else
            for (size_t i = 0; i < children->Size(); ++i)
                BuildObjectAt(children->At(i), scene, &go->transform(), false, ctx, depth + 1);
    }
    return go;
}

std::vector<GameObject*> SceneLoader::BuildRoots(const DataValue& objects, Scene* scene, LoadContext& ctx) {
    std::vector<GameObject*> roots;
    if (!objects.IsArray()) {
        WarnType(ctx, objects, "a list of objects");
        return roots;
    }
    for (size_t i = 0; i < objects.Size(); ++i)
        if (GameObject* go = BuildObject(objects.At(i), scene, nullptr, true, ctx)) roots.push_back(go);
    ctx.SetRoots(roots, false);
    // Has to wait until the loop is over, since an early object may refer to one built later.
    ctx.ResolveAll();
    return roots;
}

// Clears the mark on the whole set before refreshing any root, so code that runs as the first one
// wakes does not find the others still dormant. The Refs are tested again in the second loop
// because waking one root may destroy another.
void SceneLoader::Wake(const std::vector<GameObject*>& roots) {
    World& world = World::Current();
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (r) r->_dormant = false;
    for (auto& r : refs)
        if (r) world.RefreshActive(*r);
}

// ---------------------------------------------------------------- cloning

GameObject& Cloner::CloneRec(const GameObject& src, Scene* scene, Transform* parent, bool dormant,
                             CloneContext& ctx, Pairs& pairs) {
    // First pass: creates the objects and components and notes each source with its copy.
    // Registered fields wait for Clone, when the map is complete.
    World& world = World::Current();
    GameObject& dst = world.NewObject(src.name, scene, parent, dormant);
    dst.tag = src.tag;
    dst.SetLayer(src.layer());
    dst.SetActive(src.activeSelf());
    const Transform& st = src.transform();
    // A derived transform has to replace the plain one before position, rotation and scale are set
    // and before its address is mapped; otherwise both would go to the replaced transform.
    if (std::type_index(typeid(st)) != std::type_index(typeid(Transform))) {
        if (const TypeRecord* r = TypeRegistry::Of(st); r && r->create) dst.AddComponent(r->name);
    }
    dst.transform().SetLocalPositionAndRotation(st.localPosition(), st.localRotation());
    dst.transform().SetLocalScale(st.localScale());
    ctx.Map(&src, &dst);
    ctx.Map(&st, &dst.transform());
    pairs.push_back({&st, &dst.transform()});
    for (auto& c : src.components()) {
        if (c.get() == &st) continue;
        const TypeRecord* r = TypeRegistry::Of(*c);
        if (!r || !r->create) {
            Log::Warning(fmt::format("Instantiate: {} on '{}' is not registered and is not copied", c->TypeName(),
                                     src.name));
            continue;
        }
        std::unique_ptr<Object> made = r->create();
        auto* comp = dynamic_cast<Component*>(made.get());
        if (!comp) continue;
        // Ownership moves only after the cast has succeeded; until then made still deletes the
        // object.
        made.release();
        Component& added = dst.AttachComponent(std::unique_ptr<Component>(comp), false);
        // The copy was created from the source's own type record, so if the source is a Behaviour
        // the static_cast holds.
        if (auto* sb = dynamic_cast<const Behaviour*>(c.get())) static_cast<Behaviour&>(added).SetEnabled(sb->enabled());
        ctx.Map(c.get(), &added);
        pairs.push_back({c.get(), &added});
    }
    for (Transform* child : st.children()) CloneRec(child->gameObject(), scene, &dst.transform(), false, ctx, pairs);
    return dst;
}

// The root is built dormant even when the caller wants it awake, so no copied behaviour starts
// before its fields are filled in. With dormant set, the caller has to wake the root later.
GameObject& Cloner::Clone(const GameObject& original, Scene* scene, Transform* parent, bool dormant) {
    CloneContext ctx;
    Pairs pairs;
    GameObject& root = CloneRec(original, scene, parent, true, ctx, pairs);
    for (auto& [src, dst] : pairs)
        if (const TypeRecord* r = TypeRegistry::Of(*src)) CopyRecordFields(*r, *src, *dst, ctx);
    if (!dormant) {
        root._dormant = false;
        World::Current().RefreshActive(root);
    }
    return root;
}

}  // namespace engine
