// Every loader of outside data parses through ParseJson, and every message
// quotes values through JsonPreview.
#include "engine/scene/JsonText.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(json_text) {
    std::string error;
    if (auto value = engine::ParseJson(fuzz::Text(data, size), error)) {
        engine::JsonPreview(*value);
        engine::JsonFloat(*value);
        engine::JsonInteger<int>(*value);
        engine::JsonInteger<long long>(*value);
    }
    return 0;
}
