// The tower boss's parry and stagger in stages 1 and 2. While a swing's
// block window is open, a wrench hit box in front of him at his height,
// with the player facing him, throws him into the stagger: he stumbles
// and is pushed, every hit then costs a life, and he flees by a long dash,
// comes back by a second one and stands again; with no life left the
// defeat follows.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/silver_fight.h"
#include "game/events/tower_mountain/silver_steps.h"

namespace silver_stagger_cpp {

constexpr double kStageOne = 1;
constexpr double kStageTwo = 2;
// The value of "silver_behave" for as long as the stagger lasts; end_silver_stagger puts the key
// back to 0.
constexpr double kStaggering = 2;

// The parry window: 150 pixels in front of him, 96 behind, 72 above and
// below his middle (the lower edge not included).
constexpr double kParryAhead = 150;
// Ahead and behind swap sides with the boss's facing, so parry_silver_attack passes these two with
// opposite signs for each direction.
constexpr double kParryBehind = 96;
constexpr double kParryHeight = 72;

// Phases of "silver_atk2" in the stagger.
constexpr double kStarted = 1;
// A hit moves the clock here from wherever it was, earlier or later, so 35 units always remain
// until the flight at 100.
constexpr double kHitPhase = 65;
constexpr double kBombFlightFrom = 20;
constexpr double kFlightAt = 100;
// Setting the clock to this value also closes the window from kFlightAt to kFlown, so only one of
// the two flights in recover_silver_stagger can start.
constexpr double kFlown = 200;
constexpr double kReturnAt = 235;
constexpr double kReturning = 245;
constexpr double kSlowMotion = 25;

// The push while he stumbles: 300 a second on frames 1 to 4 and 50 more
// on frames 1 to 7, against his facing or, after a heavy hit, along it.
constexpr int kFastPushUntil = 5;
// Both limits are exclusive and the two pushes add up: frame 3 gives 300 + 50 = 350 a second,
// frame 6 gives 50, and frame 8 gives none.
constexpr int kSlowPushUntil = 8;
constexpr double kFastPush = 300;
constexpr double kSlowPush = 50;
// The frame on which the fast push has just ended, so he opens to hits only once he has slowed
// down.
constexpr int kOpenFrom = 5;

// The smackdown bounces off him within 60 pixels up or down.
constexpr double kSmackdownFrom = 100;
constexpr double kBounceHeight = 60;
constexpr ValueSetting kBounceBox[] = {{kRandomsValue2, 30},  {kRandomsValue3, kHitEnemies}, {kRandomsValue4, 20},
                                       {kRandomsValue5, 1},   {kRandomsValue6, kWrenchSwing},
                                       {kRandomsDamageType, kDamageTypeMelee}};
constexpr float kBounceBoxWidth = 160;
constexpr float kBounceBoxHeight = 80;

// His flight, a fast dash of 1380 pixels.
constexpr double kFlightLength = 1380;
constexpr const char* kPuff = "AnimFrame,5,#Resize,800,#SubOpacity,900,#Opacity,200,Back";

// The one test for the thrown piece: it is mirrored, aimed at and destroyed by this value, and
// end_silver_stages uses the same value to remove pieces still left at the defeat.
bool is_flying_piece(const FrameObject& e) { return value(e, kEffectsCutscene) == kCutsceneSilverPiece; }
bool any_flying_piece(Frames& frames) { return first_instance_where(frames, kEffectsList, is_flying_piece) != nullptr; }

// The stagger's settings after a parry.
void start_stagger(Frames& frames) {
    // Closing the block window makes check_silver_parry return at once on later ticks, so one
    // swing is parried once. The clock has to go to 0 as well, because run_silver_stagger takes 0
    // as the sign to play its opening.
    const Store w = working(frames);
    w.set(kSilverNoDodge, 1);
    w.set(kSilverBlockable, 0);
    w.set(kSilverBehave, kStaggering);
    clear_silver_keys(frames, {kSilverAtk1, kSilverAtk2});
}

// The parry of the hit boxes within [boss x + from, boss x + to) of their
// boss, for the bosses facing `facing`.
void parry_facing(Frames& frames, double facing, double from, double to) {
    // The lower bound is included and the upper one is not, for both facings. With the boss at x
    // 500, facing 1 accepts boxes from 404 up to but not including 650, and facing -1 from 350 up
    // to but not including 596.
    narrow(frames, kNpcList, value_equals(kNpcDirection, facing), [&] {
        narrow(frames, kRandomsList, paired_with(frames.list(kNpcList), [&](const Sprite& box, const FrameObject& boss) {
                   return box.exact_x >= boss.exact_x + from && box.exact_x < boss.exact_x + to;
               }),
               [&] { start_stagger(frames); });
    });
}

// Only the pictures in "Stumble" are selected: the push lasts while one
// of them is before the frame.
void push_silver(Frames& frames, double along) {
    // Several pictures before the frame still give one push, since the loop only gathers a yes or
    // no. The push changes the value "x", his logical position, and not exact_x.
    auto push_before = [&](int frame, double speed) {
        bool any = false;
        each_selected_picture(frames, [&](const Sprite& p) { any = any || p.get_frame() < frame; });
        if (!any) return;
        each_silver_boss(frames, [&](Sprite& boss) {
            add_value(boss, kNpcX, along * speed * frame_delta * value(boss, kNpcDirection));
        });
    };
    push_before(kFastPushUntil, kFastPush);
    push_before(kSlowPushUntil, kSlowPush);
}

// A fast dash of 1380 pixels from his middle in the direction a, which
// global 0 keeps; he is hidden and closed but for stage 1's weaknesses.
template <typename Dash>
void fly_off(Frames& frames, double a, Dash dash) {
    // The dash starts at his middle, but the offset of its end is added to exact_y, which lies
    // half his scaled height lower. An angle of 0 therefore ends 1380 pixels to the side at the
    // height of his feet.
    const Sprite& boss = silver_boss(frames);
    set_global(frames, kGlobalCounter, a);
    const double angle = global(frames, kGlobalCounter);
    dash(frames, boss.exact_x, silver_middle(boss), boss.exact_x + kFlightLength * cos_degrees(angle),
         boss.exact_y + kFlightLength * sin_degrees(angle), 1);
    // He stays hidden through the flight and the return; end_silver_stagger is what shows the
    // pictures again.
    each_silver_picture(frames, [](Sprite& p) { p.set_visible(false); });
    set_silver_weaknesses(frames, kSilverStageOneWeaknesses);
}

// The direction in degrees from the boss's middle to (x, y), each
// coordinate truncated.
double heading_from_middle(Frames& frames, double x, double y) {
    // The vertical difference is taken first, and y grows downward, so a target above him gives a
    // negative angle. From a middle of (500, 600) to (501, 1) the differences are -599 and 1,
    // which is about -89.9 degrees, almost straight up.
    const Sprite& boss = silver_boss(frames);
    return degrees_atan2(std::trunc(y) - std::trunc(silver_middle(boss)), std::trunc(x) - std::trunc(boss.exact_x));
}

}  // namespace silver_stagger_cpp

