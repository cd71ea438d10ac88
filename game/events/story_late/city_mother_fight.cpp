// Room "15" of area "city": the scripted part of the fight with Mother.
// Walking far enough right starts the fight's scene; until the fight group
// takes over, Mother's sprites and the scene's actors are kept together;
// the scene's cues make the leapers jump away, Mother summon her stones
// (which primes the fight's keys) and the second pair leap off; a skipped
// scene sets the fight up at once.
#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_corner.h"
#include "game/definitions/values/n_elite.h"
#include "game/definitions/values/n_mother.h"
#include "game/definitions/values/object135.h"
#include "game/definitions/values/object69.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/text.h"

namespace city_mother_fight_cpp {

constexpr double kFightStartX = 3648;
constexpr double kFightWalkTo = 3656;
constexpr double kFightObjective = 2801;
constexpr double kMusicLine = 2710;

// The scene's actors: Mother's seat (10), the two leapers (11, 12) and the
// two who leap off when the stones come (16, 17).
constexpr double kSeatActor = 10;
constexpr double kLeaperA = 11;
constexpr double kLeaperB = 12;
constexpr double kSecondLeaperFirst = 16;
constexpr double kSecondLeaperLast = 17;

// The leaps: their start speeds, gravity, drift and where they end.
constexpr double kFirstLeapSpeed = -330;
// Negative speeds go up. With kLeapGravity pulling back, the first leap climbs for 330 / 1000 =
// 0.33 seconds and about 54 pixels, the second for half a second and about 125.
constexpr double kSecondLeapSpeed = -500;
constexpr double kLeapGravity = 1000;
constexpr double kFirstLeapDrift = 200;
constexpr double kSecondLeapDrift = 400;
constexpr double kFirstLeapEnds = 2000;
constexpr double kSecondLeapFloor = 850;

// The tint fades in to 60 percent at 50 percent a second.
constexpr double kTintFullPercent = 60;
constexpr double kTintFadeRate = 50;
// The same 60 percent as an alpha byte: 0.6 * 255 = 153. A skip starts at the full tint instead of
// fading to it.
constexpr int kSkipTintAlpha = 153;

// From the scene's clock at 1920 Mother's sprites turn and flicker; from
// 2100 they rise.
constexpr double kFlickerFrom = 1920;
constexpr double kRiseFrom = 2100;
constexpr double kTurnRate = 2;
constexpr double kRiseRate = 8;
constexpr int kFlicker = 20;
constexpr double kFlickerHalf = 10;
// The sprites that a skip leaves to be shown.
constexpr double kShownGroupsBelow = 200;

bool mother_sprite(const Sprite& part) { return value(part, kCityRigKind) == kPartMotherSprites; }
bool actor_in(const Sprite& actor, double first, double last) { return in_range(value(actor, kDemoId), first, last); }
double cutscene_clock(Frames& frames) { return working(frames).number(kCutscene); }
ObjectList& actors(Frames& frames) { return frames.list(kDemoList); }
ObjectList& parts(Frames& frames) { return frames.list(kPartList); }

// fn() with the actors of that id selected, when there are any.
template <typename Fn>
void with_actors(Frames& frames, double id, Fn&& fn) {
    select_where(frames, kDemoList, value_equals(kDemoId, id), fn);
}

// fn() with the corner fighters narrowed to those linked to the selected
// actors: the n-th, in list order, to the n-th actor's "uid".
template <typename Fn>
bool with_linked_corners(Frames& frames, Fn&& fn) {
    // Works on the actors already selected, so it has to be called inside with_actors. The result
    // tells whether a corner fighter matched; a caller that needs only that passes an empty
    // function.
    ObjectList& selected_actors = actors(frames);
    return select_where(frames, kCornerList,
                        paired_with(selected_actors,
                                    [](const Sprite& corner, const FrameObject& actor) {
                                        return corner.get_fixed_value() == value(actor, kDemoUid);
                                    }),
                        fn);
}

// Runs with only Mother's top sprite selected in the part list, so each pair below is made with
// that sprite and not with her body.
void place_city_mother_actors(Frames& frames) {
    with_actors(frames, kLeaperB, [&] {
        with_linked_corners(frames, [&] {
            each_selected_pair(frames.list(kCornerList), parts(frames),
                               [](Sprite& corner, Sprite& part) { corner.move_behind(part); });
        });
    });
    with_actors(frames, kSeatActor, [&] {
        SelectionScope mothers(frames.selection_stack, frames.list(kNMotherList));
        each_selected_pair(frames.list(kNMotherList).select_all(), parts(frames),
                           [](Sprite& mother, Sprite& part) { mother.move_behind(part); });
        each_selected(actors(frames), [](Sprite& actor) {
            set_string(actor, kDemoStrAnimation, "Sit");
            set_value(actor, kDemoNextAnim, 0);
        });
    });
    with_actors(frames, kLeaperA, [&] {
        // With the sprite at (6408, 594) the actor goes to (6498, 366).
        // place_city_mother_followers applies the reverse offsets to bring the sprite back to
        // (6408, 594); changing one pair without the other makes Mother jump when the following
        // begins.
        each_selected_pair(actors(frames), parts(frames),
                           [](Sprite& actor, Sprite& part) { actor.set_position(part.get_x() + 90, part.get_y() - 228); });
    });
}

void link_city_mother_actors(Frames& frames) {
    select_where(frames, kPartList,
                 [](const Sprite& part) { return mother_sprite(part) && value(part, kCityRigIndex) == kPartMotherTop; },
                 [&] { place_city_mother_actors(frames); });
}

// The checkpoint is requested while kMotherFlag is still absent. The flag then keeps
// run_city_leapers from starting the fight on later ticks, and lets the following begin in this
// same tick, after the actors have been linked.
void start_city_mother_fight(Frames& frames) {
    save_story_checkpoint(frames);
    Store p = progress(frames);
    p.insert(kMotherFlag, 1);
    p.set(kObjective, kFightObjective);
    call_start_cutscene_with_option(frames, 1, 0);
    story_steps::walk_player_to(frames, kFightWalkTo);
    link_city_mother_actors(frames);
}

// Actor k placed at (dx, dy) from Mother's sprite k.
void place_actors_at_sprites(Frames& frames, double id, double dx, double dy) {
    with_actors(frames, id, [&] {
        each_selected_pair(actors(frames), parts(frames), [&](Sprite& actor, Sprite& part) {
            actor.set_position(part.get_x() + dx, part.get_y() + dy);
        });
    });
}
void place_actors_x_at_sprites(Frames& frames, double id, double dx) {
    with_actors(frames, id, [&] {
        each_selected_pair(actors(frames), parts(frames),
                           [&](Sprite& actor, Sprite& part) { actor.set_x(part.get_x() + dx); });
    });
}

// The first leaper leads: the sprites are moved to it, and the other actors are then placed from
// the sprites' new positions. Placed earlier, they would trail Mother by a tick. A sprite at
// (6408, 594) puts the seat actor at (6430, 350).
void place_city_mother_followers(Frames& frames) {
    with_actors(frames, kLeaperA, [&] {
        each_selected_pair(parts(frames), actors(frames),
                           [](Sprite& part, Sprite& actor) { part.set_position(actor.get_x() - 90, actor.get_y() + 228); });
    });
    with_actors(frames, kLeaperB, [&] {
        if (with_linked_corners(frames, [] {})) {
            each_selected_pair(actors(frames), parts(frames), [](Sprite& actor, Sprite& part) {
                actor.set_position(part.get_x() - 10, part.get_y() - 244);
            });
        }
    });
    place_actors_at_sprites(frames, kSeatActor, 22, -244);
    place_actors_x_at_sprites(frames, kSecondLeaperFirst, -360);
    place_actors_x_at_sprites(frames, kSecondLeaperLast, -200);
}

void follow_city_mother_sprite(Frames& frames) {
    // Once the fight flag is on, following must stop: leap_actors and move_city_leapers2 move the
    // same actors by themselves, and this placement would pull them back to the sprites each tick.
    if (flag(frames, LevelFlag::kMotherFight)) return;
    select_where(frames, kPartList, mother_sprite, [&] { place_city_mother_followers(frames); });
}

// The fight's group on, Mother among the sprites, and the tint over the
// room.
Sprite& hand_over_to_fight(Frames& frames, int tint_alpha) {
    // The scene's cue passes an alpha of 0 and lets move_city_leapers fade the tint in; a skip
    // passes 153 and uses the returned tint to store the matching opacity.
    set_flag(frames, LevelFlag::kMotherFight, true);
    each_instance(frames, kNMotherList, [](Sprite& mother) { mother.set_layer(kLayerSprites); });
    return spawn_city_tint(frames, tint_alpha);
}

// The after step runs inside the selection, so what it does through actors() touches only the
// actors of this id.
template <typename After>
void leap_actors(Frames& frames, double id, double drift, double speed, After&& after) {
    with_actors(frames, id, [&] {
        each_selected(actors(frames), [&](Sprite& actor) {
            actor.set_position(actor.exact_x + drift * frame_delta, actor.exact_y + speed * frame_delta);
        });
        after();
    });
}

void move_city_leapers(Frames& frames) {
    // Each tick adds 50 * frame_delta while the value is below 60, so the last step may land
    // slightly above: at 1/60 second, 59.5 becomes about 60.33 and then stays.
    narrow_each(frames, kObject135List, [](const Sprite& tint) { return value(tint, kObject135Opacity) < kTintFullPercent; },
                [](Sprite& tint) {
                    add_value(tint, kObject135Opacity, kTintFadeRate * frame_delta);
                    set_opacity_percent(tint, value(tint, kObject135Opacity));
                });
    Store w = working(frames);
    const double speed = w.number(kLeapers);
    const bool ended = cutscene_clock(frames) >= kFirstLeapEnds;
    auto end_leap = [&] {
        if (ended) each_selected(actors(frames), [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
    };
    leap_actors(frames, kLeaperA, kFirstLeapDrift, speed, end_leap);
    // Mirrors the first leaper's drift to the left. The key is removed only here, after both
    // leapers have been marked, and its absence stops run_city_leapers from calling this again.
    leap_actors(frames, kLeaperB, -kFirstLeapDrift, speed, [&] {
        end_leap();
        if (ended) w.remove(kLeapers);
    });
}

// Expects Mother's sprites to be selected. The top sprite is destroyed as soon as the flicker
// starts, before the clock test, so only the rest climbs from 2100 on, at 8 pixels a second.
void lift_city_mother_sprites(Frames& frames) {
    each_selected(parts(frames), [](Sprite& part) {
        if (value(part, kCityRigIndex) == kPartMotherTop) part.destroy();
    });
    if (cutscene_clock(frames) < kRiseFrom) return;
    each_selected(parts(frames), [](Sprite& part) { part.set_y(part.exact_y - kRiseRate * frame_delta); });
}

// Each size is computed from the image and not from the current size, so the random part does not
// add up over the ticks: an image 100 wide stays at roughly 190 to 210.
void flicker_city_mother_sprites(Frames& frames) {
    select_where(frames, kPartList, mother_sprite, [&] {
        each_selected(parts(frames), [](Sprite& part) { part.set_angle(part.angle - kTurnRate * frame_delta); });
        each_selected(parts(frames), [](Sprite& part) {
            set_width(part, 2.0 * part.get_image_width() + random(kFlicker) - kFlickerHalf);
        });
        each_selected(parts(frames), [](Sprite& part) {
            set_height(part, 2.0 * part.get_image_height() + random(kFlicker) - kFlickerHalf);
        });
        lift_city_mother_sprites(frames);
    });
}

void destroy_mother_sprites(Frames& frames) {
    each_instance(frames, kPartList, [](Sprite& part) {
        if (mother_sprite(part)) part.destroy();
    });
}

// ---------------------------------------------------------------------------
// The stones, the second leap and the skip.

void prime_mother_fight_keys(Frames& frames) {
    // One Mother must exist by now, as the keys start from her position. At (6400, 500) the main
    // point is (6400, 600), the ball starts there and the jump target is x 6400. The main point is
    // stored first because later keys read it back.
    const Sprite& mother = static_cast<const Sprite&>(*frames.list(kNMotherList).first_instance());
    Store w = working(frames);
    w.set(kMotherMainX, mother.get_x());
    w.set(kMotherMainY, mother.get_y() + 100);
    w.set(kMotherBallX, w.number(kMotherMainX));
    w.set(kMotherBallY, w.number(kMotherMainY));
    w.set(kMotherBall, 2);
    w.set(kMotherBall2, 1);
    w.set(kMotherBall3, 10);
    w.set(kMotherAnimVar2, 1);
    w.set(kMotherSummon, 0);
    w.set(kMotherJumpGoX, w.number(kMotherMainX));
}

void spawn_city_stone_dust(Frames& frames) {
    const int angle = random(400) - 200;
    const int speed = random(400) - 200;
    const std::string parameters =
        "Animation,Default2,AnimFrame,107,#Opacity,200,#SubOpacity,200,#MoveDir,-90,#Resize,-150,#MoveSpeed," +
        std::to_string(speed) + ",#Angle," + std::to_string(angle);
    Store w = working(frames);
    // A band 460 wide centred on Mother's main x: from 6400, roughly 6170 to 6630.
    const double x = w.number(kMotherMainX) - 230 + random(460);
    call_spawn_effects(frames, kSpritesLayerName, x, w.number(kMotherGround), parameters);
}

void spawn_city_stone_shard(Frames& frames) {
    const int angle = random(400) - 200;
    const int gravity = -500 - random(800);
    const int direction = random(1600) - 800;
    const std::string parameters = "Animation,Default2,AnimFrame,112,#Opacity,800,#SubOpacity,600,#MoveDir," +
                                   std::to_string(direction) + ",#Gravity," + std::to_string(gravity) +
                                   ",#MoveSpeed,-3000,#Angle," + std::to_string(angle);
    Store w = working(frames);
    const double x = w.number(kMotherMainX) - 100 + random(200);
    call_spawn_effects(frames, kFrontLayerName, x, w.number(kMotherMainY), parameters);
}

// Entered while kStones is present and below 1. Adding 1 turns 0 into 1, so the next tick does not
// come back here; run_city_leapers then removes the key and inserts kMotherBehave.
void start_city_stones(Frames& frames) {
    Store w = working(frames);
    w.add(kStones, 1);
    w.insert(kLeapers2, kSecondLeapSpeed);
    // Has to come before the dust and the shards, which take their positions from kMotherMainX and
    // kMotherMainY.
    prime_mother_fight_keys(frames);
    const double mother_x = frames.list(kNMotherList).first_instance()->get_x();
    call_play_sound(frames, 32, 0.65, mother_x, -5);
    call_play_sound(frames, 29, 0.75, mother_x, -5);
    select_where(frames, kDemoList, [](const Sprite& a) { return actor_in(a, kSecondLeaperFirst, kSecondLeaperLast); },
                 [&] {
                     each_selected(actors(frames), [](Sprite& actor) {
                         set_string(actor, kDemoStrAnimation, "Hurt");
                         set_value(actor, kDemoNextAnim, 0);
                         set_value(actor, kDemoForceFrame2, 1);
                     });
                     each_instance(frames, kEliteList, [](Sprite& elite) { elite.set_layer(kLayerFront); });
                 });
    destroy_mother_sprites(frames);
    for (int i = 0; i < 5; ++i) spawn_city_stone_dust(frames);
    for (int i = 0; i < 9; ++i) spawn_city_stone_shard(frames);
}

// Both actors share one speed and drift left. A single actor at y 850 or lower in the room is
// enough to remove kLeapers2, and with it the movement of both.
void move_city_leapers2(Frames& frames) {
    Store w = working(frames);
    const double speed = w.number(kLeapers2);
    select_where(frames, kDemoList, [](const Sprite& a) { return actor_in(a, kSecondLeaperFirst, kSecondLeaperLast); },
                 [&] {
                     each_selected(actors(frames), [&](Sprite& actor) {
                         actor.set_position(actor.exact_x - kSecondLeapDrift * frame_delta,
                                            actor.exact_y + speed * frame_delta);
                     });
                     // Those fallen out of the room end, and the leap with them.
                     if (narrow_each(frames, kDemoList, [](const Sprite& a) { return a.get_y() >= kSecondLeapFloor; },
                                     [](Sprite& actor) { set_value(actor, kDemoDestroy, 1); })) {
                         w.remove(kLeapers2);
                     }
                 });
}

void show_city_mother_sprites(Frames& frames) {
    each_instance(frames, kPartList, [](Sprite& part) {
        if (value(part, kCityRigKind) < kShownGroupsBelow) part.set_visible(true);
    });
}

void skip_city_mother_scene(Frames& frames) {
    Store w = working(frames);
    // Holds on the tick when the counter has just been raised from 0, so the tint and the fight's
    // group are set up once. The sprites are cleared on each call.
    if (w.number(kMotherSkipped) == 1) {
        w.insert(kMotherBehave, 0);
        w.insert(kMotherSummon, 0);
        Sprite& tint = hand_over_to_fight(frames, kSkipTintAlpha);
        // place_tint rewrites the tint's visible opacity from this value every tick, so the alpha
        // given at the spawn would not last without it. At 60 the fade in move_city_leapers also
        // leaves it alone.
        set_value(tint, kObject135Opacity, kTintFullPercent);
    }
    destroy_mother_sprites(frames);
}

}  // namespace city_mother_fight_cpp

void run_city_leapers(Frames& frames) {
    using namespace city_mother_fight_cpp;
    Store p = progress(frames);
    Store w = working(frames);
    // The entry tick is left out: the sprites that the fight links are placed by
    // start_city_mother_scene, which runs after this function on entry.
    if (!room_entry(frames) && !p.has(kMotherFlag) && player_x(frames) >= kFightStartX) start_city_mother_fight(frames);
    if (p.has(kMotherFlag)) follow_city_mother_sprite(frames);
    if (global(frames, kGlobalDialogueEvent) == kMusicLine) {
        shake_camera(frames, 5);
        call_play_sound(frames, 15, 1.5, 0, 0);
        call_update_music(frames, 4, 0.25, 1, 0.5);
    }
    if (w.has(kQuakerCue)) {
        w.remove(kQuakerCue);
        p.set(kTremors, p.number(kTremorsWait) + 1);
    }
    if (w.has(kOedipussCue)) {
        w.remove(kOedipussCue);
        w.insert(kLeapers, kFirstLeapSpeed);
        hand_over_to_fight(frames, 0);
    }
    if (w.has(kLeapers)) {
        // Gravity first, then the move: at 1/60 second the speed goes from -330 to about -313, so
        // the first step is about 5.2 pixels up.
        w.add(kLeapers, kLeapGravity * frame_delta);
        each_instance(frames, kCornerList, [](Sprite& corner) { corner.set_layer(kLayerFront); });
        move_city_leapers(frames);
    }
    if (cutscene_clock(frames) >= kFlickerFrom) flicker_city_mother_sprites(frames);
    // Stands above the start of the stones, which raises the key to 1. The key therefore lasts
    // until the next tick before kMotherBehave is inserted; in reverse order both would happen at
    // once.
    if (w.number(kStones) >= 1) {
        w.remove(kStones);
        w.insert(kMotherBehave, 0);
    }
    if (w.has(kStones) && w.number(kStones) < 1) start_city_stones(frames);
    if (w.has(kLeapers2)) {
        w.add(kLeapers2, kLeapGravity * frame_delta);
        each_instance(frames, kCornerList, [](Sprite& corner) { corner.set_layer(kLayerFront); });
        move_city_leapers2(frames);
    }
    // A skip that begins at 0 takes three ticks: the first raises it to 1 and sets the fight up,
    // the second raises it to 2 and clears Mother's sprites once more, the third removes the key
    // and shows the parts whose kind is below 200.
    if (w.number(kMotherSkipped) >= 2) {
        w.remove(kMotherSkipped);
        show_city_mother_sprites(frames);
    }
    if (w.has(kMotherSkipped)) {
        w.add(kMotherSkipped, 1);
        w.remove(kLeapers2);
        skip_city_mother_scene(frames);
    }
}
