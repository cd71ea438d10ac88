// The later visits to the house village (room 2): the community centre and
// Myron's bar, the "elro" and "elro2" requests, Laurelai's gift, the actors
// of the "town3" stage and the "doctor_petra" scene.
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object240.h"
#include "game/definitions/values/object88.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/array.h"
#include "runtime/value.h"

namespace house_town_cpp {

using namespace room_tests;
using namespace story_steps;

// Advances the village's side stories through stage numbers in the progress store, one pass per
// call. Requests left in the working store are served first, then the bar walk, the guests' lines
// and Laurelai's gift are stepped; the actors of the later stages are set up on room entry. A
// stage moves on in the same block that starts its notice, screen or walk, which keeps that from
// starting again on the next pass. Actors are found by id, and what they say is a comma string on
// their talk controllers.
constexpr double kPetraActor = 2;
constexpr double kBarten = 4;
constexpr double kActor5 = 5;
constexpr double kBarGuest = 49;
constexpr double kTown3Actor = 51;
constexpr double kActor60 = 60;
constexpr double kLaurelaiActor = 301;

// Elro's visit.
constexpr double kElroX = 3456;
constexpr double kElroY = 544;
constexpr double kElroObjective = 1742;
constexpr const char* kElro2Song = "mystery,4,1,,";

// Myron's bar: its box, inclusive but for the bottom.
constexpr double kBarLeft = 4600;
constexpr double kBarRight = 4980;
constexpr double kBarTop = 144;
constexpr double kBarBottom = 580;
constexpr double kBarWalkTo = 4512;
constexpr double kBarObjective = 1743;
constexpr double kBarGuestLine = 1074;

// Laurelai: her stages, her lines, the notices and the gift's table cells.
constexpr const char* kLaurelaiNotice = "5,11,569,0";
constexpr const char* kTalkNotice = "5,3,0,1";
constexpr double kGiftNotice1 = 3707;
constexpr double kGiftNotice2 = 3704;
constexpr double kGiftKnownNotice2 = 4154;
constexpr int kGiftRow = 25;
constexpr int kLaurelaiTalkX = 8608;
constexpr int kLaurelaiTalkY = 576;

// The "doctor_petra" scene.
constexpr double kConcernFrom = 1280;
constexpr double kConcernTo = 2560;
constexpr double kConcernObjective = 2015;

constexpr const char* kPetraConcernLine = "5,2032,-120,-180,Petra,2";
constexpr const char* kPetraTown3Line = "5,2032,-120,-210,Petra,2";
constexpr const char* kBartenTown3Line = "5,1985,-140,-210,Barten,4,-1,0,0,Default";

// The talk controllers of the actors of that id armed with the line.
void arm_talk(Frames& frames, double id, const char* line) {
    // The called routine gets the line but no id, so the actors it should serve reach it as the
    // narrowed selection of the Demo list.
    narrow(frames, kDemoList, value_equals(kDemoId, id), [&] { call_select_talk_controller(frames, line); });
}

void serve_elro(Frames& frames) {
    // Clearing the store drops the request that led here, so the next pass doesn't serve it again;
    // a kElro2Request waiting beside it goes too.
    frames.working().clear();
    Store p = progress(frames);
    p.remove(kPetraOut);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherX, kElroX);
    set_value(player, kMotherY, kElroY);
    // The controller keeps its place twice, as its own x and y values and as the object's
    // position, so both are moved.
    player.set_position(round_half_up(value(player, kMotherX)), round_half_up(value(player, kMotherY)));
    set_value(player, kMotherDirection, 1);
    // This string holds the player's place as x and y with a comma between, so it is written after
    // the move.
    set_string(level_controller(frames), kLevelControllerStrWeather,
               join_strings(join_strings(number_to_string(player.get_x()), ","), number_to_string(player.get_y())));
    player_sprite(frames).blend_color.a = 0;
    take_control(frames);
    call_start_cutscene(frames, 1);
    p.insert(kStaySafe, random(2));
    p.set(kObjective, kElroObjective);
    p.insert(kSadRobin, 0);
}

