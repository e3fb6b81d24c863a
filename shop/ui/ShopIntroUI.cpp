/*
 * Shows the shop's intro card until the player opens the shop, and on later visits opens the shop
 * without it. The data-loaded event calls Initialize, which reads the saved flag and either raises
 * ShopOpen and switches the object off, or shows the card and wires its button. A tap then
 * announces the shop, saves the flag and hides the card. Both paths share _hasOpenedShop, so one
 * instance raises ShopOpen once at most.
 */
#include "shop/ui/ShopIntroUI.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/AudioUtility.h"
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/events/ShopEvents.h"
#include "framework/utilities/Confetti.h"
#include "shop/managers/ShopInfoManager.h"
#include "shop/ui/AlertBadgeUI.h"

using Brackwell::Manager::Data::DataKey;
using Brackwell::Utilities::Data::DataUtility;
using Events::ShopEvents;

namespace Shop::UI {

void ShopIntroUI::Describe(engine::TypeInfo<ShopIntroUI>& t) {
    t.Base<Brackwell::UI::Screens::ScreenUI>()
        .Field("openButton", &ShopIntroUI::openButton)
        .Field("image", &ShopIntroUI::image)
        .Field("nameTMP", &ShopIntroUI::nameTMP)
        .Field("alertBadgeUI", &ShopIntroUI::alertBadgeUI)
        .Field("sound", &ShopIntroUI::sound)
        .Operation("OpenButtonClicked", &ShopIntroUI::OpenButtonClicked);
}

void ShopIntroUI::Awake() {
    ScreenUI::Awake();
    _confetti = GetComponentInChildren<Brackwell::Effects::Confetti>(true);
}

void ShopIntroUI::OnEnable() { ShopEvents::OnShopDataLoaded.Add(this, &ShopIntroUI::Initialize); }

void ShopIntroUI::OnDisable() {
    ShopEvents::OnShopDataLoaded.Remove(this, &ShopIntroUI::Initialize);
    ScreenUI::OnDisable();
}

void ShopIntroUI::Initialize() {
    LoadData();
    if (_isIntroFinished) {
        // Opened by this card's own button earlier in the visit: the shop is
        // already open, and opening it again would double the arrivals.
        if (!_hasOpenedShop) ShopEvents::ShopOpen();
        _hasOpenedShop = true;
        gameObject().SetActive(false);
        return;
    }
    ShowScreen();
    // Initialize can run again before the tap; without this flag the button would gain a second
    // listener.
    if (openButton && !_openButtonWired) {
        _openButtonWired = true;
        engine::Ref<ShopIntroUI> self(this);
        openButton->onClick.AddListener([self] {
            if (self) self->OpenButtonClicked();
        });
    }
    if (alertBadgeUI) alertBadgeUI->Show();
}

// Without a manager or info the card keeps the icon and name it has. The intro flag is read either
// way and defaults to false, so the card shows when nothing has been saved.
void ShopIntroUI::LoadData() {
    Managers::ShopInfoManager* manager = Managers::ShopInfoManager::Instance();
    ShopInfoSettings* info = manager ? manager->Info() : nullptr;
    if (info) {
        if (image) image->sprite = info->icon;
        if (nameTMP) nameTMP->SetText(info->shopName);
    }
    _isIntroFinished = DataUtility::Load(DataKey::SHOP_ONBOARDING_INTRO, false);
}

void ShopIntroUI::SaveData() { DataUtility::Save(DataKey::SHOP_ONBOARDING_INTRO, _isIntroFinished); }

void ShopIntroUI::OpenButtonClicked() {
    // The card fades for a moment after the tap; a second tap in that time
    // must not start the shop twice.
    if (_hasOpenedShop) return;
    _hasOpenedShop = true;
    if (openButton) engine::Tweens::Kill(openButton->transform());
    if (_confetti) _confetti->PlayEffects();
    // ShopActive goes out before ShopOpen here, while the finished path in Initialize raises
    // ShopOpen alone.
    ShopEvents::ShopActive();
    ShopEvents::ShopOpen();
    // SaveData writes this field, so it has to be true before the call. Saving ahead of the hide
    // means the stored value does not depend on the fade finishing.
    _isIntroFinished = true;
    SaveData();
    HideScreen(nullptr, [this] { OnHideComplete(); });
    if (alertBadgeUI) alertBadgeUI->Hide();
}

// The sound plays once the card has finished hiding, not at the tap.
void ShopIntroUI::OnHideComplete() { ::Utilities::AudioUtility::PlaySound(sound); }

}  // namespace Shop::UI

ENGINE_COMPONENT(Shop::UI::ShopIntroUI)
