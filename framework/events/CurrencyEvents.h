#pragma once
#include "engine/core/Channel.h"

namespace Events {

// Money moving in the shop; every argument is an amount of money. Only the
// static lists are used: the class is never placed on an object.
class CurrencyEvents {
public:
    CurrencyEvents() = delete;

    inline static engine::Channel<int> OnAddMoney;
    inline static engine::Channel<int> OnSpendMoney;
    inline static engine::Channel<int> OnSpendMoneySuccessful;
    inline static engine::Channel<int> OnSpendMoneyFailed;
    inline static engine::Channel<int> OnUpdateMoneyTotal;  // the new balance

    static void AddMoney(int value) { OnAddMoney.Raise(value); }
    static void SpendMoney(int value) { OnSpendMoney.Raise(value); }
    static void SpendMoneySuccessful(int value) { OnSpendMoneySuccessful.Raise(value); }
    static void SpendMoneyFailed(int value) { OnSpendMoneyFailed.Raise(value); }
    static void UpdateMoneyTotal(int totalValue) { OnUpdateMoneyTotal.Raise(totalValue); }
};

}  // namespace Events