void start_myron_bar_walk(Frames& frames) {
    const Sprite& player = player_controller(frames);
    Store p = progress(frames);
    if (p.number(kMyronBar) != 1.0 || !in_range(player.get_x(), kBarLeft, kBarRight) || player.get_y() < kBarTop ||
        player.get_y() >= kBarBottom) {
        return;
    }
    // Stage 2 closes the test above, so a player who is still in the box on the next pass doesn't
    // start the walk and cutscene again.
    p.set(kMyronBar, 2);
    p.set(kObjective, kBarObjective);
    take_control(frames);
    walk_player_to(frames, kBarWalkTo);
    call_start_cutscene(frames, 2);
}

// The bar guests' lines follow the guests: the k-th such line takes the
// k-th guest, counting round the guests.
void keep_guest_lines_with_guests(Frames& frames) {
    std::vector<Sprite*> guests;
    each_actor(frames, kBarGuest, [&](Sprite& guest) { guests.push_back(&guest); });
    // With no guests there is nobody to follow, and the remainder below would divide by zero.
    if (guests.empty()) return;
    const Sprite& reference = reference_object(frames);
    std::size_t k = 0;
    each_instance(frames, kTextList, [&](Sprite& line) {
        if (value(line, kTextLineId) != kBarGuestLine) return;
        // With two guests, three lines go to guests 0, 1 and 0. Other texts return before k is
        // raised, so they don't shift the count.
        const Sprite& guest = *guests[k++ % guests.size()];
        // Text places are relative to the view, so the reference object's place is taken off: a
        // guest at x 4800 with the reference at 4200 gives 460.
        set_value(line, kTextViewX, guest.get_x() - 140 - reference.get_x());
        set_value(line, kTextViewY, guest.get_y() - 210 - reference.get_y());
    });
}

// The sixth field repeats the value of kLaurelaiActor, so the two must change together.
std::string laurelai_line(double line) {
    return "5," + number_to_string(line) + ",0,0,Laurelai,301,1,0,0,Joel Idle";
}

// Run on her talk controllers; each step gives all of them its line.
void update_laurelai_line(Frames& frames, const std::vector<Sprite*>& talks) {
    Store p = progress(frames);
    const bool asked = value(player_controller(frames), kMotherMove6) == kLaurelaiActor;
    auto give = [&](double line) {
        for (Sprite* talk : talks) set_string(*talk, kMarkerStrCommand, laurelai_line(line));
    };
    if (p.number(kLaurelai) >= 15) give(3671);
    if (p.number(kLaurelai) == 13) {
        give(3666);
        if (asked) {
            p.set(kLaurelai, 14);
            request_item_notice(frames, kTalkNotice);
        }
    }
    if (p.number(kLaurelai) == 11) give(3660);
    if (p.number(kLaurelai) < 10) {
        give(3658);
        if (asked) {
            p.set(kLaurelai, 10);
            request_item_notice(frames, kTalkNotice);
        }
    }
}

void run_laurelai_actor(Frames& frames) {
    Store p = progress(frames);
    const bool free = value(player_controller(frames), kMotherMove1) != kStateBusy;
    if (p.number(kLaurelai) == 10 && free) {
        request_item_notice(frames, kLaurelaiNotice);
        p.set(kLaurelai, 11);
    }
    // Standing before the test for 14, this one can't see a stage 15 set in the same pass, so the
    // notice comes at least one pass after the gift screen is opened.
    if (!game_paused(frames) && p.number(kLaurelai) == 15 && free) {
        request_item_notice(frames, kLaurelaiNotice);
        p.set(kLaurelai, 16);
    }
    if (p.number(kLaurelai) == 14 && free) {
        open_got_item_screen(frames, kGiftNotice1, kGiftNotice2);
        p.set(kLaurelai, 15);
        hand_over_tweak(frames, kGiftRow, kGiftKnownNotice2);
    }
    // Without the key there is no stage to read, and the test for stages under 10 must not be
    // reached.
    if (!p.has(kLaurelai)) return;
    std::vector<Sprite*> talks;
    each_instance(frames, kMarkerList, [&](Sprite& talk) {
        if (talk.get_x() == kLaurelaiTalkX && talk.get_y() == kLaurelaiTalkY) talks.push_back(&talk);
    });
    if (!talks.empty()) update_laurelai_line(frames, talks);
}

