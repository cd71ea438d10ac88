// The duel room of area "house" (room 27): on the first visit the
// "psychopomps" scene starts with the duel group on; the scene then asks
// for the fighters' places, the fight and the clearing of the field.
#include <string>

#include "game/definitions/values/n_corner.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "runtime/tick.h"

namespace house_duel_cpp {

using namespace room_tests;

// Compared with "at least", so the camera shake is renewed on every tick once the dialogue event
// has reached this number.
constexpr double kDuelLines = 3713;
constexpr double kFightAfter = 30;  // sixtieths of a second

bool duel_prop(const Sprite& prop) { return value(prop, kObject162Kind) == kKindRoadblock; }

void show_duel_props(Frames& frames) {
    narrow_each(frames, kObject162List, duel_prop, [](Sprite& prop) { prop.set_visible(true); });
}

// The progress flag makes this a first-visit scene: with the flag present nothing is loaded, and
// the fight flag that run_room has just cleared stays off.
void start_duel_scene(Frames& frames) {
    Store p = progress(frames);
    if (p.has(kPsychopompsFlag)) return;
    set_flag(frames, LevelFlag::kTagteamFight, true);
    call_load_scene_scripts_1(frames, "psychopomps");
    call_start_cutscene_with_option(frames, 1, 0);
    p.insert(kPsychopompsFlag, 1);
    // The props stay hidden until place_duel_fighters shows them in a puff of smoke.
    hide_duel_props(frames);
}

// Each fighter flies in from where it stands to its side of the centre.
void place_fighter(Frames& frames, double fighter, double speed, double side) {
    narrow(frames, kCornerList, value_equals(kCornerFighter, fighter), [&] {
        const Sprite* first = nullptr;
        each_selected(frames.list(kCornerList), [&](Sprite& c) {
            if (first == nullptr) first = &c;
        });
        Store w = working(frames);
        const double ground = w.number(kCornerGround);
        // The move begins at the fighter's own x and ends at the centre plus side, with the ground
        // height given for both ends. The first match is used without a null test, so this relies
        // on narrow running the body only when a fighter was found.
        call_set_corner_move_all_n_corner(frames, fighter, speed, first->get_x(), ground,
                                          w.number(kCornerCenter) + side, ground, 0, ground - 400, 1);
        call_spawn_corner_smoke_all_n_corner(frames, fighter);
    });
}

void place_duel_fighters(Frames& frames) {
    narrow(frames, kObject162List, duel_prop, [&] {
        const Sprite* first = nullptr;
        each_selected(frames.list(kObject162List), [&](Sprite& prop) {
            prop.set_visible(true);
            // All matching props become visible, but only the first one fixes the place of the two
            // smoke effects, which lie 64 apart vertically.
            if (first == nullptr) first = &prop;
        });
        const double x = first->get_x();
        const double y = first->get_y();
        call_spawn_effects_all_object162(frames, kSpritesLayerName, x + 32, y + 32, "Animation,Smoke 2");
        call_spawn_effects_all_object162(frames, kSpritesLayerName, x + 32, y + 96, "Animation,Smoke 2");
    });
    // The sides mirror each other: with the centre at 1000 the fighters go to 680 and 1320. The
    // slightly different speeds keep the two moves from being identical.
    place_fighter(frames, 1, 1.5, -320);
    place_fighter(frames, 2, 1.47, 320);
}

// Called each tick while kPlacements2 exists. Run_room adds the elapsed sixtieths first, so the
// fight starts after half a second, counted from a value of 0.
void start_duel_fight(Frames& frames) {
    Store w = working(frames);
    if (w.number(kPlacements2) >= kFightAfter) {
        call_show_boss_bar(frames, 3, 0);
        w.set(kCornerBehave, 1);
        w.set(kCornerBehave2, 1 + random(2));
        // Removing the key stops run_room from coming back here, so the boss bar and the behaviour
        // values are set once.
        w.remove(kPlacements2);
    }
    show_duel_props(frames);
}

// The prop goes with its blocks, and only when it has any.
void remove_duel_prop(Frames& frames, Sprite& prop) {
    if (!duel_prop(prop)) return;
    // The blocks know their prop by this id, so it is read while the prop still exists.
    const double id = value(prop, kObject162Id);
    narrow(frames, kSolidBlockList, value_equals(kSolidBlockOwner, id), [&] {
        prop.destroy();
        each_selected<FrameObject>(frames.list(kSolidBlockList), [](FrameObject& block) { block.destroy(); });
    });
}

// The working store's keys drive the room: kPlacements and kDoneFight are requests, removed as
// they are taken up, while kPlacements2 is a running time. Each step waits for its key, so the
// order of the fight comes from whoever sets them.
void run_room(Frames& frames) {
    Store w = working(frames);
    if (room_entry(frames)) {
        // Cleared on every entry before the scene start may set it again; the other order would
        // switch the first visit's group off.
        set_flag(frames, LevelFlag::kTagteamFight, false);
        start_duel_scene(frames);
    }
    if (global(frames, kGlobalDialogueEvent) >= kDuelLines) set_value(camera(frames), kScrollShake, 5);
    if (w.has(kPlacements)) {
        each_instance(frames, kCornerList, [](Sprite& c) {
            c.set_animation(join_strings("Flip", string(c, kCornerStrSuffix)));
        });
        // A separate restart, so a fighter that already has this animation also plays it from the
        // beginning.
        each_instance(frames, kCornerList, [](Sprite& c) { c.restart_animation(); });
        w.remove(kPlacements);
        place_duel_fighters(frames);
    }
    if (w.has(kPlacements2)) {
        w.add(kPlacements2, 60 * frame_delta);
        start_duel_fight(frames);
    }
    if (w.has(kDoneFight)) {
        w.remove(kDoneFight);
        each_instance(frames, kObject162List, [&](Sprite& prop) { remove_duel_prop(frames, prop); });
    }
}

}  // namespace house_duel_cpp

void run_house_duel_room(Frames& frames) { house_duel_cpp::run_room(frames); }
