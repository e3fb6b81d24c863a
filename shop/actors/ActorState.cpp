/*
 * Supplies default state behaviour: Start, Paused and Resume each return a routine that finishes
 * without doing anything.
 */
#include "shop/actors/ActorState.h"

#include "shop/actors/ActorBase.h"

ActorState::ActorState(ActorBase* actor) : _actor(actor) {}

engine::Routine ActorState::Done() { co_return; }

engine::Routine ActorState::Start() { return Done(); }
engine::Routine ActorState::Paused() { return Done(); }
engine::Routine ActorState::Resume() { return Done(); }