void parry_silver_attack(Frames& frames);
void spawn_silver_stagger_effects(Frames& frames);
void push_silver_stagger(Frames& frames);
void push_silver_back(Frames& frames);
void push_silver_forward(Frames& frames);
void check_silver_smackdown(Frames& frames);
void bounce_player_off_silver(Frames& frames);
void take_silver_hit(Frames& frames);
void recover_silver_stagger(Frames& frames);
void follow_silver_dash(Frames& frames);
void dash_silver_to_wall(Frames& frames);
void end_silver_stagger(Frames& frames);

// Each narrowing keeps only the objects that pass and runs the next one inside it, so the parry
// needs a shown picture, a boss whose direction differs from the player's, and a wrench box at his
// height, all on the same tick. The horizontal test is left to parry_silver_attack, which works on
// the lists narrowed here.
void check_silver_parry(Frames& frames) {
    using namespace silver_stagger_cpp;
    if (working(frames).number(kSilverBlockable) <= 0) return;
    const double player_facing = value(player_controller(frames), kMotherDirection);
    narrow_pictures(frames, [](const Sprite& p) { return shown(p); }, [&] {
        narrow(frames, kNpcList, [&](const Sprite& boss) { return value(boss, kNpcDirection) != player_facing; }, [&] {
            ObjectList& bosses = frames.list(kNpcList);
            narrow(frames, kRandomsList,
                   [](const Sprite& box) {
                       return value(box, kRandomsValue6) >= kWrenchSpin && value(box, kRandomsValue6) <= kWrenchSwing;
                   },
                   [&] {
                       narrow(frames, kRandomsList,
                              paired_with(bosses,
                                          [](const Sprite& box, const FrameObject& boss) {
                                              const double middle = silver_middle(static_cast<const Sprite&>(boss));
                                              // With his y at 600 and a scaled height of 200 the
                                              // middle is 500, so a box counts from y 428 up to
                                              // but not including 572.
                                              return box.exact_y >= middle - kParryHeight &&
                                                     box.exact_y < middle + kParryHeight;
                                          }),
                              [&] { parry_silver_attack(frames); });
                   });
        });
    });
}

