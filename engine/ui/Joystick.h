#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/PointerHandler.h"

#include <array>

namespace engine {

class RectTransform;

enum class JoystickMode {
    Fixed,     // the base stays where the designer put it
    Floating,  // the base jumps to where the press lands and hides when released
};

// Names of the members in designer data and log lines.
template <class E>
struct EnumNames;
template <>
struct EnumNames<JoystickMode> {
    static constexpr std::array<const char*, 2> names{"Fixed", "Floating"};
};
enum class JoystickAxis { Both, Horizontal, Vertical };
template <>
struct EnumNames<JoystickAxis> {
    static constexpr std::array<const char*, 3> names{"Both", "Horizontal", "Vertical"};
};

// The on-screen joystick. While it is held it reports its direction (each
// axis in -1..1, length at most 1) once every frame, and it reports (0, 0)
// once when released. The press area is the graphic on the joystick's object;
// the base and the handle are rects below it.
class Joystick : public Behaviour, public PointerHandler {
public:
    static void Describe(TypeInfo<Joystick>& t);

    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    JoystickMode mode = JoystickMode::Fixed;
    JoystickAxis axisOptions = JoystickAxis::Both;
    float handleRange = 1.0f;  // how far the handle travels, in base radii
    float deadZone = 0.0f;     // directions shorter than this read as zero

    // The reports: the joystick and its direction.
    Event<Joystick&, Vector2> onExecute;

    Vector2 direction() const { return _direction; }
    float horizontal() const { return _direction.x; }
    float vertical() const { return _direction.y; }
    bool isHeld() const { return _held; }

    bool takesPress() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerHeld(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Prepare();
    void Track(Vector2 screenPoint);
    void Report();
    void Release(bool report);

    Vector2 _direction{0.0f};
    bool _held = false;
    Vector2 _restPosition{0.0f};
    bool _prepared = false;
};

}  // namespace engine
