#include "levels/ui/ControlPanelHandler.h"

ENGINE_COMPONENT(Grabber::ControlPanelHandler)
