/*
 * Registers the three sound-group names as fields under their member names, and the class as an
 * asset type.
 */
#include "framework/ui/AudioSettings.h"

#include "engine/scene/FieldTraits.h"

void AudioSettings::Describe(engine::TypeInfo<AudioSettings>& type) {
    type.Field("grabberBucketMove", &AudioSettings::grabberBucketMove)
        .Field("grabberBucketOpen", &AudioSettings::grabberBucketOpen)
        .Field("cargoDrop", &AudioSettings::cargoDrop);
}

ENGINE_ASSET(AudioSettings)
