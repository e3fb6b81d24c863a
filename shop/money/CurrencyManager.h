#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

#include <string>

// The shop's one money balance. Every gain and spend arrives on the money
// channel and only this manager changes the balance: it refuses a spend
// that the balance does not cover, announces every new balance, rings the
// till on each gain, and saves under "Money".
//
// Saved when the shop goes inactive, when the manager is disabled, after
// every spend, and when the application is paused or quits, so money earned
// in the shop is not lost when the player leaves the game from there.
class CurrencyManager : public engine::Behaviour {
public:
    std::string moneySound = "CashRegister";  // designer-set: a sound group

    static CurrencyManager* Instance() { return _instance.get(); }
    int CurrentTotal() const { return _currentTotal; }

    void SaveData();

    static void Describe(engine::TypeInfo<CurrencyManager>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void LoadData();
    void OnAddMoney(int value);
    void OnSpendMoney(int value);

    int _currentTotal = 0;

    inline static engine::Ref<CurrencyManager> _instance;
};
