/*
 * Turns the bucket's open and close into a swing of both clamps. The base class has already
 * handled the press and plays the sound; AnimateClamps then passes one target angle and the timing
 * fields to SwingClamps.
 */
#include "levels/grabber/GrabberMachineBucket.h"

#include "engine/scene/FieldTraits.h"
#include "levels/grabber/ClampAnimation.h"

namespace Grabber::Derived {

void GrabberMachineBucket::Describe(engine::TypeInfo<GrabberMachineBucket>& t) {
    t.Base<GrabberMachine>()
        .Field("leftClamp", &GrabberMachineBucket::leftClamp)
        .Field("rightClamp", &GrabberMachineBucket::rightClamp)
        .Field("closeAngle", &GrabberMachineBucket::closeAngle)
        .Field("openAngle", &GrabberMachineBucket::openAngle)
        .Field("duration", &GrabberMachineBucket::duration)
        .Field("delay", &GrabberMachineBucket::delay)
        .Field("ease", &GrabberMachineBucket::ease);
}

void GrabberMachineBucket::Open() {
    GrabberMachine::Open();
    AnimateClamps(openAngle);
}

void GrabberMachineBucket::Close() {
    GrabberMachine::Close();
    AnimateClamps(closeAngle);
}

// The angle goes into z alone, with x and y at zero: by default Open asks for (0, 0, 35) and Close
// for (0, 0, 0).
void GrabberMachineBucket::AnimateClamps(float angle) {
    SwingClamps(leftClamp.get(), rightClamp.get(), {0.0f, 0.0f, angle}, {duration, delay, ease});
}

}  // namespace Grabber::Derived

ENGINE_COMPONENT(Grabber::Derived::GrabberMachineBucket)
