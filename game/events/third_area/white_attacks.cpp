// The White's three attacks: the glasses (a marker shot over the view
// while her clock runs double), the pointing dash (a charge at 1500 pixels
// a second with after-images), and the crouch in which she heals until
// Mina's punch throws her back and scatters seeds.
#include <string>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_white.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level_objects/level_objects.h"
#include "game/events/third_area/third_area.h"
#include "game/events/third_area/white_encounter.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/vocabulary.h"

namespace white_attacks_cpp {

using namespace white;

// Compared with kBehave2, which the idle state counts up. An idle spell that starts at a value
// other than 0 is longer or shorter by that amount.
constexpr double kAttackAfter = 50;
// Her effects leave 112 pixels above her sprite's feet.
constexpr double kHeadRise = 112;
// The glasses: the marker item 30 pixels ahead of her and 70 up; the cut
// short from 130; the sprites held on frame 6 from 45; the countdown from
// 150.
constexpr double kMarkerAhead = 30;
constexpr double kMarkerRise = 70;
constexpr double kHeldFrom = 45;
constexpr int kGlassesHeldFrame = 6;
constexpr double kCountdownFrom = 150;
// The dash: held on frame 3 of "Point Up", charging at 1500 from 50, after-
// images until 105, over at 120.
constexpr int kPointHeldFrame = 3;
constexpr double kDashSpeed = 1500;
constexpr double kDashOver = 120;
// The crouch: held on frame 4, healing 500 a second until the punch lands
// at 500 and she is thrown away at 800; the seeds spray until 660.
constexpr int kCrouchHeldFrame = 4;
constexpr double kHealRate = 500;
constexpr double kPunchLands = 500;
constexpr double kThrownSpeed = -800;
constexpr double kSprayUntil = 660;
// Inset from both sides of the view while seeds spray: with the view's left edge at 0 and a
// kViewSpan of 1280, she is kept between 128 and 1152.
constexpr double kSprayMargin = 128;
constexpr double kViewSpan = 1280;
constexpr int kSeedsPerPunch = 5;
constexpr double kLastPunchBonus = 5;
// Mina runs from 90 until within 64 pixels, then stands 64 off her target,
// punches from 420 and lands it on her frame 5; she is kept 128 inside the
// screen borders.
constexpr double kRunFrom = 90;
constexpr double kPunchReach = 64;
constexpr double kStandsUntil = 400;
constexpr double kBorderMargin = 128;
// Measured from the left border like kBorderMargin, not from the right one: 1280 - 128 = 1152.
constexpr double kBorderSpan = 1152;
constexpr int kPunchFrame = 5;

// Dereferences the result directly, so it is for use while a sprite of hers exists.
Sprite& first_sprite_of_hers(Frames& frames) { return *first_white(frames); }
double head_y(Frames& frames) { return first_sprite_of_hers(frames).exact_y - kHeadRise; }
// Half-open window on the kBehave2 clock. The one-shot steps test a window and then set the clock
// to its end, so they fire once even when a tick steps over the exact start: with 8 to 18, a clock
// at 9.5 enters, becomes 18 and fails the next test. A window must stay wider than the largest
// step the clock takes in one tick, or the step could be skipped.
bool in(double t, double from, double until) { return t >= from && t < until; }

// Lets the animation play up to the given frame and then pins it there. It has to be called on
// every tick of the hold, because a sprite that runs past the frame is only pulled back by the
// next call.
void hold_sprites_at(Frames& frames, int frame) {
    each_instance(frames, kWhiteList, [frame](Sprite& s) {
        if (s.get_frame() >= frame) s.force_frame(frame);
    });
}

void stand_still(Frames& frames) {
    each_instance_where(frames, kNpcList, is_white, [](Sprite& w) {
        set_value(w, kNpcMoving, 0);
        set_value(w, kNpcSpeed, 0);
    });
}

bool is_marker_item(const FrameObject& item) { return value(item, kHudItemKind) == kRotatingLaser; }

// One idle spell ends: the next lasts 30 to 70 units.
void back_to_idle(Frames& frames) {
    Store w = working(frames);
    // Gives -20 to 20. The wait runs up to kAttackAfter, so a start of 20 leaves 30 units and a
    // start of -20 leaves 70.
    w.set(kBehave2, random(41) - 20);
    w.set(kBehave, kWhiteIdle);
}

// The glasses' two looks: the scheduler only starts them after a dash
// ("glasses" 0); a run with "glasses" 1 takes the blue look.
struct GlassesLook {
    const char* burst;
    const char* flash_burst;
    const char* flash;
    // Passed as the third and the last argument of sound 45, played as the marker is placed.
    double flash_ratio, flash_db;
};
constexpr GlassesLook kRedGlasses{
    "Behind,N_White,#Value2,15,#Value1,8,#Value8,900,#Value9,2400,!String,Explosion 3,#Grey,18",
    "Behind,N_White,AnimFrame,7,Height*,0.2,Width*,0.2,#Resize,1600,#SubOpacity,400,Filter,255", kWhiteFlash, 0.6, -6};
constexpr GlassesLook kBlueGlasses{
    "Behind,N_White,#Value2,15,#Value1,8,#Value8,900,#Value9,2400,!String,Blue Puff,#Grey,18",
    "Behind,N_White,AnimFrame,7,Height*,0.2,Width*,0.2,#Resize,1600,#SubOpacity,400,Filter,16696846",
    "AnimFrame,23,#Type,16,#SubOpacity,800,Width,1280,Height,720,Back", 0.8, -4};

// The marker's motion (its values K, L, N and M) and the countdown to the
// glasses' end, by pattern, for a sprite facing s.
void aim_marker(Frames& frames, Sprite& marker, bool blue) {
    // Mirrors the motion for the side she faces. In the blue look K is 45 - 90 = -45 for s 1 and
    // -45 - 90 = -135 for s -1, which lie evenly about -90, while L and M just change sign.
    const double s = side_of(first_sprite_of_hers(frames));
    Store w = working(frames);
    if (blue) {
        set_value(marker, kWhiteMarkerO, 1);
        set_value(marker, kWhiteMarkerK, s * 45 - 90);
        set_value(marker, kWhiteMarkerL, s * 95);
        set_value(marker, kWhiteMarkerN, 40);
        set_value(marker, kWhiteMarkerM, s * -90);
        // Only starts to run down once the clock has reached kCountdownFrom, so the marker's time
        // is this value plus the stretch from 110 to 150.
        w.set(kWhiteEndGlasses, 110);
    } else if (w.number(kWhiteGlassesPattern) == 0) {
        set_value(marker, kWhiteMarkerK, s * 67 - 90);
        set_value(marker, kWhiteMarkerL, s * 105);
        set_value(marker, kWhiteMarkerN, 22.5);
        set_value(marker, kWhiteMarkerM, s * -110);
        w.set(kWhiteEndGlasses, 90);
    } else if (w.number(kWhiteGlassesPattern) == 1) {
        set_value(marker, kWhiteMarkerK, 90 - s * 67);
        set_value(marker, kWhiteMarkerL, s * 115);
        set_value(marker, kWhiteMarkerN, 30);
        set_value(marker, kWhiteMarkerM, s * 80);
        w.set(kWhiteEndGlasses, 65);
    }
}

void glasses_attack(Frames& frames) {
    Store w = working(frames);
    // The shaking is tied to the marker item, not to the clock, so it begins when the marker
    // appears and ends when that is gone.
    if (every(frames, LevelTimer::kWhiteGlassesShake, 0.1) &&
        first_instance_where(frames, kHudItemList, is_marker_item) != nullptr) {
        shake_camera(frames, 2);
    }
    const bool blue = w.number(kWhiteGlasses) == 1;
    const GlassesLook& look = blue ? kBlueGlasses : kRedGlasses;
    const Sprite& sprite = first_sprite_of_hers(frames);
    if (in(working(frames).number(kBehave2), 8, 18)) {
        w.set(kBehave2, 18);
        call_play_sound(frames, 30, 2, sprite.exact_x, -2);
        call_spawn_randoms(frames, kSpritesLayerName, sprite.exact_x, head_y(frames), look.burst);
        call_spawn_effects(frames, kSpritesLayerName, sprite.exact_x, head_y(frames), look.flash_burst);
    }
    // Jumping to 110 keeps the marker to one per attack. aim_marker must run in this same step,
    // since it also sets the countdown that ends the attack.
    if (in(working(frames).number(kBehave2), 100, 110)) {
        w.set(kBehave2, 110);
        call_play_sound(frames, 80, 1, sprite.exact_x, -4);
        Sprite& marker = place_white_marker(frames, sprite.exact_x + kMarkerAhead * side_of(sprite),
                                            sprite.exact_y - kMarkerRise, 175, 65, 0);
        set_value(marker, kWhiteMarkerN, 40);
        flash_view(frames, look.flash);
        call_play_sound(frames, 45, look.flash_ratio, 0, look.flash_db);
        aim_marker(frames, marker, blue);
    }
    if (working(frames).number(kBehave2) >= kHeldFrom) hold_sprites_at(frames, kGlassesHeldFrame);
    if (working(frames).number(kBehave2) < kCountdownFrom) return;
    // Loses one step per tick while the clock gains two, so a countdown of 90 lasts 90 units, not
    // 45.
    w.add(kWhiteEndGlasses, -sixtieths());
    if (w.number(kWhiteEndGlasses) > 0) return;
    back_to_idle(frames);
    // Clears up after the idle state is set. An attack that is cut short never gets here, so the
    // dash and the crouch make this call themselves when they start.
    destroy_hud_objects_d50(frames);
}

// A seed thrown off her at a random angle, speed and weight (the angle,
// the weight, the direction, then y and x drawn in that order).
void seed(Frames& frames, const char* size) {
    const Sprite& sprite = first_sprite_of_hers(frames);
    // The draws stand in statements of their own because C++ leaves the order of evaluation open
    // inside one expression. Moving them into the call could change which random number goes to
    // which value. The ranges are -500 to 499 here, -899 to -500 for b and -400 to 399 for a.
    const int c = random(1000) - 500;
    const int b = -500 - random(400);
    const int a = random(800) - 400;
    // Half her height above the feet, give or take 8 pixels: random(17) gives 0 to 16, less 8.
    const double y = sprite.exact_y - sprite.get_scaled_height() * 0.5 - 8 + random(17);
    const double x = sprite.exact_x - 8 + random(17);
    // The size text is appended as it stands, so it must be empty or begin with a comma.
    call_spawn_effects_all_npc(frames, kFrontLayerName, x, y,
                               "AnimFrame,44,#Opacity,600,#SubOpacity,1000,#MoveDir," + int_to_string(a) +
                                   ",#MoveSpeed,-1200,#Gravity," + int_to_string(b) + ",#Angle," + int_to_string(c) +
                                   size);
}

void land_punch(Frames& frames) {
    Store w = working(frames);
    w.add(kWhiteSeeds, 1);
    // Moves the clock out of the 500 to 510 window so that one punch counts one seed. It also ends
    // the healing, which needs a clock below 510, and opens the spray window.
    w.set(kBehave2, 510);
    restart_on_every_sprite(frames, "Punched");
    ObjectList& whites = frames.list(kNpcList);
    int k = 0;
    // Pairs the k-th selected White with the k-th sprite of Mina and the k-th of her own, counted
    // round when there are fewer sprites than NPCs.
    each_selected(whites, [&](Sprite& white) {
        const FrameObject& mina = *nth_instance_round(frames.list(kMinaList), k);
        const FrameObject& sprite = *nth_instance_round(frames.list(kWhiteList), k);
        ++k;
        // She is turned toward Mina and then given a negative speed, so she flies backwards. With
        // Mina at 500 and her at 564 the direction is -1 and the speed -1 * -800 = 800, away from
        // Mina.
        set_value(white, kNpcDirection, sign_of(mina.exact_x - sprite.exact_x));
        set_value(white, kNpcSpeed, value(white, kNpcDirection) * kThrownSpeed);
    });
    for (int i = 0; i < kSeedsPerPunch; ++i) seed(frames, "");
    // An exact match, so this runs for the deciding punch alone. The bonus then lifts the count
    // from 3 to 8, past the target, and the encounter's drain of 60 health a second per seed rises
    // from 180 to 480.
    if (w.number(kWhiteSeeds) == w.number(kWhiteSeedsToWin)) {
        w.add(kWhiteSeeds, kLastPunchBonus);
        Sprite& player = player_controller(frames);
        // Turns the player toward her before the freeze, so the player faces her while the
        // encounter runs out.
        set_value(player, kMotherDirection, sign_of(first_sprite_of_hers(frames).exact_x - player.exact_x));
        call_reset_player_state_all_npc(frames);
        call_freeze_player_all_npc(frames);
        restart_animation(player_sprite(frames), "Idle");
        call_update_music_all_npc(frames, 0, 1, 2, 0);
    }
    // Both values have to match, so other objects in the Randoms list are left alone.
    each_instance(frames, kRandomsList, [](Sprite& r) {
        if (value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == kImplosionEmitter) r.destroy();
    });
}

// Takes a range of kinds and leaves two out, so it depends on the numeric order of the kHudKind
// constants. A new kind numbered between the health and the box kinds would be included without a
// change here.
bool is_bar_fill(const FrameObject& item) {
    const double kind = value(item, kHudItemKind);
    return kind >= kHudKindBossHealth && kind <= kHudKindBossBox && kind != kHudKindBossMarker &&
           kind != kHudKindBossFrame;
}

}  // namespace white_attacks_cpp

