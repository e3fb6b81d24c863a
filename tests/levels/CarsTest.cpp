/*
 * Exercises the cargo cars piece by piece: the verdict whether a car will break, its boarding and
 * drive away, the platform that counts it, and the passenger queue with its emojis. The objects
 * are built by hand in a small world and time is advanced in explicit steps, so assertions can sit
 * just before and just after the moment something should change. A car starts kinematic, as if
 * held, and gets its verdict from what lies below it, so the tests step the world before they
 * release it.
 */
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/LevelEvents.h"
#include "levels/transport/CargoCar.h"
#include "levels/transport/CargoGoalPlatform.h"
#include "levels/transport/CargoSourceTrainCarriage.h"
#include "levels/transport/CharacterBase.h"
#include "levels/transport/CharacterPassengerHandler.h"
#include "levels/transport/EmojiHandler.h"
#include "tests/levels/LevelFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

using levels_test::LevelFixture;

namespace {

// The ground's top is at y 0 and it spans x -5 to 5 and z -6 to 6. The rock spans x 15 to 25 with
// its top at -2.5. It is solid but not on the Ground layer, so a car above it has something to hit
// and still counts as being over a gap.
class Cars : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        MakeLevel(4, {50, 50});
        tw.Step(4);  // started
        ground = &tw.Create("Ground");
        ground->SetLayer(engine::LayerMask::NameToLayer("Ground"));
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>().SetSize({10, 1, 12});
        rock = &tw.Create("Rock");  // below the gap: not ground
        rock->transform().SetPosition({20, -3, 0});
        rock->AddComponent<engine::BoxCollider>().SetSize({10, 1, 4});
    }
    // A held car (kinematic, as a head holds it) at `at`, with a wreck and two wheels.
    CargoCar& MakeCar(engine::Vector3 at, engine::Transform* parent = nullptr) {
        // Built while inactive, so that the ground mask, wreck, wheels and doors are all in place
        // when activation wakes the components.
        auto& go = tw.Create("Car", parent);
        go.SetActive(false);
        go.transform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>().SetSize({1, 0.5f, 2});
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        go.AddComponent<Cargo>();
        auto& car = go.AddComponent<CargoCar>();
        car.groundLayer = engine::LayerMask::GetMask({"Ground"});
        car.broken = &tw.Create("Wreck", &go.transform());
        for (int i = 0; i < 2; ++i) car.wheels.emplace_back(&tw.Create("Wheel", &go.transform()).transform());
        auto& door = tw.Create("Door", &go.transform());
        CarDoor d;
        d.door = &door.transform();
        car.doors.push_back(d);
        go.SetActive(true);
        return car;
    }
    Characters::CharacterPassenger& MakePassenger(engine::Vector3 at, engine::Transform* parent = nullptr) {
        auto& go = tw.Create("Passenger", parent);
        go.SetActive(false);
        go.transform().SetPosition(at);
        auto& p = go.AddComponent<Characters::CharacterPassenger>();
        go.SetActive(true);
        return p;
    }
    bool Failed() { return tw.log().Contains("Level Failed"); }

    engine::GameObject* ground = nullptr;
    engine::GameObject* rock = nullptr;
};

TEST_F(Cars, ACarReleasedOverAGapBreaksAtItsFirstImpactAndTheLevelIsLost) {
    // The car's underside starts at 1.75 and the rock's top is at -2.5, so it drops 4.25 units
    // before the impact that breaks it.
    auto& car = MakeCar({20, 2, 0});
    tw.Step(2);
    EXPECT_TRUE(car.WillBreak());
    car.GetComponent<engine::Rigidbody>()->SetKinematic(false);  // released
    tw.StepSeconds(1.5f);
    EXPECT_TRUE(car.isBroken());
    EXPECT_TRUE(Failed());
    EXPECT_FALSE(car.gameObject().activeSelf());
    ASSERT_TRUE(car.broken);
    EXPECT_TRUE(car.broken->activeSelf());
    // The car object is switched off when it breaks, so the wreck has to leave it to stay visible,
    // and the wheels go along with the wreck.
    EXPECT_EQ(car.broken->transform().parent(), nullptr);
    for (auto& wheel : car.wheels) EXPECT_EQ(wheel->parent(), &car.broken->transform());
    // The count below covers the whole log, so a second failure raised by this call would make it
    // 2.
    car.Break();  // once only
    auto lines = tw.log().Texts();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.find("Level Failed") != std::string::npos; }), 1);
}

