#pragma once
#include "engine/core/Log.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Utilities {

// A stack of reusable items: a take hands out the most recently given-back
// item, or a new one from the create step; a give-back keeps the item while
// fewer than `maxSize` are held and otherwise drops it (the destroy step, if
// any, decides what dropping means). Items are handles (engine::Ref, plain
// pointers): a held item that reads as empty was destroyed elsewhere and is
// skipped on take. The optional check refuses to take back an item the pool
// already holds.
template <class T>
class ObjectPool {
public:
    using Create = std::function<T()>;
    using Action = std::function<void(T&)>;

    ObjectPool(Create create, Action onGet = {}, Action onRelease = {}, Action onDestroy = {},
               bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000)
        : _create(std::move(create)),
          _onGet(std::move(onGet)),
          _onRelease(std::move(onRelease)),
          _onDestroy(std::move(onDestroy)),
          _collectionCheck(collectionCheck),
          _maxSize(maxSize > 0 ? maxSize : 1) {
        _held.reserve(static_cast<size_t>(std::clamp(defaultCapacity, 0, _maxSize)));
    }

    // A held item, else a new one; empty when the create step made none (it
    // then says why) — the on-take step only ever sees real items.
    T Get() {
        T item{};
        while (!_held.empty()) {
            item = std::move(_held.back());
            _held.pop_back();
            if (Alive(item)) break;
            --_countAll;  // destroyed while held: forget it
            item = T{};
        }
        if (!Alive(item)) {
            if (_create) item = _create();
            if (!Alive(item)) return T{};
            ++_countAll;
        }
        if (_onGet) _onGet(item);
        return item;
    }

    void Release(T item) {
        if (!Alive(item)) return;
        if (_collectionCheck && std::find(_held.begin(), _held.end(), item) != _held.end()) {
            engine::Log::Error("Trying to release an object that has already been released to the pool.");
            return;
        }
        if (_onRelease) _onRelease(item);
        if (CountInactive() < _maxSize) {
            _held.push_back(std::move(item));
        } else {
            --_countAll;
            if (_onDestroy) _onDestroy(item);
        }
    }

    // Drops every held item (through the destroy step).
    void Clear() {
        for (T& item : _held)
            if (Alive(item) && _onDestroy) _onDestroy(item);
        _countAll -= static_cast<int>(_held.size());
        _held.clear();
    }

    // Items made and not dropped; out = made minus held.
    int CountAll() const { return _countAll; }
    int CountActive() const { return _countAll - CountInactive(); }
    int CountInactive() const { return static_cast<int>(_held.size()); }
    int maxSize() const { return _maxSize; }
    bool Holds(const T& item) const { return std::find(_held.begin(), _held.end(), item) != _held.end(); }

private:
    static bool Alive(const T& item) { return static_cast<bool>(item); }

    Create _create;
    Action _onGet, _onRelease, _onDestroy;
    bool _collectionCheck;
    int _maxSize;
    int _countAll = 0;
    std::vector<T> _held;
};

}  // namespace Utilities