// With the bosses and hit boxes narrowed by the parry test.
void parry_silver_attack(Frames& frames) {
    using namespace silver_stagger_cpp;
    // A boss has one facing and start_stagger does not change it, so at most one of these two
    // calls applies to him.
    parry_facing(frames, 1, -kParryBehind, kParryAhead);
    parry_facing(frames, -1, -kParryAhead, kParryBehind);
}

// One tick of the stagger, driven by "silver_atk2". The opening runs at 0, then come the push, the
// smackdown and any hit, then the clock moves, and last either the recovery or the defeat runs,
// depending on the life left. The hit must be handled before that choice, so that the blow taking
// the last life starts the defeat on the same tick.
void run_silver_stagger(Frames& frames) {
    using namespace silver_stagger_cpp;
    const Store w = working(frames);
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kPlacedMarkEffect) e.destroy();
    });
    each_instance(frames, kEffectsList, [](Sprite& e) {
        // The width is worked out from the image's own width, so repeating this every tick does
        // not keep doubling it. A move direction of -85 gives a positive width and 85 a negative
        // one.
        if (is_flying_piece(e)) set_width(e, e.get_image_width() * sign_of(-value(e, kEffectsMoveDir)) * 2.0);
    });
    if (w.number(kSilverAtk2) == 0) {
        // Leaving 0 at once keeps the opening from playing again on the next tick, and lets the
        // clock run, which it does only from 1 upward.
        w.set(kSilverAtk2, kStarted);
        set_global(frames, kGlobalSlowMotion, kSlowMotion);
        each_silver_picture(frames, [](Sprite& p) { restart_animation(p, "Stumble"); });
        shake_camera(frames, 8);
        const Sprite& boss = silver_boss(frames);
        call_parry_all_npc(frames, boss.exact_x, boss.exact_y - 52);
        call_play_sound_all_npc(frames, 31, 1.0, boss.exact_x, 0);
        spawn_silver_stagger_effects(frames);
    }
    narrow_pictures(frames, [](const Sprite& p) { return p.is_animation("Stumble"); }, [&] { push_silver_stagger(frames); });
    check_silver_smackdown(frames);
    // The damage value is the signal that a hit landed. It is set back to 0 inside, otherwise the
    // same hit would cost another life on the next tick.
    narrow(frames, kNpcList, [](const Sprite& boss) { return value(boss, kNpcLastDamage) != 0; }, [&] {
        each_silver_boss(frames, [](Sprite& boss) {
            set_string(boss, kNpcStrWeaknesses, kSilverHitWeaknesses);
            set_value(boss, kNpcLastDamage, 0);
        });
        w.set(kSilverAtk2, kHitPhase);
        w.subtract(kSilverLife, 1);
        // Stops push_silver_stagger from setting the open weaknesses again, which would overwrite
        // the ones just given for the time after a hit.
        w.set(kSilverGotHurt2, 1);
        each_silver_picture(frames, [](Sprite& p) { restart_animation(p, "Stumble"); });
        set_global(frames, kGlobalHitPause, 12);
        shake_camera(frames, 8, 15);
        take_silver_hit(frames);
    });
    if (w.number(kSilverAtk2) >= kStarted) w.add(kSilverAtk2, sixtieths());
    if (w.number(kSilverLife) > 0) recover_silver_stagger(frames);
    // The defeat adds to the same clock a second time each tick. From a last hit at 65 it
    // therefore covers the 275 units to its fly-off at 340 in about 138 sixtieths of a second
    // instead of 275.
    if (w.number(kSilverLife) <= 0) defeat_silver_stages(frames);
}

