// Room 4 of area "blocky": the ambush behind roadblock 70, and the moment
// in which the hazard armour's actor reaches out and walks off, which
// moves "petra_out" from 2 to 3.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_hazardarmor.h"
#include "game/definitions/values/npc.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_opening/opening_steps.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/color.h"

namespace blocky_ambush_cpp {

using namespace opening_steps;
using namespace story_steps;

// The ambush: an enemy of type 4 behind the roadblock, while the player is
// west of it.
constexpr double kAmbushWestOf = 4605;
constexpr double kAmbushX = 4354;
constexpr double kAmbushY = 960;
constexpr double kAmbushHelp = 7;

// The reach of actor 11, armed by "petra_out" 2 and seen from the ledge.
constexpr double kReachActor = 11;
constexpr double kReachArmed = 2;
constexpr double kReachSeen = 3;
constexpr double kReachEastOf = 2928;
constexpr double kReachBelow = 1040;
constexpr double kReachSound = 82;
constexpr double kReachSoundRatio = 1.4;
constexpr double kReachSoundDb = -8;
constexpr const char* kReachOut = "!Animation,Outreach,#NextAnim,0,#AnimStart,4,#AnimEnd,4,#Variable,1";
// Its counter: at 15 it walks off (and jumps to 50), at 150 it goes.
constexpr double kWalkOffAt = 15;
constexpr double kWalkingOff = 50;
constexpr double kGoneAt = 150;
constexpr const char* kWalkOff = "!Animation,Walk,#NextAnim,0,#AnimStart,0,#MoveX,0,#SpeedX,380,#AnimSpeed,18";
constexpr Color kGrey{127, 127, 127, 255};

constexpr ArmorStep kSteps[] = {{5, 1.85, LevelMarker::kRoom4ArmorStepFive},
                                {10, 1.65, LevelMarker::kRoom4ArmorStepTen}};

void spring_ambush(Frames& frames) {
    Store p = progress(frames);
    if (!p.has(kRoadblock70Open) || p.number(kRoadblock70Open) != 0.0 || player_pixel_x(frames) >= kAmbushWestOf) {
        return;
    }
    p.set(kRoadblock70Open, 1);
    Sprite& enemy = spawn_at(frames, create_NPC, kAmbushX, kAmbushY, kLayerSprites);
    set_value(enemy, kNpcType, kBlockrockCharger);
    set_value(enemy, kNpcDirection, 1);
    set_string(enemy, kNpcStrData, "1");
    p.set(kHelpProgress, kAmbushHelp);
}

// On the actors with id 11.
void run_demo_reach(Frames& frames) {
    ObjectList& actors = frames.list(kDemoList);
    Store p = progress(frames);
    const Sprite& player = player_controller(frames);
    if (p.number(kPetraOut) == kReachArmed && player.get_x() <= kReachEastOf && player.get_y() >= kReachBelow) {
        p.remove(kHazardArmor);
        p.set(kPetraOut, kReachSeen);
        const FrameObject& first = *actors.first_selected();
        call_play_sound_all_demo(frames, kReachSound, kReachSoundRatio, first.get_x(), kReachSoundDb);
        call_edit_demo(frames, first.get_fixed_value(), kReachOut);
    }
    each_selected(actors, [](Sprite& actor) {
        if (value(actor, kDemoVariable) >= 1) add_value(actor, kDemoVariable, sixtieths());
    });
    const auto walks_off = [](const Sprite& a) {
        return value(a, kDemoVariable) >= kWalkOffAt && value(a, kDemoVariable) < kWalkingOff;
    };
    narrow(frames, kDemoList, walks_off, [&] {
               each_selected(actors, [](Sprite& actor) { set_value(actor, kDemoVariable, kWalkingOff); });
               call_edit_demo(frames, actors.first_selected()->get_fixed_value(), kWalkOff);
           });
    each_selected(actors, [](Sprite& actor) {
        if (value(actor, kDemoVariable) >= kGoneAt) set_value(actor, kDemoDestroy, 1);
    });
    play_hazard_armor_steps(frames, kSteps, call_play_sound_all_demo_n_hazardarmor);
}

void run_room(Frames& frames) {
    spring_ambush(frames);
    narrow(frames, kDemoList, value_equals(kDemoId, kReachActor), [&] {
        each_instance(frames, kHazardArmorList, [](Sprite& armour) { tint_with(armour, kGrey); });
        run_demo_reach(frames);
    });
}

}  // namespace blocky_ambush_cpp

void run_blocky_room_4(Frames& frames) { blocky_ambush_cpp::run_room(frames); }
