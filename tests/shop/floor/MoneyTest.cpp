#include "engine/audio/AudioManager.h"
#include "engine/core/Application.h"
#include "engine/ui/Text.h"
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/tween/TweenGroup.h"
#include "shop/managers/ShopInfoManager.h"
#include "shop/money/CurrencyManager.h"
#include "shop/money/LevelCurrencyUI.h"
#include "shop/money/ScorePopup.h"
#include "tests/shop/data/ShopFixture.h"
#include "tests/shop/floor/Listening.h"

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace shop_tests;
using Brackwell::Manager::Data::DataKey;
using Brackwell::Manager::Data::Types::MoneyData;
using Brackwell::Utilities::Data::DataUtility;
using Events::CurrencyEvents;
using Events::ShopEvents;
using Shop::Managers::ShopInfoManager;

namespace {

// A shop's money manager and counter, on a shop of default settings (7 to
// start with) unless a test saves a balance first.
class MoneyTest : public ShopFixture {
protected:
    MoneyTest() {
        _settings.name = "Shop_Test";
        engine::AudioOptions options;
        options.useDevice = false;  // silent, but voices play the same
        audio = &engine::AudioManager::Start(options);
        audio->LoadProjectGroups();
    }
    ~MoneyTest() override { engine::AudioManager::Shutdown(); }

    // A new game; `savedBalance` is written between the old game's end (which
    // saves its own balance) and the new one's start, and `listen` runs once
    // the new game exists (a listener of the old one hears nothing of it).
    void StartShop(std::optional<int> savedBalance = {}, const std::function<void()>& listen = {}) {
        tw.reset();
        if (savedBalance) DataUtility::Save(DataKey::MONEY, MoneyData(*savedBalance, 0));
        tw = std::make_unique<testing_support::TestWorld>();
        if (listen) listen();
        auto& go = tw->Create("ShopManagers");
        go.SetActive(false);
        go.AddComponent<ShopInfoManager>().info = engine::Ref<ShopInfoSettings>(&_settings);
        money = &go.AddComponent<CurrencyManager>();
        auto& counter = tw->Create("MoneyCounter");
        counter.SetActive(false);
        label = &counter.AddComponent<engine::Text>();
        counter.AddComponent<UI::LevelCurrencyUI>().moneyTMP = engine::Ref<engine::Text>(label);
        go.SetActive(true);
        counter.SetActive(true);
    }
    static int Saved() { return DataUtility::Load(DataKey::MONEY, MoneyData(-1, -1)).MoneyCount(); }

    ShopInfoSettings _settings;
    engine::AudioManager* audio = nullptr;
    CurrencyManager* money = nullptr;
    engine::Text* label = nullptr;
};

struct MoneyEvents {
    std::vector<std::string> seen;
    Listening<int> total{CurrencyEvents::OnUpdateMoneyTotal, [this](int v) { seen.push_back("total=" + std::to_string(v)); }};
    Listening<int> ok{CurrencyEvents::OnSpendMoneySuccessful, [this](int v) { seen.push_back("spent=" + std::to_string(v)); }};
    Listening<int> no{CurrencyEvents::OnSpendMoneyFailed, [this](int v) { seen.push_back("refused=" + std::to_string(v)); }};
};
using Seen = std::vector<std::string>;

}  // namespace

// A first game starts with the shop's starting money, announced at once and
// shown by the counter once the shop data is loaded; nothing is saved yet.
TEST_F(MoneyTest, AFirstGameStartsWithTheShopsStartingMoney) {
    std::optional<MoneyEvents> e;
    StartShop({}, [&e] { e.emplace(); });
    EXPECT_EQ(money->CurrentTotal(), 7);
    EXPECT_EQ(e->seen, Seen{"total=7"});
    EXPECT_EQ(label->text(), "") << "the counter was not listening yet";
    ShopEvents::ShopDataLoaded();
    EXPECT_EQ(label->text(), "7");
    EXPECT_FALSE(DataUtility::Exists(DataKey::MONEY));
}

