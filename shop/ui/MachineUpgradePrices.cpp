#include "shop/ui/MachineUpgradePrices.h"

#include "framework/data/ShopMachineSettings.h"

#include <cmath>
#include <limits>

namespace UI::Shop {

namespace {

float Growth(float multiplier, int level) {
    return static_cast<float>(std::pow(static_cast<double>(multiplier), static_cast<double>(level - 1)));
}

// Toward zero; a price grown past what an int holds stays at the top instead
// of turning into nonsense.
int Truncate(float price) {
    if (!(price < 2147483648.0f)) return std::isnan(price) ? 0 : std::numeric_limits<int>::max();
    return static_cast<int>(price);
}

}  // namespace

int MachineUpgradePrices::CratePrice(const MachineSettings& s, int level) {
    const float price = Growth(s.priceMultiplier, level) * static_cast<float>(s.basePrice) *
                        static_cast<float>(s.containerCapacity);
    return Truncate(price);
}

int MachineUpgradePrices::UpgradeCost(const MachineSettings& s, int level) {
    return Truncate(Growth(s.upgradeCostMultiplier, level) * static_cast<float>(s.baseUpgradeCost));
}

}  // namespace UI::Shop
