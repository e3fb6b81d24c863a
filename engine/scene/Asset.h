#pragma once
#include "engine/core/Object.h"

#include <string>

namespace engine {

// Designer data loaded once from content/ and shared: the same path gives the
// same object. Settings assets derive from it and register with ENGINE_ASSET.
class Asset : public Object {
public:
    std::string name;  // the file name without folder or extension
    const std::string& path() const { return _path; }

    // After the fields are read (check them and report here).
    virtual void OnLoaded() {}

private:
    friend class Resources;
    std::string _path;
};

}  // namespace engine
