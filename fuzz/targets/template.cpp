// A template as an instance in a scene pulls it in: built once, then copied.
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(template) {
    const fuzz::FuzzContent& content = fuzz::Content();
    content.Write("templates/Fuzz.json", fuzz::Text(data, size));
    content.Write("scenes/Fuzz.json", R"({"objects": [{"template": "Fuzz"}, {"template": "Fuzz"}]})");
    engine::Resources::SetContentRoot(content.root().string());
    engine::World world;
    world.GetSystem<engine::SceneManager>().LoadSceneNow("Fuzz");
    world.Step(1.0f / 60.0f);
    return 0;
}