TEST_F(Cars, ACarReleasedOverGroundDoesNotBreakLater) {
    auto& car = MakeCar({0, 1.5f, 0});
    tw.Step(2);
    EXPECT_FALSE(car.WillBreak());
    car.GetComponent<engine::Rigidbody>()->SetKinematic(false);
    // No step runs between the release and this move, so the verdict taken over the ground is the
    // one that must hold. The car then falls on the same rock that breaks a doomed car.
    car.GetComponent<engine::Rigidbody>()->SetPosition({20, 1, 0});  // slid over the edge, say
    tw.StepSeconds(1.5f);
    EXPECT_FALSE(car.isBroken());
    EXPECT_FALSE(Failed());
}

TEST_F(Cars, ADeliveredCarTakesItsPassengerAndDrivesOff) {
    auto& car = MakeCar({0, 0.3f, 0});
    auto& passenger = MakePassenger({3, 0, 0});
    auto& target = tw.Create("Boarding");
    target.transform().SetPosition({1, 5, 0});
    car.passengerTarget = &target.transform();
    car.SetPassenger(&passenger);
    tw.Step();
    car.GetComponent<engine::Rigidbody>()->SetKinematic(false);
    tw.Step(2);
    // Time counted from here: the wait ends at 1.0 s, the walk at 1.2 s, the turn at 1.5 s, and
    // the passenger is gone at 2.0 s. The checks fall at 0.9, 1.5, 1.9, 2.2, 2.9 and 4.0 s, so a
    // changed duration in the car or the passenger moves them off their marks.
    car.Go();
    EXPECT_EQ(target.transform().position().y, 0.0f);  // brought to the passenger's height
    tw.StepSeconds(0.9f);
    EXPECT_EQ(passenger.transform().position().x, 3.0f);  // waits a second
    tw.StepSeconds(0.6f);  // walks 2 units at 10 per second, turns 0.3 s
    EXPECT_NEAR(passenger.transform().position().x, 1.0f, 1e-3f);
    tw.StepSeconds(0.4f);  // doors opening, 0.5 s after the turn it is gone
    EXPECT_TRUE(passenger.gameObject().activeSelf());
    tw.StepSeconds(0.3f);
    EXPECT_FALSE(passenger.gameObject().activeSelf());
    EXPECT_FALSE(car.isDriving());
    tw.StepSeconds(0.7f);
    EXPECT_TRUE(car.isDriving());
    // The drive runs to z 30 while the ground ends at z 6; a body still under gravity would drop
    // off the edge on the way.
    EXPECT_TRUE(car.GetComponent<engine::Rigidbody>()->isKinematic());
    tw.StepSeconds(1.1f);  // 30 units at 30 per second
    EXPECT_FALSE(car.gameObject().activeSelf());
    EXPECT_NEAR(car.transform().position().z, 30.0f, 0.05f);
}

TEST_F(Cars, ACarToDriveToAMissingTargetWarnsAndDrivesStraightOn) {
    auto& car = MakeCar({0, 0.3f, 0});
    // passengerTarget and the drive target both stay unset. With no passenger to wait for, 1.2 s
    // is enough for the whole one-second drive.
    car.useTarget = true;
    tw.Step();
    car.Go();
    tw.StepSeconds(1.2f);
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Warning, "drives straight on"));
    EXPECT_NEAR(car.transform().position().z, 30.0f, 0.05f);
}

