// Text triggers: an invisible rectangle of a room that opens its text the
// first time the player steps in, records that in the story progress (so
// that the room loader leaves it out on later visits) and goes.
#include <string>

#include "game/definitions/values/object233.h"
#include "game/definitions/values/object88.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"
#include "game/events/rooms/rooms.h"

namespace text_triggers_cpp {

// The player's point is its feet; the rectangle counts from this far below
// its top.
constexpr int kFeetBelow = 48;
constexpr double kFired = 1;

}  // namespace text_triggers_cpp

void update_text_trigger(Frames& frames, Sprite& trigger) {
    using namespace text_triggers_cpp;
    const Sprite& player = player_controller(frames);
    const double width = trigger.get_scaled_width();
    const double height = trigger.get_scaled_height();
    if (!(trigger.x <= player.x && player.x < trigger.x + width)) return;
    if (!(trigger.y + kFeetBelow <= player.y && player.y < trigger.y + height + kFeetBelow)) return;
    Sprite& text = spawn_at(frames, create_object_88, value(trigger, kEffectsVariable2),
                            value(trigger, kEffectsVariable3), kLayerText);
    set_value(text, kTextLineId, value(trigger, kEffectsVariable));
    set_value(text, kTextForceScroll, value(trigger, kEffectsVariable4));
    set_value(text, kTextSceneBound, value(trigger, kEffectsVariable5));
    const std::string key = text_trigger_key(frames, number_to_string(trigger.x), number_to_string(trigger.y));
    if (!frames.progress().has_key(key)) frames.progress().insert_double(key, kFired);
    trigger.destroy();
}
