#pragma once
#include <string>
#include <typeindex>

namespace engine {

// The demangled class name without namespaces or template arguments,
// cached per type ("Shop::ShopDataManager" -> "ShopDataManager").
const std::string& ShortTypeName(std::type_index type);

template <class T>
const std::string& ShortTypeName() { return ShortTypeName(std::type_index(typeid(T))); }

}  // namespace engine
