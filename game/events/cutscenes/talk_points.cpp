// Talk points back at rest before a scene takes over the room.
#include "game/definitions/values/object88.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/selection_steps.h"
#include "runtime/frames.h"

void reset_object88_states(Frames& frames) {
    // A link value of 0 is a text trigger with no talk point behind it: it
    // keeps its state (the level's reset of every text takes those too).
    each_instance(frames, kTextList, [](FrameObject& point) {
        if (value(point, kTextId) > 0) close_dialogue_box(point);
    });
}
