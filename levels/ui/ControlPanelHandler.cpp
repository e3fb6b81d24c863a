/*
 * Registers the marker component with the engine, adding no behaviour.
 */
#include "levels/ui/ControlPanelHandler.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_COMPONENT(Grabber::ControlPanelHandler)