// The piece thrown off behind him, spinning, and a puff at his middle.
void spawn_silver_stagger_effects(Frames& frames) {
    using namespace silver_stagger_cpp;
    const int spin = random(360);
    const Sprite& boss = silver_boss(frames);
    const Sprite& picture = first_sprite(frames, kSilverList);
    const double facing = value(boss, kNpcDirection);
    // Everything is mirrored by his facing: at 1 the piece starts 48 pixels to his left with
    // direction -85 and spin 2200, at -1 it starts 48 to his right with 85 and -2200.
    call_spawn_effects_all_npc(frames, "Back", picture.exact_x - facing * 48, picture.exact_y - 112,
                               "#Cutscene,10,Animation,Default2,AnimFrame,38,#Gravity,-350,#MoveSpeed,-400,#MoveDir," +
                                   number_to_text(facing * -85) + ",#Angle," + number_to_text(facing * 2200) + ",Angle," +
                                   int_to_string(spin));
    call_spawn_effects_all_npc(frames, "Back", boss.exact_x, silver_middle(boss), kPuff);
}

// With the pictures narrowed to those in "Stumble".
void push_silver_stagger(Frames& frames) {
    using namespace silver_stagger_cpp;
    const Store w = working(frames);
    // "silver_got_hurt" chooses the side of the push: 0 drives him against his facing, 1 along it.
    if (w.number(kSilverGotHurt) == 0) push_silver_back(frames);
    if (w.number(kSilverGotHurt) == 1) push_silver_forward(frames);
    if (w.number(kSilverGotHurt2) == 0) {
        narrow_pictures(frames, [](const Sprite& p) { return p.get_frame() >= kOpenFrom; },
                        [&] { set_silver_weaknesses(frames, kSilverOpenWeaknesses); });
    }
}

void push_silver_back(Frames& frames) { silver_stagger_cpp::push_silver(frames, -1); }
void push_silver_forward(Frames& frames) { silver_stagger_cpp::push_silver(frames, 1); }

void check_silver_smackdown(Frames& frames) {
    using namespace silver_stagger_cpp;
    const Sprite& player = player_controller(frames);
    if (value(player, kMotherMove1) != kStateGroundPound || value(player, kMotherMove2) < kSmackdownFrom) return;
    // The horizontal reach is his full scaled width to either side. For a width of 80 and a boss
    // at x 500, the player bounces anywhere from 420 to 580, both included.
    narrow(frames, kNpcList, [&](const Sprite& boss) { return std::abs(boss.exact_y - player.exact_y) <= kBounceHeight; },
           [&] {
               narrow(frames, kNpcList,
                      [&](const Sprite& boss) { return std::abs(boss.exact_x - player.exact_x) <= boss.get_scaled_width(); },
                      [&] { bounce_player_off_silver(frames); });
           });
}

