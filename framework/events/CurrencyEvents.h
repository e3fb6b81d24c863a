#pragma once
#include "engine/core/Event.h"

namespace Events {

// Money moving in the shop; every argument is an amount of money. Only the
// static lists are used: the class is never placed on an object.
class CurrencyEvents {
public:
    CurrencyEvents() = delete;

    inline static engine::Event<int> OnAddMoney;
    inline static engine::Event<int> OnSpendMoney;
    inline static engine::Event<int> OnSpendMoneySuccessful;
    inline static engine::Event<int> OnSpendMoneyFailed;
    inline static engine::Event<int> OnUpdateMoneyTotal;  // the new balance

    static void AddMoney(int value) { OnAddMoney.Raise(value); }
    static void SpendMoney(int value) { OnSpendMoney.Raise(value); }
    static void SpendMoneySuccessful(int value) { OnSpendMoneySuccessful.Raise(value); }
    static void SpendMoneyFailed(int value) { OnSpendMoneyFailed.Raise(value); }
    static void UpdateMoneyTotal(int totalValue) { OnUpdateMoneyTotal.Raise(totalValue); }
};

}  // namespace Events
