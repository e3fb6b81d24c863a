#pragma once
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

#include <string>

// Sound-group names of the grabbing machine and the cargo, kept for the
// designers' reference; the components that play these sounds carry their
// own names.
class AudioSettings : public engine::Asset {
public:
    static constexpr const char* kResourcePath = "Settings/UI/Settings_Audio";

    std::string grabberBucketMove;
    std::string grabberBucketOpen;
    std::string cargoDrop;

    static void Describe(engine::TypeInfo<AudioSettings>& type);
};
