#pragma once
#include "engine/core/Behaviour.h"

namespace Grabber {

// A marker some consoles carry; it has no behaviour of its own.
class ControlPanelHandler : public engine::Behaviour {};

}  // namespace Grabber
