/*
 * Hands out table indices for tweens and checks them by generation, reusing released indices last
 * in, first out.
 */
#include "engine/tween/TweenSlots.h"

#include <vector>

namespace engine::detail {
namespace {

struct Slot {
    Tween* tween = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used: a default handle is empty
    std::vector<uint32_t> free;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

uint32_t TweenSlots::Acquire(Tween* tween, uint32_t& generation) {
    Table& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].tween = tween;
    generation = t.slots[index].generation;
    return index;
}

void TweenSlots::Release(uint32_t index) {
    Table& t = table();
    // A second release of the same index stops here; otherwise it would enter the free list twice
    // and two tweens would share a slot.
    if (index == 0 || index >= t.slots.size() || !t.slots[index].tween) return;
    t.slots[index].tween = nullptr;
    // A handle made with generation 1 no longer matches once this makes it 2, even after the slot
    // is reused.
    ++t.slots[index].generation;
    t.free.push_back(index);
}

Tween* TweenSlots::Resolve(uint32_t index, uint32_t generation) {
    Table& t = table();
    if (index == 0 || index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    return s.generation == generation ? s.tween : nullptr;
}

void TweenSlots::Reserve(size_t count) {
    Table& t = table();
    // One more than `count`, as slot 0 holds no tween.
    if (t.slots.capacity() < count + 1) t.slots.reserve(count + 1);
    if (t.free.capacity() < count) t.free.reserve(count);
}

}  // namespace engine::detail
