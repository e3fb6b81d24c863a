/*
 * Names the listeners of callback lists for the log, and warns when a freed one is skipped.
 */
#include "engine/core/Event.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace engine::detail {

void ReportFreedListener(const std::string& listener) {
    Log::Warning(fmt::format("{} was freed while still listening on a callback list: it is skipped; remove it "
                             "in OnDisable or OnDestroy",
                             listener.empty() ? std::string("A listener") : listener));
}

std::string DescribeListener(const Object& listener) {
    // The component test comes first so that the text can carry both the type and its object's
    // name; other kinds give just one.
    if (auto* c = dynamic_cast<const Component*>(&listener))
        return fmt::format("{} on '{}'", c->TypeName(), c->gameObject().name);
    if (auto* go = dynamic_cast<const GameObject*>(&listener)) return fmt::format("GameObject '{}'", go->name);
    return listener.TypeName();
}

}  // namespace engine::detail