void schedule_white_attacks(Frames& frames) {
    using namespace white_attacks_cpp;
    Store w = working(frames);
    if (white_present(frames) && working(frames).number(kBehave) == kWhiteIdle &&
        working(frames).number(kBehave2) >= kAttackAfter) {
        face_player(frames);
        w.set(kBehave2, 0);
        w.set(kBehave, kWhiteGlassesAttack);
        // Flips between 1, the dash, and 0, the glasses. The start value is 0, so the first attack
        // flips to 1 and is a dash. When a player behind her cuts the glasses short, the flag
        // stays 0 and the next scheduled attack is a dash again.
        w.set(kWhiteGlasses, 1 - w.number(kWhiteGlasses));
        w.set(kWhiteGlassesPattern, random(2));
        stand_still(frames);
        if (w.number(kWhiteGlasses) == 0) restart_on_every_sprite(frames, "Red Glasses");
        // Replaces the glasses mode set above. The dash picks its own animation on its first tick,
        // which is why none is started here.
        if (w.number(kWhiteGlasses) == 1) w.set(kBehave, kWhitePointingDash);
    }
    // A newly chosen dash leaves here with its clock still exactly 0, which
    // run_white_pointing_dash relies on later in the same tick.
    if (working(frames).number(kBehave) != kWhiteGlassesAttack) return;
    // The glasses run on a clock twice as fast.
    w.add(kBehave2, sixtieths());
    w.add(kBehave2, sixtieths());
    glasses_attack(frames);
}

