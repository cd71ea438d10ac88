// The story root of area "concern": its rooms' groups in a fixed order,
// every row whose gate (the whole room id) holds run in the same tick, and
// its two steps of its own: the way past room "18+" opened, and Nobel's
// shader switched off in the rooms of its scenes.
#include <span>
#include <string>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_nobel.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/room_tests.h"

namespace story_concern_cpp {

using namespace room_tests;

// "move1" once the player has taken the way past room "18+".
constexpr double kUsurpTaken = 17;

bool usurp_way_taken(Frames& frames) {
    return room_is(frames, "18+") && value(player_controller(frames), kMotherMove1) == kUsurpTaken;
}

// Every tick while the gate holds: the icon leaves the map (a second
// removal changes nothing) and the key is inserted once.
void open_concern_usurp_way(Frames& frames) {
    call_mark_map_icon(frames, "concern+50+45+2");
    progress(frames).insert(kGetUsurpFlag, 1);
    clear_concern_usurp_blockers(frames);
}

// All of Nobel's instances, not the selection; one made in the room joins
// its list at the next commit and loses its shader from then on.
void switch_off_nobel_shader(Frames& frames) {
    each_instance(frames, kNobelList, [](Sprite& nobel) { nobel.flags |= FrameObject::kEffectOff; });
}

bool presandpit_due(Frames& frames) { return room_is(frames, "49+") && !progress(frames).has(kPreSandpitFlag); }

constexpr RoomStep kSteps[] = {
    {[](Frames& f) { return room_is(f, "2+"); }, run_concern_arrival_room},
    {[](Frames& f) { return room_is(f, "6+"); }, run_concern_pulley_room},
    {[](Frames& f) { return room_is(f, "9+"); }, run_concern_info_room},
    {usurp_way_taken, open_concern_usurp_way},
    {[](Frames& f) { return room_is(f, "13+"); }, run_concern_hannibal_room},
    {[](Frames& f) { return room_is(f, "19+"); }, spawn_concern_hannibal_link},
    {[](Frames& f) { return room_is(f, "21+"); }, run_concern_ark_room},
    {[](Frames& f) { return room_is(f, "23+"); }, store_concern_room23_elevator},
    {[](Frames& f) { return room_is(f, "25+"); }, store_concern_room25_elevator},
    {[](Frames& f) { return room_is(f, "33+"); }, run_concern_shieldboss_room},
    {[](Frames& f) { return room_is(f, "35+"); }, run_concern_mina_machines},
    {[](Frames& f) { return room_is(f, "36+"); }, run_concern_ivory_goop},
    {[](Frames& f) { return room_is(f, "37+"); }, run_concern_cell_room},
    {[](Frames& f) { return room_is(f, "38+"); }, run_concern_cell_entry},
    {[](Frames& f) { return room_is(f, "41+"); }, store_concern_room41_elevator},
    {[](Frames& f) { return room_is(f, "42+"); },
     [](Frames& f) {
         switch_off_nobel_shader(f);
         run_concern_meeting_room(f);
     }},
    {[](Frames& f) { return room_is(f, "48+"); }, convert_concern_rsvp},
    {presandpit_due, run_concern_presandpit},
    {[](Frames& f) { return room_is(f, "50+"); }, run_concern_black_room},
    {[](Frames& f) { return room_is(f, "51+"); }, run_concern_after_black},
    {[](Frames& f) { return room_is(f, "43+"); },
     [](Frames& f) {
         switch_off_nobel_shader(f);
         run_concern_syringe_room(f);
     }},
};

}  // namespace story_concern_cpp

void take_concern_cues(Frames& frames, std::span<const ConcernCue> cues) {
    Store w = working(frames);
    for (const ConcernCue& cue : cues) {
        if (!w.has(cue.key)) continue;
        w.remove(cue.key);
        cue.act(frames);
    }
}

std::string concern_debris_parameters(int angle, int speed, int gravity, int direction) {
    return "AnimFrame,44,Width*,1.5,Height*,1.5,#Resize,-100,#Angle," + int_to_string(angle) + ",#MoveSpeed," +
           int_to_string(speed) + ",#Gravity," + int_to_string(gravity) + ",#MoveDir," + int_to_string(direction);
}

void run_story_concern(Frames& frames) { room_tests::run_room_steps(frames, story_concern_cpp::kSteps); }
