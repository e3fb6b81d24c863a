#pragma once
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

#include <string>

namespace Shop::Actors::Customers::Base {

// One VIP job: the offer's text, its reward, how long it stays open and the
// cargo level it sends the player to.
class CustomerSettings : public engine::Asset {
public:
    std::string message;  // two lines on the offer card
    int amount = 0;       // reward in money
    float timer = 10.0f;  // seconds the offer stays open
    std::string level;    // scene name of the job's cargo level

    const std::string& Message() const { return message; }
    int Amount() const { return amount; }
    float Timer() const { return timer; }
    const std::string& Level() const { return level; }

    // A level that is not in the scene catalogue is reported here, when the
    // asset loads, not when a player accepts the job.
    void OnLoaded() override;

    static void Describe(engine::TypeInfo<CustomerSettings>& type);
};

}  // namespace Shop::Actors::Customers::Base
