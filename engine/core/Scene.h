#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its root objects in order.
class Scene {
public:
    enum class Kind { Regular, Persistent, Prototypes };

    Scene(std::string name, int handle, Kind kind) : _name(std::move(name)), _handle(handle), _kind(kind) {}

    const std::string& name() const { return _name; }
    int handle() const { return _handle; }
    Kind kind() const { return _kind; }
    bool isLoaded() const { return _loaded; }
    const std::vector<GameObject*>& roots() const { return _roots; }
    int rootCount() const { return static_cast<int>(_roots.size()); }
    // A root by name, or a path "Root/Child/Grandchild".
    GameObject* Find(const std::string& path) const { return FindInRoots(_roots, path); }
    // The same among any list of roots (a file being loaded).
    static GameObject* FindInRoots(const std::vector<GameObject*>& roots, const std::string& path);

    // Hierarchy maintenance, used by the world.
    void AddRoot(GameObject* go, int index = -1);
    void RemoveRoot(GameObject* go);
    int RootIndex(const GameObject* go) const;
    void SetLoaded(bool loaded) { _loaded = loaded; }

private:
    std::string _name;
    int _handle;
    Kind _kind;
    bool _loaded = false;
    std::vector<GameObject*> _roots;
};

}  // namespace engine
