#pragma once
#include "engine/core/Object.h"
#include "engine/core/RunningOwner.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

namespace detail {
// A freed listener was skipped: said once per entry, in debug builds only.
void ReportFreedListener(const std::string& listener);
// "Cargo on 'Crate(Clone)'", kept with the entry in debug builds so the
// report can name a listener that no longer exists.
std::string DescribeListener(const Object& listener);
}  // namespace detail

// A multicast callback list.
// - Add appends (a handler added twice runs twice).
// - Remove takes out the last equal entry (same object, same operation).
// - Raise calls the entries present when it began, in order, synchronously,
//   and does nothing when the list is empty.
// The entry list is copy-on-write, so a raise only holds a reference to the
// list it started with: handlers may add or remove freely.
//
// A listener that is an engine object is held by its life handle: once it is
// freed its entries are skipped (a component that added in Awake and never
// removed is not called after its end) and dropped at the next change of the
// list. A listener that is a component runs as itself, so what it makes joins
// its own scene, whoever raised.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    template <class T, class R, class... P>
    void Add(T* object, R (T::*op)(P...)) {
        Entry e(MakeKey(object, op), [object, op](Args... args) { (object->*op)(args...); });
        if constexpr (std::is_base_of_v<Object, T>) {
            if (object) {
                const Object* self = object;
                e.held = true;
                e.life = self->life();
                e.owner = RunningOwnerScope::OwnerOf(self);
#ifndef NDEBUG
                e.what = detail::DescribeListener(*self);
#endif
            }
        }
        Insert(std::move(e));
    }
    template <class T, class R, class... P>
    void Remove(T* object, R (T::*op)(P...)) {
        Erase(MakeKey(object, op));
    }
    // Free functions.
    void Add(void (*fn)(Args...)) { Insert(Entry(MakeKey(fn), fn)); }
    void Remove(void (*fn)(Args...)) { Erase(MakeKey(fn)); }

    // Any callable; removed by the id returned.
    ListenerId AddListener(Handler handler) {
        ListenerId id = ++_nextId;
        Key key;
        key.listenerId = id;
        Insert(Entry(key, std::move(handler)));
        return id;
    }
    void RemoveListener(ListenerId id) {
        Key key;
        key.listenerId = id;
        Erase(key);
    }

    void Raise(Args... args) const {
        if (!_entries) return;
        auto snapshot = _entries;  // keeps the list alive through the raise
        for (const Entry& e : *snapshot) {
            if (!e.held) e.handler(args...);
            else CallHeld(e, args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    // Entries a raise would call (freed listeners do not count).
    size_t Count() const {
        size_t n = 0;
        if (_entries)
            for (const Entry& e : *_entries) n += Live(e) ? 1 : 0;
        return n;
    }
    bool Empty() const {
        if (_entries)
            for (const Entry& e : *_entries)
                if (Live(e)) return false;
        return true;
    }
    void Clear() { _entries.reset(); }

    // True when an entry for this object and operation is present.
    template <class T, class R, class... P>
    bool Contains(T* object, R (T::*op)(P...)) const {
        return Find(MakeKey(object, op)) >= 0;
    }

private:
    struct Key {
        const void* object = nullptr;
        // Tells a freed listener from a new object at the same address.
        const detail::Life* life = nullptr;
        std::type_index opType = typeid(void);
        unsigned char op[sizeof(void (Key::*)()) * 2] = {};
        ListenerId listenerId = 0;
        bool operator==(const Key& o) const {
            return object == o.object && life == o.life && opType == o.opType && listenerId == o.listenerId &&
                   std::memcmp(op, o.op, sizeof op) == 0;
        }
    };
    // What a raise reads comes first and together: plain listeners cost a
    // flag more than a bare call.
    struct Entry {
        Entry(const Key& k, Handler h) : handler(std::move(h)), key(k) {}
        Handler handler;
        bool held = false;  // an engine-object listener: checked alive, run as its owner
        mutable bool reported = false;
        RunningOwnerScope::Owner owner;
        std::shared_ptr<detail::Life> life;
        Key key;
#ifndef NDEBUG
        std::string what;
#endif
    };

    template <class T, class Op>
    static Key MakeKey(T* object, Op op) {
        static_assert(sizeof(Op) <= sizeof(Key::op));
        Key k;
        k.object = object;
        if constexpr (std::is_base_of_v<Object, T>)
            if (object) k.life = static_cast<const Object*>(object)->life().get();
        k.opType = typeid(Op);
        std::memcpy(k.op, &op, sizeof op);
        return k;
    }
    static Key MakeKey(void (*fn)(Args...)) {
        Key k;
        k.opType = typeid(fn);
        std::memcpy(k.op, &fn, sizeof fn);
        return k;
    }

    template <class... A>
    static void CallHeld(const Entry& e, A&... args) {
        if (!e.life->alive) {
            Forget(e);
            return;
        }
        RunningOwnerScope as(e.owner);
        e.handler(args...);
    }
    static bool Live(const Entry& e) { return !e.held || e.life->alive; }
    static void Forget(const Entry& e) {
#ifndef NDEBUG
        if (!e.reported) detail::ReportFreedListener(e.what);
#endif
        e.reported = true;
    }

    // Copies the list without the entries of freed listeners.
    std::shared_ptr<std::vector<Entry>> CopyLive() const {
        auto next = std::make_shared<std::vector<Entry>>();
        if (!_entries) return next;
        next->reserve(_entries->size() + 1);
        for (const Entry& e : *_entries) {
            if (Live(e)) next->push_back(e);
            else Forget(e);
        }
        return next;
    }
    void Insert(Entry entry) {
        auto next = CopyLive();
        next->push_back(std::move(entry));
        _entries = std::move(next);
    }
    int Find(const Key& key) const {
        if (!_entries) return -1;
        for (int i = static_cast<int>(_entries->size()) - 1; i >= 0; --i)
            if ((*_entries)[i].key == key) return i;
        return -1;
    }
    void Erase(const Key& key) {
        if (Find(key) < 0) return;
        auto next = CopyLive();
        for (auto it = next->rbegin(); it != next->rend(); ++it)
            if (it->key == key) {
                next->erase(std::next(it).base());
                break;
            }
        if (next->empty()) _entries.reset();
        else _entries = std::move(next);
    }

    std::shared_ptr<const std::vector<Entry>> _entries;
    ListenerId _nextId = 0;
};

}  // namespace engine
