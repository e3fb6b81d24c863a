/*
 * Turns a type's compiler name into a short readable one and caches it under a lock, so any thread
 * may ask.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace engine {

const std::string& ShortTypeName(std::type_index type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::string> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(type);
    if (it != cache.end()) return it->second;

    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Drop template arguments, then namespaces.
    if (auto lt = full.find('<'); lt != std::string::npos) full.erase(lt);
    // Arguments had to go first: in "A::Box<B::Item>" the last "::" lies inside them. Now "A::Box"
    // leaves "Box".
    if (auto colon = full.rfind("::"); colon != std::string::npos) full.erase(0, colon + 2);
    // The returned reference stays valid, as unordered_map keeps its elements in place when it
    // grows.
    return cache.emplace(type, std::move(full)).first->second;
}

}  // namespace engine
