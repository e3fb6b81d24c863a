#pragma once
#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class DataValue;
class GameObject;

// State of one designer file being read: where messages point, and the
// references to resolve once every object of the file exists.
class LoadContext {
public:
    explicit LoadContext(std::string file) : _file(std::move(file)) {}
    // A quiet context logs nothing: its reader reports the first warning
    // itself (a saved record that cannot be read is one message, not many).
    enum class Quiet { Yes };
    LoadContext(std::string file, Quiet) : _file(std::move(file)), _quiet(true) {}

    const std::string& file() const { return _file; }
    // A warning naming the file and the place in it; loading goes on.
    void Warn(const DataValue& at, const std::string& message);
    void Warn(const std::string& path, const std::string& message);
    int warningCount() const { return _warnings; }
    // "/place: message" of the first warning, "" when there was none.
    const std::string& firstWarning() const { return _firstWarning; }
    // A number that does not fit its field: refused on its own, the field
    // keeps its default. Logged like a warning, but counted apart, so that a
    // saved record keeps its other fields ("/place: message" each).
    void Refuse(const DataValue& at, const std::string& message);
    const std::vector<std::string>& refusals() const { return _refusals; }

    // Object paths ("Root/Child") resolve against these roots once the file is
    // built. In a template the single root is the template's own object and
    // paths are relative to it ("" or "." names the root).
    void SetRoots(std::vector<GameObject*> roots, bool relativeToRoot);
    void ResolveLater(std::string path, std::string at, std::function<void(GameObject*)> apply);
    void Defer(std::function<void()> fn) { _deferred.push_back(std::move(fn)); }
    // Runs every pending resolution; references that name nothing are warned.
    void ResolveAll();

private:
    GameObject* FindPath(const std::string& path) const;

    struct Pending {
        std::string path, at;
        std::function<void(GameObject*)> apply;
    };
    std::string _file;
    int _warnings = 0;
    bool _quiet = false;
    std::string _firstWarning;
    std::vector<std::string> _refusals;
    std::vector<GameObject*> _roots;
    bool _relative = false;
    std::vector<Pending> _pending;
    std::vector<std::function<void()>> _deferred;
};

// Maps originals to their copies while an object is instantiated.
class CloneContext {
public:
    void Map(const Object* original, Object* copy) { _map[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = _map.find(original);
        return it == _map.end() ? nullptr : it->second;
    }
    template <class T>
    Ref<T> Remap(const Ref<T>& ref) const {
        T* p = ref.get();
        if (!p) return {};
        if (Object* copy = Find(dynamic_cast<const Object*>(p))) return Ref<T>(dynamic_cast<T*>(copy));
        return ref;
    }

private:
    std::unordered_map<const Object*, Object*> _map;
};

}  // namespace engine
