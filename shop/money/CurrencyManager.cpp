/*
 * Holds the balance as one int and is driven by events: Awake loads it, add and spend requests
 * change it, and each change is announced and then written back through SaveData. Loading turns a
 * negative record into 0, and the arithmetic of the gain handler relies on that start. Requests
 * are heard just between OnEnable and OnDisable.
 */
#include "shop/money/CurrencyManager.h"

#include "engine/scene/FieldTraits.h"
#include "framework/core/AudioUtility.h"
#include "framework/core/CustomLogger.h"
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/data/SavedRecords.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/ShopEvents.h"
#include "shop/managers/ShopInfoManager.h"

#include <fmt/format.h>

#include <limits>

using Brackwell::Manager::Data::DataKey;
using Brackwell::Manager::Data::Types::MoneyData;
using Brackwell::Utilities::Data::DataUtility;
using Brackwell::Utilities::Debuggers::CustomLogger;
using ::Events::CurrencyEvents;
using ::Events::ShopEvents;

void CurrencyManager::Describe(engine::TypeInfo<CurrencyManager>& type) {
    type.Base<engine::Behaviour>()
        .Field("moneySound", &CurrencyManager::moneySound)
        .Operation("SaveData", &CurrencyManager::SaveData);
}

void CurrencyManager::Awake() {
    // Set before LoadData, which already announces the balance, so a listener that asks Instance()
    // during that announcement finds this manager.
    _instance = engine::Ref<CurrencyManager>(this);
    LoadData();
}

void CurrencyManager::OnEnable() {
    ShopEvents::OnShopInactive.Add(this, &CurrencyManager::SaveData);
    CurrencyEvents::OnAddMoney.Add(this, &CurrencyManager::OnAddMoney);
    CurrencyEvents::OnSpendMoney.Add(this, &CurrencyManager::OnSpendMoney);
}

void CurrencyManager::OnDisable() {
    ShopEvents::OnShopInactive.Remove(this, &CurrencyManager::SaveData);
    CurrencyEvents::OnAddMoney.Remove(this, &CurrencyManager::OnAddMoney);
    CurrencyEvents::OnSpendMoney.Remove(this, &CurrencyManager::OnSpendMoney);
    SaveData();
}

void CurrencyManager::OnApplicationPause(bool paused) {
    if (paused) SaveData();
}

void CurrencyManager::OnApplicationQuit() { SaveData(); }

void CurrencyManager::LoadData() {
    // Needs ShopInfoManager and its Info to be in place before this Awake, since both are
    // dereferenced unconditionally.
    const int startingMoney = Shop::Managers::ShopInfoManager::Instance()->Info()->StartingMoney();
    const MoneyData data = DataUtility::Load(DataKey::MONEY, MoneyData(startingMoney, 0));
    _currentTotal = data.MoneyCount();
    // A negative balance would make the room computed in OnAddMoney overflow: the int maximum
    // minus -1 does not fit in an int.
    if (_currentTotal < 0) {
        CustomLogger::LogWarning(this, fmt::format("The saved balance is {}; starting from 0", _currentTotal));
        _currentTotal = 0;
    }
    CurrencyEvents::UpdateMoneyTotal(_currentTotal);
}

void CurrencyManager::SaveData() { DataUtility::Save(DataKey::MONEY, MoneyData(_currentTotal, 0)); }

void CurrencyManager::OnAddMoney(int value) {
    // A balance at the top of the int range stays there instead of wrapping
    // round to a debt.
    const int room = std::numeric_limits<int>::max() - _currentTotal;
    // With 2147483600 held, room is 47: a gain of 47 is added in full and a gain of 100 stops at
    // 2147483647. Comparing with room first means the overflowing sum is not computed.
    _currentTotal = value > room ? std::numeric_limits<int>::max() : _currentTotal + value;
    CurrencyEvents::UpdateMoneyTotal(_currentTotal);
    Utilities::AudioUtility::PlaySound(moneySound, false, 1.0f, 0.3f);
    // Saved at once: a game that ends without its quit path (a crash, a
    // power cut) would otherwise lose everything earned since the last spend.
    SaveData();
}

void CurrencyManager::OnSpendMoney(int value) {
    // A spend equal to the balance goes through: with 50 held, 50 leaves 0, while 51 is refused
    // and nothing is changed or saved.
    if (value > _currentTotal) {
        CurrencyEvents::SpendMoneyFailed(value);
        return;
    }
    _currentTotal -= value;
    // The field is already reduced here, so handlers of this event and the next read the new
    // balance from CurrentTotal().
    CurrencyEvents::UpdateMoneyTotal(_currentTotal);
    CurrencyEvents::SpendMoneySuccessful(value);
    SaveData();
}

ENGINE_COMPONENT(CurrencyManager)
