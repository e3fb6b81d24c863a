#pragma once
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>

namespace engine {

// A scene load or unload that advances over frames. While activation is held
// a load's progress stops at 0.9.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation = true;
    // True when the operation was refused (unknown scene, bad file).
    bool failed() const { return _failed; }
    const std::string& sceneName() const { return _sceneName; }
    // Raised once, when done.
    Event<AsyncOperation&> completed;

    WaitSpec ToSpec() const {
        const AsyncOperation* self = this;
        auto keep = _self.lock();
        return {WaitSpec::Kind::Condition, 0.0, [self, keep] { return self->isDone(); }};
    }

private:
    friend class SceneManager;
    std::string _sceneName;
    float _progress = 0.0f;
    bool _done = false;
    bool _failed = false;
    std::weak_ptr<AsyncOperation> _self;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
