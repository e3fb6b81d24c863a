#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

class DataValue;
class GameObject;
class LoadContext;
class Scene;
class Transform;
class Component;

// Builds objects from designer data. Roots are built dormant: nothing wakes
// until Wake, after every object of the file exists and its references are
// resolved.
class SceneLoader {
public:
    static std::vector<GameObject*> BuildRoots(const DataValue& objects, Scene* scene, LoadContext& ctx);
    static GameObject* BuildObject(const DataValue& object, Scene* scene, Transform* parent, bool dormant,
                                   LoadContext& ctx);
    static void ReadComponent(Component& c, const DataValue& fields, LoadContext& ctx);
    static void Wake(const std::vector<GameObject*>& roots);

    // Objects nest at most this deep in one file (a root is at depth 1).
    // Deeper objects are skipped with a warning: the loader recurses, and a
    // file nesting thousands deep would otherwise run out of stack.
    static constexpr int kMaxNesting = 64;

private:
    static GameObject* BuildObjectAt(const DataValue& object, Scene* scene, Transform* parent, bool dormant,
                                     LoadContext& ctx, int depth);
};

// Copies objects for Instantiate.
class CloneContext;
class Cloner {
public:
    static GameObject& Clone(const GameObject& original, Scene* scene, Transform* parent, bool dormant);

private:
    using Pairs = std::vector<std::pair<const Component*, Component*>>;
    static GameObject& CloneRec(const GameObject& src, Scene* scene, Transform* parent, bool dormant,
                                CloneContext& ctx, Pairs& pairs);
};

}  // namespace engine