void run_white_pointing_dash(Frames& frames) {
    using namespace white_attacks_cpp;
    Store w = working(frames);
    const Sprite& sprite = first_sprite_of_hers(frames);
    // The set-up runs on the tick when the clock is exactly 0. Whatever starts the dash must set
    // it to 0, and nothing may advance it before this test; the add below then keeps the set-up
    // from repeating.
    if (working(frames).number(kBehave2) == 0) {
        if (white_present(frames)) {
            restart_on_every_sprite(frames, "Point Up");
            call_play_sound_all_npc(frames, 80, 0.5, sprite.exact_x, -1);
            call_spawn_randoms_all_npc(
                frames, kSpritesLayerName, sprite.exact_x, head_y(frames),
                "Behind,N_White,#Value2,15,#Value1,8,#Value8,900,#Value9,2400,#Value6,5,#Directional,-600,#Grey,18");
            call_spawn_effects_all_npc(
                frames, kSpritesLayerName, sprite.exact_x, head_y(frames),
                "Behind,N_White,AnimFrame,7,Height*,0.2,Width*,0.2,#Resize,1200,#SubOpacity,200");
            face_player(frames);
        }
        // Needed because the dash can interrupt the glasses before they reach their own clean-up.
        destroy_hud_objects_d50(frames);
    }
    w.add(kBehave2, sixtieths());
    hold_sprites_at(frames, kPointHeldFrame);
    // The clock jumps from about 50 to 70, so the charge itself lasts some 50 units, up to
    // kDashOver, and not 70. The speed is set once from her direction at this moment and the dash
    // does not aim again.
    if (in(working(frames).number(kBehave2), 50, 70) && white_present(frames)) {
        restart_on_every_sprite(frames, "Point");
        w.set(kBehave2, 70);
        call_play_sound_all_npc(frames, 80, 0.75, sprite.exact_x, -3);
        call_play_sound_all_npc(frames, 45, 2.1, 0, -8);
        each_instance_where(frames, kNpcList, is_white,
                            [](Sprite& npc) { set_value(npc, kNpcSpeed, value(npc, kNpcDirection) * kDashSpeed); });
    }
    if (working(frames).number(kBehave2) >= kDashOver) {
        w.set(kBehave, kWhiteIdle);
        // The same random start as in back_to_idle, for a wait of 30 to 70 units.
        w.set(kBehave2, random(41) - 20);
        restart_on_every_sprite(frames, "Default");
    }
    if (!every(frames, LevelTimer::kWhiteAfterImages, 0.05)) return;
    const Sprite* pointing =
        first_instance_where(frames, kWhiteList, [](const Sprite& s) { return s.is_animation("Point"); });
    // "Point Up" leaves no images because only sprites showing "Point" are looked for, and the
    // last 15 units before kDashOver leave none either.
    if (pointing == nullptr || working(frames).number(kBehave2) >= 105) return;
    call_spawn_effects_all_n_white(
        frames, kSpritesLayerName, pointing->exact_x, pointing->exact_y,
        "Behind,N_White,#SubOpacity,200,AnimFrame,116,Width," + number_to_string(pointing->get_scaled_width()));
}

