// A scene file as the scene manager reads it: parsed, built, woken, one frame.
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(scene) {
    const fuzz::FuzzContent& content = fuzz::Content();
    content.Write("scenes/Fuzz.json", fuzz::Text(data, size));
    engine::Resources::SetContentRoot(content.root().string());
    engine::World world;
    world.GetSystem<engine::SceneManager>().LoadSceneNow("Fuzz");
    world.Step(1.0f / 60.0f);
    return 0;
}
