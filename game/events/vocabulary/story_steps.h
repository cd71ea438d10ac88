#pragma once
// The steps that the room groups of every story directory share: the story's
// stage, arming a room scene, scripted walks (from a clean start:
// scripted_walk, beside the player-control thunks), the camera, facing the
// player, the dialogue bubbles and the scene actors.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_hazardarmor.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object240.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/vocabulary/vocabulary.h"

namespace story_steps {

// "move1" of a scripted walk to the x in "move3".
inline constexpr double kWalkTo = 20;

// How far the story has gone: the progress key "village17".
inline double story_stage(Frames& frames) { return progress(frames).number(kVillage17); }

// Room scene `scene` armed: the reference object's scene number set and the
// room scenes' group on.
inline void arm_room_scene(Frames& frames, double scene) {
    set_value(reference_object(frames), kReferenceRoomScene, scene);
    set_flag(frames, LevelFlag::kRoomScenes, true);
}

// The player walks to x; the caller decides whether control is reset first.
inline void walk_player_to(Frames& frames, double x) {
    Sprite& player = player_controller(frames);
    set_value(player, kMotherMove1, kWalkTo);
    set_value(player, kMotherMove3, x);
}

// The camera placed, with its position and goal values following it.
inline void place_camera(Frames& frames, double x, double y) {
    Sprite& cam = camera(frames);
    cam.set_position(x, y);
    set_value(cam, kScrollX, cam.get_x());
    set_value(cam, kScrollY, cam.get_y());
    set_value(cam, kScrollGoX, cam.get_x());
    set_value(cam, kScrollGoY, cam.get_y());
}

// The actor turned toward the player, unless it stands exactly at the
// player's x.
inline void face_player(Frames& frames, Sprite& actor) {
    const double px = player_pixel_x(frames);
    if (actor.get_x() == px) return;
    set_value(actor, kDemoDirection, px > actor.get_x() ? 1 : -1);
}

// The walking hazard armours' steps: on each of their frames 5 and 10 one
// sound, once per run of ticks in which some armour shows that frame,
// panned at the first of them. `play` is the sound thunk of the room or
// fight.
inline constexpr double kArmorStepSound = 74;
inline constexpr double kArmorStepDb = -4;
struct ArmorStep {
    int frame;
    double ratio;
    LevelMarker marker;
};
template <typename Play>
void play_hazard_armor_steps(Frames& frames, const ArmorStep (&steps)[2], Play&& play) {
    ObjectList& armours = frames.list(kHazardArmorList);
    narrow(frames, kHazardArmorList, [](const Sprite& a) { return a.is_animation("Walk"); }, [&] {
        for (const ArmorStep& step : steps) {
            SelectionScope scope(frames.selection_stack, armours);
            const bool any = keep_if<Sprite>(armours, [&](const Sprite& a) { return a.get_frame() == step.frame; }) > 0;
            if (once(frames, step.marker, any)) {
                play(frames, kArmorStepSound, step.ratio, armours.first_selected()->get_x(), kArmorStepDb);
            }
        }
    });
}

// A dialogue bubble told to close.
inline constexpr double kBubbleClosing = 10;
inline constexpr double kBubbleCloseHidden = 2;
inline void close_bubble(Sprite& text) {
    set_value(text, kTextCloseCountdown, kBubbleClosing);
    set_value(text, kTextHiddenLetters, kBubbleCloseHidden);
    set_value(text, kTextNextLine, 0);
}
// Every dialogue bubble told to close, open or not.
inline void close_all_bubbles(Frames& frames) { each_instance(frames, kTextList, close_bubble); }

// The pause menu's got-item screen opened on two dialogue lines, in place
// of any it was to show.
inline void open_got_item_screen(Frames& frames, double first_line, double second_line) {
    Store w = working(frames);
    w.remove(kGotElse1);
    w.remove(kGotElse2);
    w.insert(kGotElse1, first_line);
    w.insert(kGotElse2, second_line);
    w.insert(kNewPause, kItemNoticeScreen);
}

// The tweak of a row of the sales table handed over: one already known
// turns the screen's second line into `known_line`; otherwise the row is
// marked in stock and known. Without a sales table nothing changes.
inline void hand_over_tweak(Frames& frames, int row, double known_line) {
    Array* table = first_array(frames, kTweakSalesList);
    if (table == nullptr) return;
    if (table->get_2d(kStockKnown, row).not_equals_int(0)) {
        working(frames).set(kGotElse2, known_line);
    } else {
        table->set_int_2d(kStockInStore, row, 1);
        table->set_int_2d(kStockKnown, row, 1);
    }
}

// A placed character: its "Demo" actor and its sprite at one spot on the
// sprites layer, the actor tied to the sprite by its fixed value.
struct ActorPair {
    Sprite& actor;
    Sprite& sprite;
};
template <typename Creator>
ActorPair place_actor_pair(Frames& frames, Creator creator, double x, double y, double id) {
    Sprite& sprite = spawn_at(frames, creator, x, y, kLayerSprites);
    Sprite& actor = spawn_at(frames, create_Demo, x, y, kLayerSprites);
    set_value(actor, kDemoId, id);
    set_value(actor, kDemoUid, sprite.get_fixed_value());
    return {actor, sprite};
}

// The royal's actor in the house's launch and shuttle rooms.
inline constexpr double kRoyalActor = 1;
inline bool royal_actor(const Sprite& actor) { return value(actor, kDemoId) == kRoyalActor; }

// Whether any actor of that id stands in the room.
inline bool actors_exist(Frames& frames, double id) {
    return first_instance_where(frames, kDemoList, [&](const Sprite& a) { return value(a, kDemoId) == id; }) != nullptr;
}

// fn(actor) for each actor of that id, in the list's order.
template <typename Fn>
void each_actor(Frames& frames, double id, Fn&& fn) {
    each_instance(frames, kDemoList, [&](Sprite& actor) {
        if (value(actor, kDemoId) == id) fn(actor);
    });
}

// The NPCs of that "id" destroyed, whatever is selected (the NPC selection
// is left as it was); returns whether there was one.
inline bool destroy_linked_npcs(Frames& frames, double id) {
    return select_each_where(frames, kNpcList, value_equals(kNpcId, id), [](Sprite& npc) { npc.destroy(); });
}
// A body with its creatures: the NPCs whose "id" is the body's value `link`
// destroyed, and the body with them when there was one.
inline void destroy_creature_with_body(Frames& frames, FrameObject& body, int link) {
    if (destroy_linked_npcs(frames, value(body, link))) body.destroy();
}

}  // namespace story_steps
