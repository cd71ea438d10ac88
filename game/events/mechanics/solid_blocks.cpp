// The solid blocks (Object246) that belong to an object: every one whose
// owner is the object's id, whatever is selected. The grabber's defeat,
// the red blocks and the story remove them.
#include "game/definitions/values/object246.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/vocabulary/vocabulary.h"

// The object's value 1 is its id, whatever its type.
void destroy_object246_of_object(Frames& frames, const FrameObject& object) {
    const double owner = value(object, 1);
    select_each_where(frames, kSolidBlockList, value_equals(kSolidBlockOwner, owner),
                      [](FrameObject& block) { block.destroy(); });
}