void bounce_player_off_silver(Frames& frames) {
    using namespace silver_stagger_cpp;
    // The resets come before the values below, so the bounce's own speed and air flag are what
    // remains. The player also has to leave the ground pound state, or check_silver_smackdown
    // would bounce him again on the next tick.
    call_reset_player_state_all_npc(frames);
    call_release_player_all_npc(frames);
    Sprite& player = player_controller(frames);
    call_play_sound_all_npc(frames, 20, 0.6, player.exact_x, 0);
    call_play_sound_all_npc(frames, 31, 0.5, player.exact_x, 0);
    set_value(player, kMotherMultiY, 1);
    set_value(player, kMotherAir, 1);
    restart_animation(player_sprite(frames), "Flip");
    Sprite& box = spawn_at(frames, create_Randoms, player.exact_x, player.exact_y, kLayerSprites);
    box.set_height(kBounceBoxHeight);
    box.set_width(kBounceBoxWidth);
    apply_values(box, kBounceBox);
    // Holding jump gives the higher bounce, 800 instead of 500, and leaves the jump lock
    // untouched.
    if (value(input_helper(frames), kInputHelperJumpHeld) <= 0) {
        set_value(player, kMotherSpeed2, -500);
        set_value(player, kMotherLockJump, 1);
    } else {
        set_value(player, kMotherSpeed2, -800);
    }
}

void take_silver_hit(Frames& frames) {
    using namespace silver_stagger_cpp;
    const Store w = working(frames);
    // The test is for exactly 0, which lasts for this one hit: the defeat that follows on the same
    // tick sets the life to -300, so the flash and the sounds do not repeat.
    if (w.number(kSilverLife) == 0) {
        call_play_sound_all_npc(frames, 78, 0.9, 0, 0);
        call_play_sound_all_npc(frames, 63, 0.9, 0, -2);
        const Sprite& view = reference_object(frames);
        call_spawn_effects_all_npc(frames, "Text", view.exact_x, view.exact_y, kSilverViewFlash);
        shake_camera(frames, 30);
        set_global(frames, kGlobalHitPause, 25);
        set_string(reference_object(frames), kReferenceStrSongRequest, "");
    }
    // Uses insert because set leaves an absent key absent, and this key may not exist yet.
    if (silver_stage(frames) == kStageTwo) w.insert(kSilverHitNormal, 0);
}

// Takes him from the stumble to standing again by windows of the clock: away at 100, back at 235,
// done from 245. Each step writes the clock's next value itself, so it starts its dash once, and
// the steps after it already see the new value on the same tick.
void recover_silver_stagger(Frames& frames) {
    using namespace silver_stagger_cpp;
    const Store w = working(frames);
    // A bomb ends the stumble early: at clock 30 this jumps to 100, and the next step starts the
    // flight on the same tick. When "silver_got_hurt" is not 0, the clock has to reach 100 by
    // itself.
    if (w.has(kSilverHitBomb) && w.number(kSilverGotHurt) == 0 && silver_phase(frames, kSilverAtk2, kBombFlightFrom, kFlightAt)) {
        w.set(kSilverAtk2, kFlightAt);
    }
    if (w.has(kSilverHitBomb) && silver_phase(frames, kSilverAtk2, kFlightAt, kFlown)) {
        w.remove(kSilverHitBomb);
        w.set(kSilverAtk2, kFlown);
        clear_silver_keys(frames, {kSilverGotHurt, kSilverGotHurt2});
        const double x = silver_boss(frames).exact_x;
        // The target is one pixel to his right at y 1, so he leaves almost straight up.
        fly_off(frames, heading_from_middle(frames, x + 1, 1), call_start_silver_dash_all_npc);
    }
    if (!w.has(kSilverHitBomb) && silver_phase(frames, kSilverAtk2, kFlightAt, kFlown) && any_flying_piece(frames)) {
        w.set(kSilverAtk2, kFlown);
        w.set(kSilverGotHurt, 0);
        const Sprite& piece = *first_instance_where(frames, kEffectsList, is_flying_piece);
        // The heading must be taken before the loop below destroys the pieces, since it reads the
        // position of one of them. That a piece exists is ensured by the condition of this block.
        const double a = heading_from_middle(frames, piece.exact_x, piece.exact_y);
        each_instance(frames, kEffectsList, [](Sprite& e) {
            if (is_flying_piece(e)) e.destroy();
        });
        fly_off(frames, a, call_start_silver_dash_all_npc_effects);
    }
    // Must come before the return steps, because the stage 2 dash starts from the logical position
    // this writes.
    if (w.number(kSilverAtk2) < kReturning) follow_silver_dash(frames);
    if (silver_stage(frames) == kStageOne && silver_phase(frames, kSilverAtk2, kReturnAt, kReturning)) {
        w.set(kSilverAtk2, kReturning);
        dash_silver_to_wall(frames);
    }
    if (silver_stage(frames) == kStageTwo && silver_phase(frames, kSilverAtk2, kReturnAt, kReturning)) {
        w.set(kSilverAtk2, kReturning);
        const Sprite& boss = silver_boss(frames);
        const double half = boss.get_scaled_height() * 0.5;
        // Stage 2 brings him back midway between the walls, worked out in single precision: walls
        // at 100 and 900 give 500.
        const float middle = (static_cast<float>(w.number(kSilverLeftWall)) + static_cast<float>(w.number(kSilverRightWall))) / 2.0f;
        call_start_silver_dash_all_npc(frames, value(boss, kNpcX), value(boss, kNpcY) - half, middle,
                                       w.number(kSilverLine) - half, 0);
    }
    if (w.number(kSilverAtk2) >= kReturning) end_silver_stagger(frames);
}

