/*
 * Both overloads clone the original into the running scene, name the copy, place it where asked
 * and only then wake it, so code that runs on waking finds the final name and pose.
 */
#include "engine/scene/Instantiate.h"

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    World& w = World::Current();
    GameObject& copy = Cloner::Clone(original, w.RunningScene(), parent, true);
    copy.name = original.name + "(Clone)";
    // The flag matters only together with a parent; otherwise the pose stays as Clone left it.
    if (worldPositionStays && parent) {
        copy.transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
    }
    SceneLoader::Wake({&copy});
    return copy;
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    World& w = World::Current();
    GameObject& copy = Cloner::Clone(original, w.RunningScene(), parent, true);
    copy.name = original.name + "(Clone)";
    copy.transform().SetPositionAndRotation(position, rotation);
    SceneLoader::Wake({&copy});
    return copy;
}

}  // namespace engine
