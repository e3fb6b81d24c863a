/*
 * Gives the core tests components and assets whose effects can be read back. Lifecycle calls go
 * through Note into one journal shared by the whole process, so a test must clear it before it
 * compares exact contents. The Describe functions tie field and operation names to members; scene
 * files, assets and SendMessage reach them by those names.
 */
#pragma once
// Components that record what the engine does to them, for the core tests.
#include "engine/core/Behaviour.h"
#include "engine/core/PersistentEvent.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldTraits.h"

#include <string>
#include <vector>

namespace coretest {

// Every lifecycle call of every probe, in order: "Name.Awake", ...
std::vector<std::string>& Journal();

// Its fields cover the kinds of value a scene can hold: plain values, a list, references to an
// object and to a component, and a stored event.
class Probe : public engine::Behaviour {
public:
    std::string label;
    int count = 0;
    float speed = 1.0f;
    engine::Vector3 offset{0.0f};
    engine::Color tint;
    std::vector<int> numbers;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Probe> partner;
    engine::PersistentEvent onPoke;
    bool destroySelfInAwake = false;

    // The strings are what content files and messages use, so renaming one breaks them even though
    // the code still compiles.
    static void Describe(engine::TypeInfo<Probe>& t) {
        t.Base<engine::Behaviour>()
            .Field("label", &Probe::label)
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("offset", &Probe::offset)
            .Field("tint", &Probe::tint)
            .Field("numbers", &Probe::numbers)
            .Field("other", &Probe::other)
            .Field("partner", &Probe::partner)
            .Field("onPoke", &Probe::onPoke)
            .Field("destroySelfInAwake", &Probe::destroySelfInAwake)
            .Operation("Poke", &Probe::Poke)
            .Operation("Add", &Probe::Add);
    }

    void Poke() { Note("Poke"); }
    void Add(int n) { count += n; }
    // The label wins over the object's name, which lets a test tell copies apart in the journal.
    std::string Tag() const { return label.empty() ? gameObject().name : label; }
    void Note(const std::string& what) { Journal().push_back(Tag() + "." + what); }

protected:
    void Awake() override;
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Runs early in every frame (execution order -10).
class EarlyProbe : public Probe {
public:
    static void Describe(engine::TypeInfo<EarlyProbe>& t) { t.Base<Probe>().Order(-10); }
};

class NeedsProbe : public engine::Behaviour {
public:
    // Requires ties this component to a Probe on the same object.
    static void Describe(engine::TypeInfo<NeedsProbe>& t) { t.Base<engine::Behaviour>().Requires<Probe>(); }
};

struct Item {
    std::string name;
    int price = 0;
    static void Describe(engine::TypeInfo<Item>& t) { t.Field("name", &Item::name).Field("price", &Item::price); }
};

class ProbeSettings : public engine::Asset {
public:
    int level = 0;
    std::vector<Item> items;
    // May lead back to an asset already being loaded, so that cycles can be tested.
    engine::Ref<ProbeSettings> next;
    static void Describe(engine::TypeInfo<ProbeSettings>& t) {
        t.Field("level", &ProbeSettings::level).Field("items", &ProbeSettings::items).Field("next", &ProbeSettings::next);
    }
};

// Points the engine at this folder's content and clears the journal.
void UseTestContent();

}  // namespace coretest