void run_white_crouch(Frames& frames) {
    using namespace white_attacks_cpp;
    Store w = working(frames);
    // Holds the selection made by the caller, the living or dying Whites only. each_selected below
    // depends on it, so this routine has to run inside that select_where.
    ObjectList& whites = frames.list(kNpcList);
    const Sprite& sprite = first_sprite_of_hers(frames);
    if (working(frames).number(kBehave2) == 0) {
        restart_on_every_sprite(frames, "Crouch");
        // Written once, on the first tick of the crouch. follow_with_sprites puts the usual list
        // back, and it does so only in the other modes, so this one holds for the whole crouch.
        each_selected(whites, [](Sprite& npc) { set_string(npc, kNpcStrWeaknesses, "0,0,0,0,0,0,0"); });
        destroy_hud_objects_d50(frames);
    }
    const bool crouched =
        first_instance_where(frames, kWhiteList, [](const Sprite& s) { return s.get_frame() >= kCrouchHeldFrame; });
    // Healing waits until the crouch animation has reached its held frame and stops once the punch
    // has moved the clock to 510.
    if (crouched && working(frames).number(kBehave2) < 510) {
        hold_sprites_at(frames, kCrouchHeldFrame);
        each_selected(whites, [](Sprite& npc) {
            add_value(npc, kNpcHealth, frame_delta * kHealRate);
            // Caps the healing, which would otherwise carry her health past its maximum during the
            // long wait for the punch.
            if (value(npc, kNpcHealth) > value(npc, kNpcMaxHealth)) {
                set_value(npc, kNpcHealth, value(npc, kNpcMaxHealth));
            }
        });
    }
    if (in(working(frames).number(kBehave2), 35, 55)) {
        w.set(kBehave2, 55);
        call_spawn_randoms_all_npc(frames, kFrontLayerName, sprite.exact_x, sprite.exact_y, "#Value2,16,#Value3,900");
    }
    if (in(working(frames).number(kBehave2), kPunchLands, 510)) land_punch(frames);
    // Read after land_punch, so the deciding punch counts in its own tick. It compares with >=
    // because the bonus has taken the count beyond the target.
    const bool won = w.number(kWhiteSeeds) >= w.number(kWhiteSeedsToWin);
    if (won && in(working(frames).number(kBehave2), 510, kSprayUntil) &&
        every(frames, LevelTimer::kWhiteSeedSpray, 0.11)) {
        seed(frames, ",Width*,0.5,Height*,0.5");
        // The limits are applied only on ticks that spray a seed, so between sprays she can drift
        // a little past them before being put back.
        const double left = reference_object(frames).exact_x + kSprayMargin;
        const double right = reference_object(frames).exact_x + kViewSpan - kSprayMargin;
        each_selected(whites, [&](Sprite& npc) {
            if (value(npc, kNpcX) < left) set_value(npc, kNpcX, left);
            if (value(npc, kNpcX) > right) set_value(npc, kNpcX, right);
        });
    }
    if (in(working(frames).number(kBehave2), 550, 560)) {
        w.set(kBehave2, 560);
        const double seeds = w.number(kWhiteSeeds);
        // The first and second punch show frames 26 and 27. The deciding one shows none, since the
        // bonus has already made the count 8.
        if (seeds == 1 || seeds == 2) {
            call_spawn_effects_all_npc(frames, kCollisionsLayerName, sprite.exact_x, sprite.exact_y - 96,
                                       seeds == 1 ? "#Type,3,AnimFrame,26" : "#Type,3,AnimFrame,27");
            call_play_sound_all_npc(frames, 4, 1.5, sprite.exact_x, -4);
        }
    }
    // With punches still to come she goes back to idling, with a full 50 units before the next
    // attack. After the deciding punch she stays crouched until the drain empties her health and
    // the encounter ends.
    if (working(frames).number(kBehave2) >= kSprayUntil && w.number(kWhiteSeedsToWin) > w.number(kWhiteSeeds)) {
        w.set(kBehave, kWhiteIdle);
        w.set(kBehave2, 0);
        progress(frames).set(kMinaMode, 1);
    }
    // Repeats on the crouching ticks while the count is 1, from the first punch until the second
    // lands.
    if (w.number(kWhiteSeeds) == 1) {
        each_instance_where(frames, kHudItemList, is_bar_fill,
                            [](Sprite& item) { set_value(item, kHudItemColour, 0); });
    }
}

