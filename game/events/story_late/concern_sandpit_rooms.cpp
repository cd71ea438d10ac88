// The rooms around the sandpit of area "concern": the invitation of room
// "48+", the scene before the sandpit in "49+", and the aftermath of the
// black fight in "51+" with its new objective and tremors.
#include "game/definitions/values/object88.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace concern_sandpit_rooms_cpp {

// The invitation's link.
constexpr double kInvitationLink = 3681;
// The scene before the sandpit starts this far right and walks the player on.
constexpr double kPreSandpitFromX = 256;
constexpr double kPreSandpitWalkTo = 324;
// After the fight: the objective and the tremors' timing.
constexpr double kAfterBlackObjective = 2558;
constexpr double kAfterBlackTremorsWait = 32400;
constexpr double kAfterBlackTremorsLast = 200;
// The player's lean holds on its frame 4; the stack slots it fills.
constexpr int kLeanHoldFrame = 4;
constexpr double kQuadSlots = 30;

void start_after_black(Frames& frames) {
    call_load_scene_scripts_1(frames, "concern_sandpit3");
    call_start_cutscene_with_option(frames, 1, 0);
    Store p = progress(frames);
    p.set_text(kParty, "3,2");
    p.set_text(kMapIcons, "concern+74+51+2");
    working(frames).insert(kMapUpdated, 0);
    p.set(kObjective, kAfterBlackObjective);
    p.insert(kBlack1Beat, 1);
    p.set(kTremorsWait, kAfterBlackTremorsWait);
    p.set(kTremorsLast, kAfterBlackTremorsLast);
}

}  // namespace concern_sandpit_rooms_cpp

void convert_concern_rsvp(Frames& frames) {
    using namespace concern_sandpit_rooms_cpp;
    if (!progress(frames).has(kRsvp)) return;
    narrow(frames, kTextList, value_equals(kTextLineId, kInvitationLink), [&] {
        Store p = progress(frames);
        p.remove(kRsvp);
        p.insert(kRsvp2, 1);
    });
}

void run_concern_presandpit(Frames& frames) {
    using namespace concern_sandpit_rooms_cpp;
    if (room_entry(frames)) call_load_scene_scripts_1(frames, "concern_presandpit");
    if (player_x(frames) < kPreSandpitFromX) return;
    call_start_cutscene_with_option(frames, 1, 0);
    progress(frames).insert(kPreSandpitFlag, 1);
    story_steps::walk_player_to(frames, kPreSandpitWalkTo);
}

void run_concern_after_black(Frames& frames) {
    using namespace concern_sandpit_rooms_cpp;
    if (!progress(frames).has(kBlack1Beat)) start_after_black(frames);
    Sprite& robin = player_sprite(frames);
    if (robin.is_animation("Lean") && robin.get_frame() >= kLeanHoldFrame) robin.force_frame(kLeanHoldFrame);
    Store w = working(frames);
    if (w.has(kQuad)) {
        update_stack_slots_at_player(frames, kQuadSlots);
        w.remove(kQuad);
    }
}
