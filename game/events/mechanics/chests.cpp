// Chests: closed chests glint; a fresh press at a chest that is ready opens
// it with the player frozen, a burst of rays and sparks and ten stack
// quads, and the story progress keeps it open. Locked chests open once a
// box key is fitted; lamp chests only while their lamp has power.
#include <cstdint>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object163.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object37.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/mechanics/children.h"
#include "game/events/player_movement/player_movement.h"
#include "game/events/vocabulary/arrays.h"

namespace chests_cpp {

constexpr int kOpenFrame = 2;
// Takes the place of kOpenFrame for opened chests whose kObject162ChestItem is at least 1;
// update_chests applies it every tick.
constexpr int kOpenItemFrame = 7;
constexpr int kEffectFrame = 8;  // the round glow of every sparkle, spark and flash
// 204 of 255 is 80 percent opacity.
constexpr std::uint8_t kGlintAlpha = 204;
constexpr double kPlayerInvincibleWhileOpening = -500;
constexpr int kOpeningQuads = 10;
constexpr int kRays = 6;
// Sparks and rays are spread in fixed steps of 60 degrees, so six of each make a full circle;
// another count needs another step.
constexpr int kSparks = 6;
// Input counters below this many sixtieths of a second count as a press;
// this value uses the press up.
constexpr double kPressWindow = 10;

// "chest+" or "chestunlock+", then area "+" room number "+" x "+" y, as room
// set-up reads it back.
std::string chest_record(Frames& frames, const char* word, const Sprite& chest) {
    // Room set-up reads this text back, so its order and separators must stay in step with that
    // reader. A chest at 640, 352 in area "a", with room token 12, gives "chest+a+12+640+352". The
    // position is part of the key: a chest that is moved no longer matches its old record.
    const Sprite& level = level_controller(frames);
    return word + string(level, kLevelControllerStrArea) + "+" +
           get_token(string(level, kLevelControllerStrRoom), 1, "+") + "+" + number_to_string(chest.x) + "+" +
           number_to_string(chest.y);
}

float half_height(const Sprite& chest) { return chest.get_scaled_height() * 0.5f; }

Sprite& spawn_effect(Frames& frames, double x, double y) {
    return spawn_at(frames, create_Effects, double_to_int(x), double_to_int(y), kLayerSprites);
}

// Both sizes are measured before either is set. Callers force the glow frame first, so the divisor
// applies to that picture: 35 by 35 with 3.5 becomes 10 by 10.
void shrink(Sprite& effect, float divisor) {
    const float w = effect.get_scaled_width() / divisor;
    const float h = effect.get_scaled_height() / divisor;
    effect.set_width(w);
    effect.set_height(h);
}

// Restarts the chest's countdown at 15 to 44 sixtieths, so the next glint follows in roughly a
// quarter to three quarters of a second. The glint lands within 24 pixels to either side of the
// chest's x and 8 to 67 pixels above its y.
void spawn_chest_sparkle(Frames& frames, Sprite& chest) {
    set_value(chest, kObject162ChestSparkle, random(30) + 15);
    const int r1 = random(60);
    const int r2 = random(49);
    Sprite& glint = spawn_effect(frames, chest.x - 24 + r2, chest.y - 8 - r1);
    set_value(glint, kEffectsResize, -250);
    set_value(glint, kEffectsAngle, 600);
    glint.force_frame(kEffectFrame);
    shrink(glint, 3.5f);
    glint.blend_color.a = kGlintAlpha;
    glint.move_behind(player_sprite(frames));
}

// One piece of debris of frame `piece` flying from (x, y).
void spawn_debris_piece(Frames& frames, const char* layer, int piece, double x, double y) {
    // Each random draw has its own statement, which fixes their order; written inside the call's
    // arguments, the order would be left to the compiler. Opacity comes out at 400 to 499, gravity
    // at -500 to -1499, and the piece starts 30 to 45 pixels above y.
    const int opacity = 400 + random(100);
    const int gravity = -500 - random(1000);
    const int angle = random(2400) - 1200;
    const int dir = random(1400) - 700;
    const int r1 = random(16);
    const int r2 = random(24);
    call_spawn_effects_all_object162(frames, layer, x - 12 + r2, y - 30 - r1,
                                     "Animation,Default2,AnimFrame," + std::to_string(piece) + ",#MoveDir," +
                                         std::to_string(dir) + ",#Angle," + std::to_string(angle) +
                                         ",#MoveSpeed,-3000,#Gravity," + std::to_string(gravity) + ",#Opacity," +
                                         std::to_string(opacity) + ",#SubOpacity,600");
}

// One call throws two pieces, so the four calls in play_chest_unlock_effects throw eight.
void spawn_lock_debris(Frames& frames, const Sprite& chest) {
    spawn_debris_piece(frames, kFrontLayerName, 102, chest.x, chest.y);
    spawn_debris_piece(frames, kFrontLayerName, 103, chest.x, chest.y);
}
void spawn_lamp_debris_a(Frames& frames, const Sprite& chest) {
    spawn_debris_piece(frames, kBackLayerName, 106, chest.x, chest.y);
}
void spawn_lamp_debris_b(Frames& frames, const Sprite& chest) {
    spawn_debris_piece(frames, kBackLayerName, 105, chest.x, chest.y);
}

// The effects appear once, at the first chest released in the tick.
void play_chest_unlock_effects(Frames& frames) {
    // Needs a selection that is not empty; update_chests calls this inside its narrowing to the
    // chests being released.
    const Sprite& first = *static_cast<Sprite*>(mechanics_list(frames).first_selected());
    for (int i = 0; i < 4; ++i) spawn_lock_debris(frames, first);
    set_global(frames, kGlobalHitPause, 8);
    const int opacity = 400 + random(100);
    const int gravity = -500 - random(700);
    const int angle = random(2400) - 1200;
    int r1 = random(16);
    int r2 = random(24);
    call_spawn_effects_all_object162(frames, kFrontLayerName, first.x - 12 + r2, first.y - 30 - r1,
                                     "Animation,Default2,AnimFrame,104,#Angle," + std::to_string(angle) +
                                         ",#MoveSpeed,-2000,#Gravity," + std::to_string(gravity) + ",#Opacity," +
                                         std::to_string(opacity) + ",#SubOpacity,600");
    // Drawn again so that the second effect does not sit exactly on the first.
    r1 = random(16);
    r2 = random(24);
    call_spawn_effects_all_object162(frames, kFrontLayerName, first.x - 12 + r2, first.y - 30 - r1,
                                     "AnimFrame,5,#Angle,800,#Opacity,200,#SubOpacity,400,#Resize,-80");
    call_play_sound_all_object162(frames, 20, 0.7, first.x, 0);
    call_play_sound_all_object162(frames, 81, 1.2, first.x, 0);
    call_play_sound_all_object162(frames, 13, 1.5, first.x, 0);
    set_value(camera(frames), kScrollShake, 10);
}

// Frames 4 to 6 belong to the lamp going dark, 1 to 4 to it lighting up.
void show_unpowered_chest_lamp(Frames& frames) {
    // Frames 1 to 3 are held at 1, while 4 to 6 are left to play on. When the animation reaches 7,
    // the second pass sends it back to 1, where it then stays.
    each_selected(mechanics_list(frames), [](Sprite& chest) {
        if (chest.get_frame() < 4) chest.force_frame(1);
    });
    each_selected(mechanics_list(frames), [](Sprite& chest) {
        if (chest.get_frame() == 7) chest.force_frame(1);
    });
}
void show_powered_chest_lamp(Frames& frames) {
    each_selected(mechanics_list(frames), [](Sprite& chest) {
        // A lamp that was going dark, say at frame 6, jumps back to fully lit. Frames 1 to 4 are
        // left alone, so a lamp that is lighting up plays through and is then held at 4.
        if (chest.get_frame() > 4) chest.force_frame(4);
    });
}

// Expects the caller to have just locked the selected lamp chests. Only those with power exactly 1
// are set back to closed, so any other value leaves a chest locked.
void update_lamp_chests(Frames& frames) {
    narrow(frames, kObject162List, value_equals(kObject162ChestPowered, 0), [&] { show_unpowered_chest_lamp(frames); });
    narrow(frames, kObject162List, value_equals(kObject162ChestPowered, 1), [&] {
        each_selected(mechanics_list(frames), [](Sprite& chest) { set_value(chest, kObject162ChestState, kChestClosed); });
        show_powered_chest_lamp(frames);
    });
}

// The letters of each marked box go with it.
void destroy_marked_box_letters(Frames& frames) {
    // The boxes have already been told to destroy themselves when this runs, so it relies on them
    // staying selected and readable here. The null check covers a cursor with no box to give.
    SelectedCursor boxes(frames.list(kTextList));
    int n = 0;
    each_selected(frames.list(kLetterList), [&](Sprite& letter) {
        const FrameObject* box = boxes.nth(n++);
        if (box != nullptr && value(letter, kLetterTextId) == value(*box, kTextId)) letter.destroy();
    });
}

// Takes its direction from kGlobalScratch7 and then raises it by one, so successive calls fan out
// in steps of 60 degrees. Nothing else may change that global between the calls.
void spawn_opening_spark(Frames& frames, const Sprite& chest) {
    Sprite& spark = spawn_effect(frames, chest.x, chest.y - half_height(chest));
    set_value(spark, kEffectsResize, -300);
    set_value(spark, kEffectsAngle, 600);
    spark.force_frame(kEffectFrame);
    shrink(spark, 2.0f);
    set_value(spark, kEffectsMoveSpeed, 300);
    set_value(spark, kEffectsMoveDir, global(frames, kGlobalScratch7) * 60);
    spark.move_behind(player_sprite(frames));
    add_global(frames, kGlobalScratch7, 1);
}

void play_chest_opening_effects(Frames& frames, Sprite& chest) {
    const double x = chest.x;
    // Despite its name, this lies half the chest's scaled height above its y; the icon, rays and
    // flash all use it.
    const double top = chest.y - half_height(chest);
    Sprite& robin = player_sprite(frames);
    if (chest.is_animation("Chest Lamp")) {
        // Leaving the "Chest Lamp" animation also takes the chest out of update_chests' lamp step,
        // so a later power change cannot lock it again.
        chest.set_animation("Chest");
        // open_chest forced this frame on the previous animation, so it is forced again after the
        // switch.
        chest.force_frame(kOpenFrame);
        working(frames).table().insert_int("disable_bulbchest_" + number_to_string(value(chest, kObject162ChestBulbs)), 0);
        call_play_sound_all_object162(frames, 81, 1.5, x, 0);
        for (int i = 0; i < 4; ++i) spawn_lamp_debris_a(frames, chest);
        for (int i = 0; i < 6; ++i) spawn_lamp_debris_b(frames, chest);
    }
    narrow(frames, kTextList, value_equals(kTextId, kTextIdClearedByChest), [&] {
        // The boxes must still be selected for the letters step that follows, which reads their
        // ids.
        each_selected(frames.list(kTextList), [](Sprite& box) { box.destroy(); });
        destroy_marked_box_letters(frames);
    });
    // Only chests without an item count towards the collection: content 4 adds one to row 4 of the
    // found column. The same test further down decides whether an icon rises.
    if (value(chest, kObject162ChestItem) == 0) {
        Array* table = first_array(frames, kCollectionList);
        const int n = double_to_int(value(chest, kObject162ChestContent));
        set_array_cell(table, kCollectionFoundColumn, n, array_cell(table, kCollectionFoundColumn, n).plus_int(1));
    }
    // Rays and sparks share this counter, so it must start at 0 before the first ray.
    set_global(frames, kGlobalScratch7, 0);
    // The direction multiplies the width, so its sign carries over: an image 32 wide gives 64 for
    // direction 1 and -64 for direction -1.
    robin.set_width(static_cast<float>(2.0 * robin.get_image_width() * value(player_controller(frames), kMotherDirection)));
    if (value(chest, kObject162ChestItem) == 0) {
        Sprite& icon = spawn_at(frames, create_object_220, double_to_int(x), double_to_int(top), kLayerTop);
        set_value(icon, kHudItemKind, kChestComponentIconKind);
        icon.set_animation("Component" + number_to_string(value(chest, kObject162ChestContent)));
        // Left hidden for update_opening_chests, which takes a hidden component icon as its cue to
        // show it and open the item box.
        icon.set_visible(false);
    }
    for (int i = 0; i < kRays; ++i) {
        // The ray is spawned away from the chest; its real centre is handed over in kEffectsX and
        // kEffectsY.
        Sprite& ray = spawn_at(frames, create_Effects, -200, -200, kLayerSprites);
        set_value(ray, kEffectsType, kRayEffect);
        set_value(ray, kEffectsX, x);
        set_value(ray, kEffectsY, top);
        // Gives 30, 90 and so on up to 330 degrees.
        set_value(ray, kEffectsMoveDir, global(frames, kGlobalScratch7) * 60 + 30);
        ray.move_behind(robin);
        add_global(frames, kGlobalScratch7, 1);
    }
    // The counter stands at 6 after the rays, so the sparks run from 360 to 660 degrees. That is 0
    // to 300 around the circle, each spark halfway between two rays.
    for (int i = 0; i < kSparks; ++i) spawn_opening_spark(frames, chest);
    Sprite& flash = spawn_effect(frames, x, top);
    set_value(flash, kEffectsResize, -400);
    set_value(flash, kEffectsAngle, -600);
    flash.force_frame(kEffectFrame);
    flash.move_behind(robin);
}

void open_chest(Frames& frames, Sprite& chest) {
    // try_open_chest sets this counter to 1 just before the call; with any other value nothing
    // here happens.
    if (global(frames, kGlobalCounter) != 1) return;
    call_freeze_player_all_object162(frames);
    Sprite& robin = player_sprite(frames);
    robin.set_animation("Stills");
    robin.force_frame(1);
    Sprite& pc = player_controller(frames);
    // The invincibility, the cutscene flag and the freeze last until release_from_chest takes them
    // back, after the opening or after its follow-up message.
    set_value(pc, kMotherInvincible, kPlayerInvincibleWhileOpening);
    set_value(pc, kMotherSpeed, 0);
    set_value(pc, kMotherCutscene, 1);
    call_play_sound_all_object162(frames, 30, 1, 0, -4);
    set_global(frames, kGlobalHitPause, 12);
    chest.force_frame(kOpenFrame);
    // Any value above 0 starts the opening: update_chests then advances the timer and runs
    // update_opening_chests until it is reset to 0.
    set_value(chest, kObject162ChestOpening, 1);
    set_value(chest, kObject162ChestState, kChestOpen);
    progress(frames).table().insert_int(chest_record(frames, "chest+", chest), 0);
    // The stored position and the sprite are moved together, which puts the player exactly at the
    // chest's x with both in agreement.
    set_value(pc, kMotherX, chest.x);
    pc.set_x(round_half_up(value(pc, kMotherX)));
    // The edges are summed and halved as floats so that an odd sum keeps its half: 100 and 133
    // give 116.5.
    const float cx = static_cast<float>(chest.get_box_edge(0) + chest.get_box_edge(2)) * 0.5f;
    const float cy = static_cast<float>(chest.get_box_edge(1) + chest.get_box_edge(3)) * 0.5f;
    call_update_stack_slots_all_object162(frames, cx, cy, kOpeningQuads);
    play_chest_opening_effects(frames, chest);
}

// The player opens no chest while held, moving or busy with a move.
void try_open_chest(Frames& frames, Sprite& chest) {
    const Sprite& pc = player_controller(frames);
    if (value(pc, kMotherStop) != 0 || value(pc, kMotherMoveState) != 0 || value(pc, kMotherMove1) != 0) return;
    if (!chest_ready_to_open(chest)) return;
    set_global(frames, kGlobalCounter, 1);
    // Raising the counter to the window's end spends the press: fresh_press and counts_as_press
    // both want less than 10.
    set_value(input_helper(frames), kInputHelperExtraHeld, kPressWindow);
    open_chest(frames, chest);
}

// The vertical counter counts only when it equals exactly one tick's worth, which is its first
// tick from 0. The extra counter has a wider window, above 0 and below 10, which is why
// try_open_chest has to use it up.
bool fresh_press(Frames& frames) {
    const Sprite& input = input_helper(frames);
    const double extra = value(input, kInputHelperExtraHeld);
    return value(input, kInputHelperVerticalRamp) == sixtieths() || (extra > 0 && extra < kPressWindow);
}

}  // namespace chests_cpp

