#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

namespace detail {
// Shared between an object and every handle to it; outlives the object.
struct Life {
    bool alive = true;
};
}  // namespace detail

// Base of everything a handle can point at: game objects, components, assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The class name without namespace, of the most derived type.
    const std::string& TypeName() const;
    uint64_t InstanceId() const { return _instanceId; }

    const std::shared_ptr<detail::Life>& life() const { return _life; }

private:
    std::shared_ptr<detail::Life> _life;
    uint64_t _instanceId;
};

// Weak handle to an Object. Reads as empty once the object is destroyed (freed
// at the end of the frame in which it was destroyed); a deactivated object
// still exists.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) : _ptr(ptr) {
        if (ptr) _life = static_cast<const Object*>(ptr)->life();
    }
    Ref(T& obj) : Ref(&obj) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _life(other.lifeHandle()), _ptr(other.raw()) {}

    T* get() const { return _life && _life->alive ? _ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // A checked downcast; empty when the object is not a U.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

    void Reset() { _life.reset(); _ptr = nullptr; }

    // Two handles are equal when they name the same object, or are both empty.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(dynamic_cast<const Object*>(get())) ==
               static_cast<const void*>(dynamic_cast<const Object*>(o.get()));
    }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // For containers and remapping; not for dereferencing.
    const std::shared_ptr<detail::Life>& lifeHandle() const { return _life; }
    T* raw() const { return _ptr; }

private:
    std::shared_ptr<detail::Life> _life;
    T* _ptr = nullptr;
};

template <class T>
struct RefHash {
    size_t operator()(const Ref<T>& r) const { return std::hash<const void*>()(r.raw()); }
};

}  // namespace engine