TEST_F(Cars, ThePlatformCountsSafeCarsBreaksDoomedOnesAndMovesTheTrain) {
    auto& train = tw.Create("Train");
    train.SetActive(false);
    auto& carriage = train.AddComponent<CargoSourceTrainCarriage>();
    carriage.moveDirection = {0, 0, 2};
    carriage.moveDuration = 0.2f;
    train.SetActive(true);
    std::vector<CargoCar*> cars;
    // The cars stand at x -1.5, 0 and 1.5, which leaves half a unit between bodies one unit wide.
    // They are children of the train, which is where its move limit of 2 comes from: three cars
    // less one.
    for (int i = 0; i < 3; ++i) cars.push_back(&MakeCar({static_cast<float>(i) * 1.5f - 1.5f, 0.3f, 0}, &train.transform()));
    auto& platform = tw.Create("Platform");
    platform.SetActive(false);
    // The platform spans z 8.5 to 11.5, beyond the ground's edge at z 6. A car put there has no
    // ground below it, so it can count as safe only through the verdict from before its release.
    platform.transform().SetPosition({0, 0.3f, 10});
    platform.AddComponent<engine::BoxCollider>().SetSize({6, 1, 3});
    platform.GetComponent<engine::BoxCollider>()->SetTrigger(true);
    platform.AddComponent<engine::Rigidbody>().SetKinematic(true);
    platform.AddComponent<CargoGoalPlatform>();
    platform.SetActive(true);
    tw.Step(2);
    EXPECT_EQ(carriage.moveLimit(), 2);
    for (int i = 0; i < 3; ++i) {
        // Released over the train's ground, then set on the platform.
        cars[i]->transform().SetParent(nullptr, true);
        cars[i]->GetComponent<engine::Rigidbody>()->SetKinematic(false);
        cars[i]->GetComponent<engine::Rigidbody>()->SetPosition({0, 0.3f, 10});
        // Half a second outlasts the train's 0.2 s move, so one step is finished before the next
        // car arrives.
        tw.StepSeconds(0.5f);
        EXPECT_TRUE(cars[i]->GetComponent<Cargo>()->HasSucceeded()) << i;
    }
    // Two steps of 2 units give 4; a third step would have given 6.
    EXPECT_NEAR(train.transform().position().z, 4.0f, 1e-3f);  // three cars, two steps
    EXPECT_EQ(carriage.moveLimit(), 0);

    // This car stays kinematic throughout, so it is the platform that breaks it and not a fall.
    auto& doomed = MakeCar({20, 2, 0});
    tw.Step(2);
    ASSERT_TRUE(doomed.WillBreak());
    doomed.GetComponent<engine::Rigidbody>()->SetPosition({0, 0.3f, 10});
    tw.Step(3);
    EXPECT_TRUE(doomed.isBroken());
    EXPECT_FALSE(doomed.GetComponent<Cargo>()->HasSucceeded());
}

class Passengers : public Cars {
protected:
    // An emoji display with one template per listed mood.
    Emojis::EmojiHandler& AddBubble(Characters::CharacterPassenger& p, std::vector<Emojis::EmojiType> moods) {
        auto& bubble = tw.Create("Bubble", &p.transform());
        // Inactive until the anchor and the moods are filled in, because the handler wakes when
        // the bubble is switched on.
        bubble.SetActive(false);
        auto& anchor = tw.Create("Anchor", &bubble.transform());
        anchor.AddComponent<engine::RectTransform>();
        auto& handler = bubble.AddComponent<Emojis::EmojiHandler>();
        handler.anchor = anchor.GetComponent<engine::RectTransform>();
        for (auto mood : moods) {
            auto& icon = tw.Create("Icon");
            icon.SetActive(false);
            icon.AddComponent<engine::RectTransform>();
            handler.emojis.push_back(Emojis::EmojiSet{mood, {engine::Ref<engine::GameObject>(&icon)}});
        }
        bubble.SetActive(true);
        p.Awake();  // finds the bubble added after its own wake-up
        return handler;
    }
};