// Spends: covered ones are taken, announced and saved; one larger than the
// balance is refused and changes nothing; gains are announced, ring the till
// and are saved at once (a game killed mid-shop keeps what it earned); a
// balance at the top of the range stays there.
TEST_F(MoneyTest, SpendsAreCheckedAgainstTheBalanceAndGainsAreSavedAtOnce) {
    const struct {
        int balance;
        bool spend;
        int amount;
        Seen announced;
        int after;
        int saved;  // -1: nothing saved
        bool till;  // the cash sound rings
    } cases[] = {
        {7, true, 10, {"refused=10"}, 7, -1, false},
        {24, true, 24, {"total=0", "spent=24"}, 0, 0, false},
        {100, true, 30, {"total=70", "spent=30"}, 70, 70, false},
        {100, false, 60, {"total=160"}, 160, 160, true},
        {INT_MAX - 5, false, 60, {"total=" + std::to_string(INT_MAX)}, INT_MAX, INT_MAX, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << (c.spend ? " spend " : " gain ") << c.amount);
        StartShop(c.balance);
        DataUtility::Delete(DataKey::MONEY);
        MoneyEvents e;
        if (c.spend) CurrencyEvents::SpendMoney(c.amount);
        else CurrencyEvents::AddMoney(c.amount);
        EXPECT_EQ(e.seen, c.announced);
        EXPECT_EQ(money->CurrentTotal(), c.after);
        EXPECT_EQ(Saved(), c.saved);
        EXPECT_EQ(audio->IsPlaying("CashRegister"), c.till);
        audio->StopAll();
    }
}

// The balance is also saved at every moment the player may leave: the shop
// going inactive for a trip, the manager disabled, the application paused or
// quitting (the gain's own save is taken away first to show it). The next
// game starts from the saved balance.
TEST_F(MoneyTest, EarningsAreSavedWhenTheShopPausesOrTheGameLeaves) {
    const struct {
        const char* moment;
        void (*leave)(CurrencyManager&);
    } moments[] = {
        {"shop inactive", [](CurrencyManager&) { ShopEvents::ShopInactive(); }},
        {"disabled", [](CurrencyManager& m) { m.SetEnabled(false); }},
        {"paused", [](CurrencyManager&) { engine::Application::NotifyPause(true); }},
        {"quit", [](CurrencyManager&) { engine::Application::NotifyQuit(); }},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(m.moment);
        StartShop(100);
        CurrencyEvents::AddMoney(60);
        DataUtility::Delete(DataKey::MONEY);
        m.leave(*money);
        EXPECT_EQ(Saved(), 160);
        money->SetEnabled(false);  // the old game's end saves nothing new
        StartShop();
        EXPECT_EQ(money->CurrentTotal(), 160);
    }
}

// A saved balance below 0 (a damaged save) starts the player from 0.
TEST_F(MoneyTest, ANegativeSavedBalanceReadsAsZero) {
    StartShop(-40);
    EXPECT_EQ(money->CurrentTotal(), 0);
    EXPECT_EQ(log().Count(engine::LogLevel::Warning), 1);
}

// The counter shows every new balance in the short suffixed form.
TEST_F(MoneyTest, TheCounterShowsTheBalanceInShortForm) {
    StartShop();
    const struct {
        int total;
        const char* shown;
    } cases[] = {{0, "0"}, {899, "899"}, {999, "0.9K"}, {1550, "1.5K"}, {2500000, "2.5M"}, {-20, "-20"}};
    for (const auto& c : cases) {
        CurrencyEvents::UpdateMoneyTotal(c.total);
        EXPECT_EQ(label->text(), c.shown) << c.total;
    }
}

// A popup shows "$" and the amount, hides after counterTimer and is
// destroyed after destroyTimer; a popup of 0 never hides before it goes.
TEST_F(MoneyTest, AScorePopupHidesAfterItsCounterAndGoesAfterItsLifetime) {
    for (int value : {60, 0}) {
        SCOPED_TRACE(value);
        auto& go = tw->Create("ScorePopup");
        go.SetActive(false);
        auto& text = tw->Create("Amount", &go.transform()).AddComponent<engine::Text>();
        go.AddComponent<Brackwell::Utilities::Tween::TweenGroup>().playOnEnable = false;
        auto& popup = go.AddComponent<UI::ScorePopup>();
        go.SetActive(true);
        engine::Ref<engine::GameObject> alive(&go);
        tw->Step();
        popup.Show(value);
        EXPECT_EQ(text.text(), "$" + std::to_string(value));
        tw->StepSeconds(1.4f);
        EXPECT_TRUE(popup.IsShown());
        tw->StepSeconds(0.2f);
        EXPECT_EQ(popup.IsShown(), value == 0);
        tw->StepSeconds(3.3f);
        EXPECT_TRUE(alive);
        tw->StepSeconds(0.2f);
        EXPECT_FALSE(alive);
    }
}
