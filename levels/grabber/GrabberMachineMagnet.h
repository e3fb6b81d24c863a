#pragma once
#include "engine/scene/FieldTraits.h"
#include "levels/grabber/GrabberMachine.h"
#include "levels/grabber/MagnetIndicator.h"

#include <string>

class GrabberMachineMagnetObjectStabilizer;

namespace Grabber {

// A magnet head: pulls cargo in its sphere towards its face by force, and
// its sticking volume holds what reaches it. OnOff pulls while the grabber is
// open; Sort pulls all the time, one of the level's first two kinds at a time.
class GrabberMachineMagnet : public GrabberMachine {
public:
    enum class SwitchType { OnOff = 0, Sort = 1 };
    enum class State { A = 0, B = 1 };

    engine::Ref<engine::Transform> origin;
    engine::Vector3 offset{0.0f};
    bool enableStabilizer = true;
    float force = 500.0f;
    float radius = 5.0f;
    engine::LayerMask layerMask;
    float forceMultiplier = 2.0f;
    engine::Vector3 distancePoint{0.0f};
    engine::Color distancePointGizmo{1.0f, 0.0f, 1.0f, 1.0f};
    float distanceThreshold = 10.0f;
    SwitchType switchType = SwitchType::OnOff;
    MagnetIndicator singleIndicator;
    MagnetIndicator doubleIndicator;
    std::string selectionA;
    std::string selectionB;

    static void Describe(engine::TypeInfo<GrabberMachineMagnet>& t);

    State state() const { return _state; }
    bool forceMultiplied() const { return _forceMultiplied; }
    engine::Vector3 attractionPoint() const { return _attractionPoint; }

    void Open() override;
    void Close() override;
    void EnableIndicator(bool isIndicatorA);
    void GetSortableCargos();
    void MonitorDistanceFromDistancePoint();
    void AttractObjects();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    GrabberMachineMagnetObjectStabilizer* FindStabilizer() const;

    State _state = State::A;
    engine::Vector3 _attractionPoint{0.0f};
    bool _forceMultiplied = false;
};

}  // namespace Grabber

template <>
struct engine::EnumNames<Grabber::GrabberMachineMagnet::SwitchType> {
    static constexpr std::array<const char*, 2> names{"OnOff", "Sort"};
};
template <>
struct engine::EnumNames<Grabber::GrabberMachineMagnet::State> {
    static constexpr std::array<const char*, 2> names{"A", "B"};
};
