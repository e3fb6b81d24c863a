#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

// A multicast callback list.
// - Add appends (a handler added twice runs twice).
// - Remove takes out the last equal entry (same object, same operation).
// - Raise calls the entries present when it began, in order, synchronously,
//   and does nothing when the list is empty.
// The entry list is copy-on-write, so a raise only holds a reference to the
// list it started with: handlers may add or remove freely.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    template <class T, class R, class... P>
    void Add(T* object, R (T::*op)(P...)) {
        Insert(MakeKey(object, op), [object, op](Args... args) { (object->*op)(args...); });
    }
    template <class T, class R, class... P>
    void Remove(T* object, R (T::*op)(P...)) {
        Erase(MakeKey(object, op));
    }
    // Free functions.
    void Add(void (*fn)(Args...)) { Insert(MakeKey(fn), fn); }
    void Remove(void (*fn)(Args...)) { Erase(MakeKey(fn)); }

    // Any callable; removed by the id returned.
    ListenerId AddListener(Handler handler) {
        ListenerId id = ++_nextId;
        Key key;
        key.listenerId = id;
        Insert(key, std::move(handler));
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
        for (const Entry& e : *snapshot) e.handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    size_t Count() const { return _entries ? _entries->size() : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() { _entries.reset(); }

    // True when an entry for this object and operation is present.
    template <class T, class R, class... P>
    bool Contains(T* object, R (T::*op)(P...)) const {
        return Find(MakeKey(object, op)) >= 0;
    }

private:
    struct Key {
        const void* object = nullptr;
        std::type_index opType = typeid(void);
        unsigned char op[sizeof(void (Key::*)()) * 2] = {};
        ListenerId listenerId = 0;
        bool operator==(const Key& o) const {
            return object == o.object && opType == o.opType && listenerId == o.listenerId &&
                   std::memcmp(op, o.op, sizeof op) == 0;
        }
    };
    struct Entry {
        Key key;
        Handler handler;
    };

    template <class T, class Op>
    static Key MakeKey(T* object, Op op) {
        static_assert(sizeof(Op) <= sizeof(Key::op));
        Key k;
        k.object = object;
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

    void Insert(const Key& key, Handler handler) {
        auto next = _entries ? std::make_shared<std::vector<Entry>>(*_entries)
                             : std::make_shared<std::vector<Entry>>();
        next->push_back({key, std::move(handler)});
        _entries = std::move(next);
    }
    int Find(const Key& key) const {
        if (!_entries) return -1;
        for (int i = static_cast<int>(_entries->size()) - 1; i >= 0; --i)
            if ((*_entries)[i].key == key) return i;
        return -1;
    }
    void Erase(const Key& key) {
        int i = Find(key);
        if (i < 0) return;
        auto next = std::make_shared<std::vector<Entry>>(*_entries);
        next->erase(next->begin() + i);
        if (next->empty()) _entries.reset();
        else _entries = std::move(next);
    }

    std::shared_ptr<const std::vector<Entry>> _entries;
    ListenerId _nextId = 0;
};

}  // namespace engine
