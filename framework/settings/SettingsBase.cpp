/*
 * Registers the settings base, which adds no fields of its own.
 */
#include "framework/settings/SettingsBase.h"

ENGINE_ASSET(Brackwell::Settings::Core::SettingsBase)