void run_mina_punches(Frames& frames) {
    using namespace white_attacks_cpp;
    Store w = working(frames);
    // The caller has selected Mina's NPCs, so the agents here are hers, while target_of looks up
    // the White's sprites.
    ObjectList& agents = frames.list(kNpcList);
    const auto target_of = [&](int k) -> const FrameObject& { return *nth_instance_round(frames.list(kWhiteList), k); };
    const auto sprite_of = [&](int k) -> Sprite& {
        return static_cast<Sprite&>(*nth_instance_round(frames.list(kMinaList), k));
    };
    // The run ends early when Mina gets near, as the clock is then set to 400. If she does not,
    // the clock gets there by itself and the punch follows all the same.
    if (in(working(frames).number(kBehave2), kRunFrom, kStandsUntil)) {
        // run_white_crouch sets this back to 1 when the crouch ends with punches still to come.
        progress(frames).set(kMinaMode, 0);
        int k = 0;
        each_selected(agents, [&](Sprite& agent) {
            set_value(agent, kNpcDirection, sign_of(target_of(k).exact_x - sprite_of(k).exact_x));
            ++k;
        });
        each_selected(agents, [](Sprite& agent) {
            set_value(agent, kNpcMoving, 1);
            set_value(agent, kNpcSpeed, value(agent, kNpcDirection) * value(agent, kNpcMaxSpeed));
        });
        each_instance(frames, kMinaList, [](Sprite& mina) { show_animation(mina, "Shotgun Run"); });
        const double border = screen_border(frames, ScreenBorder::kLeft).get_box_edge(2);
        // Starts again from 0 so that the agents get the same targets as in the pass that set
        // their directions.
        k = 0;
        bool any = false;
        each_selected(agents, [&](Sprite& agent) {
            const double target = target_of(k++).exact_x;
            const double x = value(agent, kNpcX);
            if (std::abs(x - target) > kPunchReach) return;
            any = true;
            // Faces her target and stands 64 pixels short of it: with the target at 600 and Mina
            // at 650 the direction is -1 and she is placed at 664.
            double direction = x >= target ? -1 : 1;
            // Near a border the side is chosen by the border instead, so that she ends up on the
            // inner side. With the border at 0, Mina at 100 and the target at 110, direction 1
            // would put her at 46; -1 puts her at 174.
            if (x < border + kBorderMargin) direction = -1;
            if (x >= border + kBorderSpan) direction = 1;
            set_value(agent, kNpcDirection, direction);
            set_value(agent, kNpcX, target - direction * kPunchReach);
            set_value(agent, kNpcMoving, 0);
            set_value(agent, kNpcSpeed, 0);
        });
        if (any) {
            w.set(kBehave2, kStandsUntil);
            each_instance(frames, kMinaList, [](Sprite& mina) { restart_animation(mina, "Default"); });
        }
    }
    if (in(working(frames).number(kBehave2), 420, 430)) {
        w.set(kBehave2, 430);
        each_instance(frames, kMinaList, [](Sprite& mina) { restart_animation(mina, "Punch"); });
    }
    // Looks at the frame number and not at the animation's name. It is the window from 430, after
    // "Punch" was started, that makes frame 5 mean the blow.
    const bool landed = first_instance_where(frames, kMinaList,
                                             [](const Sprite& m) { return m.get_frame() == kPunchFrame; }) != nullptr;
    if (in(working(frames).number(kBehave2), 430, kPunchLands) && landed) {
        // run_white_crouch has already run in this tick, so she takes the punch on the next one,
        // when the clock is just past 500. Should frame 5 not come up in time, the clock reaches
        // 500 by itself and the punch still counts, without these sounds and the shake.
        w.set(kBehave2, kPunchLands);
        const double x = first_sprite_of_hers(frames).exact_x;
        call_play_sound_all_npc_n_mina(frames, 63, 0.75, x, 0);
        call_play_sound_all_npc_n_mina(frames, 28, 0.75, x, 0);
        shake_camera(frames, 10);
    }
}