// The order of the steps matters. Key releases and lamp power settle each chest's state before the
// press is tested, and openings advance last, so a chest opened in this tick can begin its
// sequence at once.
void update_chests(Frames& frames) {
    using namespace chests_cpp;
    ObjectList& chests = mechanics_list(frames);
    Store work = working(frames);
    // A stored message that still has text is waiting for finish_chest_opening; only an emptied
    // one has been shown and can be ended.
    if (work.has(kItemMessage) && work.text(kItemMessage).empty()) {
        // Cleared beforehand because end_item_message only ever raises it: afterwards it is 1
        // while a box is still open and 0 once the player is released.
        set_global(frames, kGlobalCounter, 0);
        end_item_message(frames);
    }
    narrow(frames, kObject162List, value_equals(kObject162ChestState, kChestClosed), [&] {
        // Counts down to the next glint; spawn_chest_sparkle refills the value when it falls below
        // 0.
        each_selected(chests, [](Sprite& chest) { add_value(chest, kObject162ChestSparkle, -sixtieths()); });
        narrow_each_counted(frames, kObject162List, [](const Sprite& c) { return value(c, kObject162ChestSparkle) < 0; },
                            [&](Sprite& chest) { spawn_chest_sparkle(frames, chest); });
    });
    // Every released chest keeps its record: its box key is already used up.
    narrow(frames, kObject162List, value_equals(kObject162ChestState, kChestUnlockRequested), [&] {
        each_selected(chests, [&](Sprite& chest) {
            chest.force_frame(1);
            set_value(chest, kObject162ChestState, kChestClosed);
            progress(frames).table().insert_int(chest_record(frames, "chestunlock+", chest), 0);
        });
        play_chest_unlock_effects(frames);
    });
    narrow(frames, kObject162List,
           [](const Sprite& c) { return c.is_animation("Chest Lamp") && value(c, kObject162ChestState) <= kChestClosed; },
           [&] {
               // Every tick starts by locking these chests, and update_lamp_chests then closes the
               // powered ones again, so the state follows the power. Done after the press test, it
               // would let a chest open on the previous tick's power.
               each_selected(chests, [](Sprite& chest) { set_value(chest, kObject162ChestState, kChestLocked); });
               update_lamp_chests(frames);
           });
    set_global(frames, kGlobalScratch83, fresh_press(frames) ? 1 : 0);
    if (global(frames, kGlobalScratch83) == 1) {
        each_selected_counted(frames, chests, [&](Sprite& chest) { try_open_chest(frames, chest); });
    }
    // Chests at rest have a timer of 0 and are skipped; without this test every chest would start
    // counting.
    narrow(frames, kObject162List, [](const Sprite& c) { return value(c, kObject162ChestOpening) > 0; }, [&] {
        each_selected(chests, [](Sprite& chest) { add_value(chest, kObject162ChestOpening, sixtieths()); });
        update_opening_chests(frames);
    });
    narrow_each(frames, kObject162List,
                [](const Sprite& c) { return value(c, kObject162ChestItem) >= 1 && value(c, kObject162ChestState) == kChestOpen; },
                [](Sprite& chest) { chest.force_frame(kOpenItemFrame); });
}

