/*
 * Hands each object the next id from one counter and a life record whose flag the destructor
 * clears for handles.
 */
#include "engine/core/Object.h"

#include "engine/core/TypeName.h"

#include <typeinfo>

namespace engine {
namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : _life(std::make_shared<detail::Life>()), _instanceId(g_nextInstanceId++) {}

Object::~Object() { _life->alive = false; }

const std::string& Object::TypeName() const { return ShortTypeName(std::type_index(typeid(*this))); }

}  // namespace engine
