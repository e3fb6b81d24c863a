#pragma once
#include "engine/core/Behaviour.h"

// A marker that scenes may place on a crusher; it has no behaviour.
class CrusherController : public engine::Behaviour {};