TEST_F(Passengers, TheQueuePairsPassengersWithCarsAndStepsUpAfterADelivery) {
    auto& queue = tw.Create("Queue");
    auto& carsParent = tw.Create("Cars");
    std::vector<Characters::CharacterPassenger*> people;
    // The passengers stand at z 0 and 2, and that distance is the spacing the handler is expected
    // to work out.
    for (int i = 0; i < 2; ++i) people.push_back(&MakePassenger({-4, 0, 2.0f * static_cast<float>(i)}, &queue.transform()));
    std::vector<CargoCar*> cars;
    for (int i = 0; i < 3; ++i) cars.push_back(&MakeCar({static_cast<float>(i) * 2.0f, 0.3f, -3}, &carsParent.transform()));
    auto& front = AddBubble(*people[0], {Emojis::EmojiType::Neutral, Emojis::EmojiType::Good});
    // The second passenger has no set but Neutral. A mood without a set logs a warning, so the
    // zero count at the end also catches a request for any other mood.
    auto& second = AddBubble(*people[1], {Emojis::EmojiType::Neutral});
    auto& go = tw.Create("Handler");
    go.SetActive(false);
    auto& handler = go.AddComponent<Characters::CharacterPassengerHandler>();
    handler.passengerParent = &queue.transform();
    handler.carParent = &carsParent.transform();
    go.SetActive(true);
    tw.Step();
    EXPECT_EQ(cars[0]->passenger.get(), people[0]);
    EXPECT_EQ(cars[1]->passenger.get(), people[1]);
    EXPECT_EQ(cars[2]->passenger.get(), nullptr);  // more cars than passengers: it drives alone
    EXPECT_EQ(handler.spacing(), 2.0f);
    EXPECT_NE(front.current(), nullptr);
    EXPECT_EQ(second.current(), nullptr);

    handler.Move();
    tw.StepSeconds(0.9f);
    EXPECT_EQ(people[1]->transform().position().z, 2.0f);
    tw.StepSeconds(1.2f);  // 2 units at 2 per second after the second's delay
    EXPECT_NEAR(people[1]->transform().position().z, 0.0f, 1e-3f);
    EXPECT_NE(second.current(), nullptr);  // the new front shows its neutral face
    handler.Move();
    tw.StepSeconds(2.0f);  // the queue is empty now: nothing to show
    EXPECT_TRUE(handler.Passengers().empty());
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0) << testing::PrintToString(tw.log().Texts());
}

TEST_F(Passengers, AnEmojiGrowsStaysAndShrinksAndAMissingMoodWarnsAndShowsNothing) {
    auto& p = MakePassenger({0, 0, 0});
    auto& bubble = AddBubble(p, {Emojis::EmojiType::Good});
    tw.Step();
    EXPECT_EQ(bubble.transform().localScale(), engine::Vector3(0.0f));
    p.SetEmoji(Emojis::EmojiType::Good);
    ASSERT_NE(bubble.current(), nullptr);
    EXPECT_EQ(bubble.current()->transform().parent(), bubble.anchor.get());
    // Checks fall at 1.05, 2.95 and 3.65 s after the emoji is set: grown by the first, still full
    // just before the hold ends at about 3 s, and shrunk away by the last.
    tw.StepSeconds(1.05f);
    EXPECT_NEAR(bubble.transform().localScale().x, 1.0f, 1e-3f);
    tw.StepSeconds(1.9f);
    EXPECT_NEAR(bubble.transform().localScale().x, 1.0f, 1e-3f);  // held for 2 s
    tw.StepSeconds(0.7f);
    EXPECT_NEAR(bubble.transform().localScale().x, 0.0f, 1e-3f);
    p.SetEmoji(Emojis::EmojiType::Bad);  // no set for it
    EXPECT_EQ(bubble.current(), nullptr);
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Warning, "No emoji to show for Bad"));
}

}  // namespace