// ---------------------------------------------------------------------------
// Box keys: a carried key fits a locked chest with a fresh press at the
// chest; a key lying inside a locked chest's box fits while the player's
// hands are free. The chest's release is then left to update_chests.

namespace chests_cpp {

// Goes by the frame shown, not by the state. A chest whose release has been requested therefore
// still counts as locked until update_chests forces it to frame 1.
bool locked_chest(const Sprite& c) {
    return value(c, kObject162Kind) == kKindChest && c.get_frame() == kChestLockedFrame;
}

// Zero means not pressed and 10 is already too late: 9 counts, 10 does not. Setting a counter to
// kPressWindow therefore uses the press up.
bool counts_as_press(double counter) { return counter > 0 && counter < kPressWindow; }

// Marks every selected NPC as a fitted key, so the NPC selection must hold nothing but the keys
// meant for this chest. The chest itself is only flagged here; update_chests unlocks it and writes
// the record.
void fit_selected_keys(Frames& frames, Sprite& chest) {
    each_selected(frames.list(kNpcList), [](Sprite& key) { set_value(key, kNpcVariable, kBoxKeyFitted); });
    set_value(chest, kObject162ChestState, kChestUnlockRequested);
}

// Ends the carrying by clearing the player's move, lift and shooting values, so the player does
// not go on holding a key that has been used.
void consume_box_key_press(Frames& frames) {
    call_release_player_all_npc_object162(frames);
    Sprite& pc = player_controller(frames);
    for (int k : {kMotherMove1, kMotherMove2, kMotherMove3, kMotherLiftBox}) set_value(pc, k, 0);
    Sprite& robin = player_sprite(frames);
    set_value(robin, kRobinShooting, 0);
    set_value(robin, kRobinLand, 0);
}

// The glint lands up to 16 pixels to either side of the box's x and up to 63 above its y, and is
// smaller than a chest's glint.
void spawn_key_box_sparkle(Frames& frames, const Sprite& box) {
    const int r1 = random(64);
    const int r2 = random(33);
    Sprite& glint = spawn_effect(frames, box.x - 16 + r2, box.y - r1);
    set_value(glint, kEffectsResize, -250);
    set_value(glint, kEffectsAngle, 600);
    glint.force_frame(kEffectFrame);
    shrink(glint, 5.0f);
    glint.blend_color.a = kGlintAlpha;
    glint.move_behind(player_sprite(frames));
}

}  // namespace chests_cpp

