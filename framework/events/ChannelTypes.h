#pragma once
// The shop and level types that travel on the channels, declared here so the
// framework never includes shop/ or levels/. Objects travel as plain pointers
// for the length of a raise; a listener that keeps one keeps an engine::Ref.

namespace Shop::Products::Base {
class ShopMachineSettings;
}
namespace Shop::Actors::Customers::Base {
class CustomerSettings;
class Customer;
}
namespace Shop::Machines {
class ShopMachineHandler;
}
namespace UI::Shop {
class ShopUpgradeItem;
}

// One upgrade offer of a shop. A nested type cannot be declared ahead, so the
// shop defines this record and names it ShopInfoSettings::Upgrade with an alias.
struct ShopInfoSettingsUpgrade;