// His logical position rides on the dash's end point.
void follow_silver_dash(Frames& frames) {
    const Store w = working(frames);
    if (!w.has(kSilverDashDoneX)) return;
    each_silver_boss(frames, [&](Sprite& boss) {
        set_value(boss, kNpcX, w.number(kSilverDashDoneX));
        set_value(boss, kNpcY, w.number(kSilverDashDoneY));
    });
}

// Back to the wall on the side of the camera's x where he stands, on his
// standing line.
void dash_silver_to_wall(Frames& frames) {
    const Store w = working(frames);
    const double view_x = camera(frames).exact_x;
    auto dash_to = [&](StoreKey wall) {
        const Sprite& boss = silver_boss(frames);
        const double half = boss.get_scaled_height() * 0.5;
        call_start_silver_dash_all_npc(frames, boss.exact_x, boss.exact_y - half, w.number(wall), w.number(kSilverLine) - half,
                                       0);
    };
    // The two tests exclude each other, so one dash starts; standing exactly on the camera's x
    // sends him to the right wall.
    narrow(frames, kNpcList, [&](const Sprite& boss) { return boss.exact_x < view_x; }, [&] { dash_to(kSilverLeftWall); });
    narrow(frames, kNpcList, [&](const Sprite& boss) { return boss.exact_x >= view_x; }, [&] { dash_to(kSilverRightWall); });
}

void end_silver_stagger(Frames& frames) {
    const Store w = working(frames);
    // This is called from the very tick the return dash begins, so it waits here, with him still
    // hidden, until the key of the finished dash is present.
    if (!w.has(kSilverDashDoneX)) return;
    each_silver_picture(frames, [](Sprite& p) {
        p.set_visible(true);
        restart_animation(p, "Default");
    });
    each_silver_boss(frames, [&](Sprite& boss) {
        set_value(boss, kNpcX, w.number(kSilverDashDoneX));
        // The dash ended at the height of his middle, half his height above the line, so his y is
        // taken from the standing line and not from the dash's end point.
        set_value(boss, kNpcY, w.number(kSilverLine));
    });
    // Clearing these ends the stagger: dodging is allowed again, and the clock at 0 is ready for
    // the next attack or parry.
    clear_silver_keys(frames, {kSilverGotHurt2, kSilverNoDodge, kSilverBehave, kSilverAtk1, kSilverAtk2});
}