void use_carried_box_key(Frames& frames) {
    using namespace chests_cpp;
    Sprite& input = input_helper(frames);
    // Reset first because the global keeps its value between ticks; otherwise an old press would
    // still count.
    set_global(frames, kGlobalScratch43, 0);
    if (counts_as_press(value(input, kInputHelperVerticalRamp))) set_global(frames, kGlobalScratch43, 1);
    if (counts_as_press(value(input, kInputHelperExtraHeld))) set_global(frames, kGlobalScratch43, 1);
    // A carried key fits only with a press: the flag is tested, not set.
    if (global(frames, kGlobalScratch43) != 1) return;
    narrow(frames, kObject162List, locked_chest, [&] {
        // One locked chest is picked, and only that one is tested in this call.
        Sprite& chest = static_cast<Sprite&>(*pick_random_instance(mechanics_list(frames)));
        const Sprite& pc = player_controller(frames);
        // An exact comparison: the player has to stand at the chest's own y. With the chest at
        // 352, a player at 352.4 is refused.
        if (static_cast<double>(chest.y) != pc.exact_y) return;
        const float centre = static_cast<float>(chest.get_box_edge(0) + chest.get_box_edge(2)) * 0.5f;
        // The full image width is allowed on each side of the centre. Edges at 100 and 148 with an
        // image 48 wide accept a player from x 76 to 172.
        const double half_window = chest.get_image_width();
        if (pc.exact_x < centre - half_window || pc.exact_x > half_window + centre) return;
        // Both counters are spent, whichever one held the press, so fitting the key does not also
        // count as the press that opens the chest.
        set_value(input, kInputHelperVerticalRamp, kPressWindow);
        set_value(input, kInputHelperExtraHeld, kPressWindow);
        // No narrowing of the NPCs happens here: the carried key must already be the selected one
        // when this function is called.
        fit_selected_keys(frames, chest);
        consume_box_key_press(frames);
    });
}

