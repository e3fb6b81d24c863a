#pragma once
#include "framework/events/ChannelTypes.h"

namespace UI::Shop {

// What a machine's level is worth: its crate price and the price of the next
// level, grown from the designer's base values in single precision and
// truncated toward zero, as the machine itself prices its crates.
class MachineUpgradePrices {
public:
    using MachineSettings = ::Shop::Products::Base::ShopMachineSettings;

    MachineUpgradePrices() = delete;

    static int CratePrice(const MachineSettings& settings, int level);
    static int UpgradeCost(const MachineSettings& settings, int level);
};

}  // namespace UI::Shop
