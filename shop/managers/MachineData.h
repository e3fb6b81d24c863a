#pragma once
#include "engine/core/Object.h"
#include "framework/data/SavedRecords.h"
#include "framework/data/ShopMachineSettings.h"

#include <utility>

namespace Shop::Managers {

// A machine and its saved record. The record is replaced whole on every
// change, never patched.
class MachineData {
public:
    using Record = Brackwell::Manager::Data::Types::ShopMachineData;

    MachineData(Products::Base::ShopMachineSettings* settings, Record data) : Settings(settings), Data(std::move(data)) {}

    engine::Ref<Products::Base::ShopMachineSettings> Settings;
    Record Data;
};

}  // namespace Shop::Managers