void update_box_keys_in_chests(Frames& frames) {
    using namespace chests_cpp;
    // Placed before the return below, so a carried key is noted even while the player's hands are
    // full.
    narrow(frames, kNpcList, value_equals(kNpcLiftable, kLiftableCarried),
           [&] { working(frames).insert(kLiftedBoxKey, 0); });
    const double move1 = value(player_controller(frames), kMotherMove1);
    if (move1 == 11 || move1 == 12) return;  // lifting or carrying
    narrow(frames, kObject162List, locked_chest, [&] {
        Sprite& chest = static_cast<Sprite&>(*pick_random_instance(mechanics_list(frames)));
        const int left = chest.get_box_edge(0);
        const int top = chest.get_box_edge(1);
        const int right = chest.get_box_edge(2);
        const int bottom = chest.get_box_edge(3);
        // A key's y is its bottom: its middle must lie within the chest.
        auto inside = [&](const Sprite& key) {
            const float h = key.get_scaled_height() * 0.5f;
            // With the box from 300 to 348 and a key 16 high, h is 8 and the key's y may run from
            // 308 to 356. The edges themselves count as inside.
            return key.exact_x <= right && key.exact_x >= left && key.exact_y <= bottom + h && key.exact_y >= top + h;
        };
        // If several keys lie inside, all of them are marked as fitted to this one chest.
        narrow(frames, kNpcList, inside, [&] { fit_selected_keys(frames, chest); });
    });
}

void sparkle_key_boxes(Frames& frames) {
    using namespace chests_cpp;
    // Works on whatever boxes the calling step has selected and gives each of them one glint per
    // call, with no countdown of its own.
    each_selected_counted(frames, mechanics_list(frames), [&](Sprite& box) { spawn_key_box_sparkle(frames, box); });
}