void look_default(Sprite& actor) {
    set_string(actor, kDemoStrAnimation, "Default");
    set_value(actor, kDemoNextAnim, 0);
    set_value(actor, kDemoEyesFollow, 1);
}

void set_town3_actors(Frames& frames) {
    if (actors_exist(frames, kPetraActor)) {
        arm_talk(frames, kPetraActor, kPetraTown3Line);
        each_actor(frames, kPetraActor, look_default);
    }
    if (actors_exist(frames, kBarten)) {
        arm_talk(frames, kBarten, kBartenTown3Line);
        each_actor(frames, kBarten, look_default);
    }
    // Actors 5 and 51 are marked through their destroy value, not removed on the spot.
    each_actor(frames, kActor5, [](Sprite& actor) { set_value(actor, kDemoDestroy, 1); });
    each_actor(frames, kActor60, [](Sprite& actor) {
        set_string(actor, kDemoStrAnimation, "Default");
        set_value(actor, kDemoNextAnim, 0);
        set_string(actor, kDemoStrAnimWas, "");
        set_value(actor, kDemoAnimStart, 5);
        set_value(actor, kDemoAnimEnd, 7);
    });
    each_actor(frames, kTown3Actor, [](Sprite& actor) { set_value(actor, kDemoDestroy, 1); });
}

void run_town(Frames& frames) {
    const bool entry = room_entry(frames);
    Store p = progress(frames);
    Store w = working(frames);
    // Stage 1 is the one start_myron_bar_walk waits for, so the scripts are loaded before it can
    // start cutscene 2.
    if (entry && p.number(kMyronBar) == 1.0) call_load_scene_scripts_2(frames, "community_center", "17_myron");
    if (w.has(kElroRequest)) serve_elro(frames);
    if (w.has(kElro2Request)) {
        w.remove(kElro2Request);
        p.set_text(kParty, "2");
        set_string(reference_object(frames), kReferenceStrSongRequest, kElro2Song);
    }
    if (p.number(kMyronBar) == 1.0) start_myron_bar_walk(frames);
    keep_guest_lines_with_guests(frames);
    if (actors_exist(frames, kLaurelaiActor)) run_laurelai_actor(frames);
    if (entry && p.has(kTown3)) set_town3_actors(frames);
    const double x = player_pixel_x(frames);
    // Entering outside x 1280 to 2560, or exactly on either end, leaves the flag at 3, so the
    // scene stays open for a later entry.
    if (entry && p.has(kTheConcernFlag) && p.number(kTheConcernFlag) == 3.0 && x > kConcernFrom && x < kConcernTo) {
        p.set(kTheConcernFlag, 4);
        set_value(player_controller(frames), kMotherDirection, 1);
        p.set(kObjective, kConcernObjective);
        call_load_scene_scripts_1(frames, "doctor_petra");
        call_start_cutscene_with_option(frames, 1, 0);
    }
    // This comes after set_town3_actors, so when both keys exist Petra is armed with the concern
    // line last.
    if (entry && p.has(kTheConcern) && actors_exist(frames, kPetraActor)) arm_talk(frames, kPetraActor, kPetraConcernLine);
}

}  // namespace house_town_cpp

void run_house_town_room(Frames& frames) { house_town_cpp::run_town(frames); }
