// An instance turned once to a random angle, marked so that it keeps it:
// its "variable3" (an Effects' value P) stays 0 until the angle is drawn.
#include "game/definitions/values/effects.h"
#include "game/events/rooms/rooms.h"
#include "game/events/vocabulary/vocabulary.h"

void randomize_angle_once(Frames&, Sprite& instance) {
    if (value(instance, kEffectsVariable3) != 0) return;
    set_value(instance, kEffectsVariable3, -1);
    instance.set_angle(static_cast<float>(-random(360)));
}
