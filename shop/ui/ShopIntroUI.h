#pragma once
#include "engine/scene/TypeRegistry.h"
#include "framework/ui/ScreenUI.h"

#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class AlertBadgeUI;
namespace Brackwell::Effects {
class Confetti;
}

namespace Shop::UI {

// The card that covers a shop on the player's first visit: its icon, its
// name and an open button that starts the shop with confetti. On later
// visits the shop opens at once and the card takes itself away.
//
// The shop data is loaded again after every trip to a cargo level; the shop
// must open once per visit and one tap must open it once, so the card opens
// it at most once and wires its button once.
class ShopIntroUI : public Brackwell::UI::Screens::ScreenUI {
public:
    // Designer-set.
    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> nameTMP;
    engine::Ref<AlertBadgeUI> alertBadgeUI;
    std::string sound = "RewardB";

    void Initialize();
    void LoadData();
    void SaveData();
    void OpenButtonClicked();
    void OnHideComplete();

    bool IsIntroFinished() const { return _isIntroFinished; }

    static void Describe(engine::TypeInfo<ShopIntroUI>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isIntroFinished = false;
    engine::Ref<Brackwell::Effects::Confetti> _confetti;
    bool _openButtonWired = false;
    bool _hasOpenedShop = false;
};

}  // namespace Shop::UI
