/*
 * Keeps a queue of passengers in step with a list of cars. Start collects both, pairs them by
 * index and measures the gap between the first two passengers. Each Move then starts a routine
 * that drops the front pair and walks the remaining passengers forward one gap, one after another.
 */
#include "levels/transport/CharacterPassengerHandler.h"

#include "levels/transport/CargoCar.h"
#include "levels/transport/CharacterBase.h"

namespace Characters {

void CharacterPassengerHandler::Describe(engine::TypeInfo<CharacterPassengerHandler>& t) {
    t.Base<engine::Behaviour>()
        .Field("passengerParent", &CharacterPassengerHandler::passengerParent)
        .Field("carParent", &CharacterPassengerHandler::carParent)
        .Field("moveForwardDelay", &CharacterPassengerHandler::moveForwardDelay)
        .Field("moveForwardInterval", &CharacterPassengerHandler::moveForwardInterval)
        .Field("moveForwardSpeed", &CharacterPassengerHandler::moveForwardSpeed)
        .Operation("Move", &CharacterPassengerHandler::Move);
}

std::vector<CharacterPassenger*> CharacterPassengerHandler::Passengers() const {
    std::vector<CharacterPassenger*> out;
    for (auto& p : _passengers)
        if (p) out.push_back(p.get());
    return out;
}

void CharacterPassengerHandler::Start() {
    if (passengerParent)
        for (auto* p : passengerParent->GetComponentsInChildren<CharacterPassenger>(true)) _passengers.emplace_back(p);
    if (carParent)
        for (auto* c : carParent->GetComponentsInChildren<CargoCar>(true)) _cars.emplace_back(c);
    // Fewer passengers than cars: the cars past the queue drive off alone.
    for (size_t i = 0; i < _cars.size() && i < _passengers.size(); ++i)
        if (_cars[i]) _cars[i]->SetPassenger(_passengers[i].get());
    // The gap is signed, so the queue may run either way along z: passengers at 5 and 8 give 3,
    // and the second later walks to 8 - 3 = 5. With fewer than two passengers it stays 0.
    if (_passengers.size() > 1 && _passengers[0] && _passengers[1])
        _spacing = _passengers[1]->transform().position().z - _passengers[0]->transform().position().z;
    if (!_passengers.empty() && _passengers[0]) _passengers[0]->SetEmoji(Emojis::EmojiType::Neutral);
}

void CharacterPassengerHandler::Move() { StartRoutine(MoveQueue()); }

engine::Routine CharacterPassengerHandler::MoveQueue() {
    // The front passenger leaves the list before the wait, so the loop below moves only those
    // still queueing.
    if (!_passengers.empty()) _passengers.erase(_passengers.begin());
    if (!_cars.empty()) _cars.erase(_cars.begin());
    co_await engine::WaitForSeconds(moveForwardDelay);
    for (size_t i = 0; i < _passengers.size(); ++i) {
        if (CharacterPassenger* p = _passengers[i].get()) {
            engine::Vector3 place = p->transform().position() - engine::Vector3(0.0f, 0.0f, _spacing);
            // Starts are staggered: with the default delay of 1 and interval of 0.5, the first
            // three set off after 1, 1.5 and 2 seconds.
            p->Move(place, {}, moveForwardSpeed, 0.0f);
        }
        co_await engine::WaitForSeconds(moveForwardInterval);
    }
    // An empty queue shows nothing.
    if (!_passengers.empty() && _passengers[0]) _passengers[0]->SetEmoji(Emojis::EmojiType::Neutral);
}

}  // namespace Characters

ENGINE_COMPONENT(Characters::CharacterPassengerHandler)
