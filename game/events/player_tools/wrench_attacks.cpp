// The wrench's moves group and its attack: a swing on the ground (with a
// second swing when attack is pressed again) or in the air and in water,
// each making short-lived hit boxes on fixed frames of the player sprite.
#include <array>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/events/level/call_thunks.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/wrench.h"
#include "runtime/effect_params.h"

namespace wrench_attacks_cpp {

const std::string kGroundSwing = "Wrench Attack";
const std::string kAirSwing = "Wrench Attack Air";

// "move3" during an attack.
constexpr double kSwingReleased = 0;
constexpr double kSecondSwingAsked = 1;
// A swing starts at 2 and drops to 0 when the button is let go; a later press can make it 1. While
// it stays 2, frame 8 does not end a swing out of water, and wrench_spin.cpp can take it over from
// frame 5 on.
constexpr double kSwingHeld = 2;

constexpr float kSwingSpeed = 24;
constexpr float kQuadSwingSpeed = 28;
constexpr float kQuadSwimSwingSpeed = 15.75f;

// A second swing may be asked for from this tick of the first.
constexpr double kSecondSwingWait = 7;
// The swing's last frame, its sound's frame and the electric spark's.
constexpr int kSwingEndFrame = 8;
constexpr int kSwingSoundFrame = 2;
constexpr int kElectricFrame = 6;

constexpr double kSwingSound = 12;
constexpr double kChargeFlashSound = 18;
constexpr double kChargeFlashRatio = 3.7;
constexpr double kChargeFlashVolume = -7;

// The stack item that strengthens the swings, and what each one adds.
constexpr double kStrengthItem = 3;
constexpr double kBaseDamage = 30;
constexpr double kDamagePerItem = 15;

// What each swing end adds to a full electric charge.
constexpr double kChargePerSwing = 100;
// The attack counter below which the electric spark may come.
constexpr double kElectricAttackWindow = 15;
constexpr double kElectricEffectVariable = 3;
constexpr double kElectricEffectVariable3 = 35;
constexpr double kElectricOffsetX = 84;
constexpr double kElectricOffsetY = 52;

constexpr double kChargeFlashLift = 48;
const std::string kChargeFlash =
    "Behind,Robin,#Opacity,75,#Subopacity,300,AnimFrame,52,Width*,0.75,Height*,0.75,#Resize,-1800,Filter,16703649";

// ---------------------------------------------------------------------------
// Colours.

// The effect parameter that is 1 at wrench level 1, 0 above it.
constexpr int kLevelOneParameter = 90;

struct WrenchColour {
    int key;
    int red, green, blue;
};

constexpr std::array<WrenchColour, 4> kLevelOneColours{{
    {125, 255, 255, 185},
    {85, 255, 201, 17},
    {175, 226, 149, 0},
    {135, 144, 54, 0},
}};
// The keys differ from level one's, so these colours are set beside those and not over them. Level
// three shares its keys with level two, so of those two tables the last one written counts.
constexpr std::array<WrenchColour, 4> kLevelTwoColours{{
    {120, 248, 251, 230},
    {80, 216, 198, 180},
    {170, 148, 140, 127},
    {130, 103, 99, 99},
}};
constexpr std::array<WrenchColour, 4> kLevelThreeColours{{
    {120, 225, 255, 234},
    {80, 18, 227, 157},
    {170, 18, 179, 167},
    {130, 18, 79, 98},
}};

void set_colours(FrameObject& object, const std::array<WrenchColour, 4>& colours) {
    for (const WrenchColour& c : colours) {
        object.set_effect_color_channel(c.key, 0, c.red);
        object.set_effect_color_channel(c.key, 1, c.green);
        object.set_effect_color_channel(c.key, 2, c.blue);
    }
}

// ---------------------------------------------------------------------------
// Hit boxes of the swings.

// On which frames of which swing a box is made, where (relative to the
// player controller, x mirrored by "direction") and how big.
struct SwingBox {
    const std::string* animation;
    int frame;
    double dx, dy;
    float width, height;
    double invincibility;
    bool turned;        // image frame 5, turned to 180 - direction * 90
    bool marks_attack;  // inserts "wrenchattacked"
};

constexpr int kTurnedBoxFrame = 5;

// With the player at (500, 300) and direction -1, frame 4 of the ground swing puts its box at 500
// - 24 = 476 and 300 - 120 = 180. The negative dx of frame 3 puts that box behind the player.
const SwingBox kSwingBoxes[] = {
    {&kGroundSwing, 3, -108, -54, 100, 80, 10, true, true},
    {&kGroundSwing, 4, 24, -120, 160, 80, 20, false, true},
    {&kGroundSwing, 5, 45, -54, 100, 80, 10, true, true},
    {&kAirSwing, 2, 48, -54, 140, 42, 20, false, false},
    {&kAirSwing, 3, 48, -54, 140, 42, 20, false, false},
    {&kAirSwing, 4, 48, -54, 140, 42, 20, false, false},
};

// The boxes of the frame the swing shows. Stack items of the strength kind
// add to the damage unless a fight has turned that off.
void spawn_swing_hitboxes(Frames& frames) {
    // If the refresh is skipped, scratch 11 still holds the 0 that update_wrench_attack put there
    // and the damage is the plain 30; a count of 2 gives 30 + 2 * 15 = 60.
    if (!working(frames).has(kCheatWrench)) call_refresh_stack_slots(frames, kStrengthItem);
    const double damage = kBaseDamage + kDamagePerItem * global(frames, kGlobalScratch11);
    Sprite& robin = player_sprite(frames);
    const Sprite& player = player_controller(frames);
    const double direction = value(player, kMotherDirection);
    const double x = value(player, kMotherX);
    const double y = value(player, kMotherY);
    // Repeated on each tick of the swing, so a frame shown for several ticks makes a new box on
    // each. No two rows share an animation and a frame, so one tick makes at most one.
    for (const SwingBox& b : kSwingBoxes) {
        if (!robin.is_animation(*b.animation) || robin.get_frame() != b.frame) continue;
        Sprite& box = spawn_wrench_hitbox(frames, x + direction * b.dx, y + b.dy, b.width, b.height,
                                          {damage, b.invincibility, kWrenchSwing});
        if (b.turned) {
            box.force_frame(kTurnedBoxFrame);
            // Direction 1 gives 90 degrees, -1 gives 270.
            box.set_angle(static_cast<float>(180 - direction * 90));
        }
        // The mark stays until the next update_wrench_moves, which removes it before new boxes are
        // made.
        if (b.marks_attack) working(frames).insert(kWrenchAttacked, 0);
    }
}

// ---------------------------------------------------------------------------
// The attack.

double attack_counter(Frames& frames) { return value(input_helper(frames), kInputHelperAttackHeld); }

bool player_free(const Sprite& player) {
    return value(player, kMotherMove1) == kStateFree && value(player, kMotherStop) == 0;
}

bool swinging(const Sprite& robin) { return robin.is_animation(kGroundSwing) || robin.is_animation(kAirSwing); }

void play_swing_sound(Frames& frames) {
    call_play_sound(frames, kSwingSound, 1, value(player_controller(frames), kMotherX), 0);
}

// Reports the ended swing through scratch 19, which the charge step of update_wrench_attack reads.
// With move1 free again, attacking() turns false and the later tests that ask for it pass this
// swing by.
void end_swing(Frames& frames) {
    call_routine(frames, kReleasePlayer);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherMove1, kStateFree);
    set_value(player, kMotherMove2, 0);
    set_global(frames, kGlobalScratch19, 1);
}

void spawn_electric_spark(Frames& frames) {
    const Sprite& player = player_controller(frames);
    Sprite& spark = spawn_at(frames, create_Effects,
                             value(player, kMotherX) + value(player, kMotherDirection) * kElectricOffsetX,
                             value(player, kMotherY) - kElectricOffsetY, kLayerFront);
    set_value(spark, kEffectsType, kElectricBurstEffect);
    set_value(spark, kEffectsVariable, kElectricEffectVariable);
    set_value(spark, kEffectsVariable3, kElectricEffectVariable3);
    spark.set_width(0);
    spark.set_height(0);
}

// Expects the caller to have put the level-one parameter at 1, which is how a return to level 1
// gets it back. A level above 3 gets neither of the later tables.
void apply_wrench_colours(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    const double level = progress(frames).number(kWrenchPlus);
    if (level > 1) set_effect_parameter(robin, kLevelOneParameter, 0);
    set_colours(robin, kLevelOneColours);
    if (level == 2) set_colours(robin, kLevelTwoColours);
    if (level == 3) set_colours(robin, kLevelThreeColours);
}

// Gathers the ways to start an attack in the shared counter, 1 meaning start. The two vetoes come
// last so that they override a request made above them.
void test_attack_start(Frames& frames) {
    const Sprite& player = player_controller(frames);
    Store w = working(frames);
    if (pressed_this_tick(attack_counter(frames)) && player_free(player) && wrench_owned(frames)) {
        set_global(frames, kGlobalCounter, 1);
    }
    if (w.has(kKillSpecial)) {
        // This request is used up even if the player is busy, while kWrenchAgain below waits until
        // the player is free.
        w.remove(kKillSpecial);
        if (player_free(player) && wrench_owned(frames)) set_global(frames, kGlobalCounter, 1);
    }
    if (w.has(kWrenchAgain) && player_free(player)) {
        set_global(frames, kGlobalCounter, 1);
        w.remove(kWrenchAgain);
    }
    if (w.has(kLockWrenchAway)) set_global(frames, kGlobalCounter, 0);
    if (w.has(kDetonatored)) set_global(frames, kGlobalCounter, 0);
}

// The caller has already chosen the ground swing; air or water replaces it. The air swing sounds
// at once, while the ground swing's sound waits for its frame 2 in update_wrench_attack.
void start_attack_animation(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    const Sprite& player = player_controller(frames);
    if (value(player, kMotherAir) != 0) {
        robin.set_animation(kAirSwing);
        play_swing_sound(frames);
    }
    if (value(player, kMotherWater) == 1) {
        robin.set_animation(kAirSwing);
        play_swing_sound(frames);
    }
    robin.restart_animation();
    const bool quad = value(robin, kRobinQuadActive) > 0;
    robin.set_animation_speed(quad ? kQuadSwingSpeed : kSwingSpeed);
    if (value(player, kMotherWater) == 1) {
        set_value(robin, kRobinSwimBoost, 0);
        if (quad) robin.set_animation_speed(kQuadSwimSwingSpeed);
    }
}

// One tick of the attack: take a start request, make the hit boxes, then go through the end,
// release and second-swing tests in that order. Scratch 19 carries the news of a finished swing
// from these tests to the charge step at the bottom.
void update_wrench_attack(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    Sprite& helper = input_helper(frames);

    set_global(frames, kGlobalCounter, 0);
    test_attack_start(frames);
    if (global(frames, kGlobalCounter) == 1) {
        call_routine(frames, kFreezePlayer);
        set_value(player, kMotherMove1, kStateWrenchAttack);
        set_value(player, kMotherMove3, kSwingHeld);
        robin.set_animation(kGroundSwing);
        set_value(robin, kRobinLand, 0);
        set_value(helper, kInputHelperAttackHeld, kConsumedPress);
        start_attack_animation(frames);
    }

    const auto attacking = [&] { return value(player, kMotherMove1) == kStateWrenchAttack; };
    if (attacking()) {
        set_global(frames, kGlobalScratch11, 0);
        if (swinging(robin)) spawn_swing_hitboxes(frames);
    }

    Sprite& launcher = first_sprite(frames, kOverlay141List);
    // A button already let go counts 0 and so also passes the test for less than 15: a tap and a
    // short hold both give the spark.
    if (once(frames, LevelMarker::kElectricSwing,
             progress(frames).has(kElectrifying) && attacking() && robin.get_frame() == kElectricFrame &&
                 value(launcher, kOverlayCharge) >= kChargeFull &&
                 value(helper, kInputHelperAttackHeld) < kElectricAttackWindow)) {
        spawn_electric_spark(frames);
    }

    // Cleared first because start_tumble keeps its direction in the same scratch value; a leftover
    // 1 would read as a finished swing.
    set_global(frames, kGlobalScratch19, 0);
    // This comes before the release test, so a button let go on frame 8 ends the swing on the next
    // tick at the earliest. If a second swing was asked for, move3 is 1 and the swing is left to
    // the restart below.
    for (const std::string* swing : {&kGroundSwing, &kAirSwing}) {
        if (robin.is_animation(*swing) && robin.get_frame() == kSwingEndFrame && attacking() &&
            value(player, kMotherMove3) == kSwingReleased) {
            end_swing(frames);
        }
    }
    // In water the button does not matter: a held swing has to end here, since the spin that could
    // take it over needs the player out of water.
    if (swinging(robin) && robin.get_frame() == kSwingEndFrame && value(player, kMotherWater) == 1) end_swing(frames);
    if (once(frames, LevelMarker::kWrenchSwingSound,
             robin.is_animation(kGroundSwing) && attacking() && robin.get_frame() == kSwingSoundFrame)) {
        play_swing_sound(frames);
    }
    if (value(helper, kInputHelperAttackHeld) == 0 && attacking() && value(player, kMotherMove3) == kSwingHeld) {
        set_value(player, kMotherMove3, kSwingReleased);
    }
    // The air swing is barred because the restart below handles the ground swing alone; with move3
    // at 1 it would fail the released test above as well.
    if (pressed_this_tick(value(helper, kInputHelperAttackHeld)) && attacking() &&
        value(player, kMotherMove2) >= kSecondSwingWait && !robin.is_animation(kAirSwing)) {
        set_value(player, kMotherMove3, kSecondSwingAsked);
    }
    if (robin.is_animation(kGroundSwing) && robin.get_frame() == kSwingEndFrame && attacking() &&
        value(player, kMotherMove3) == kSecondSwingAsked) {
        // Move3 goes to 0 and not 2, so holding the button through the second swing does not turn
        // it into a spin. With move2 back at 0 the wait of 7 applies anew, after which a further
        // press can ask for another swing.
        set_value(player, kMotherMove3, kSwingReleased);
        set_value(player, kMotherMove2, 0);
        restart_animation(robin, kGroundSwing);
        set_global(frames, kGlobalScratch19, 1);
    }
    if (global(frames, kGlobalScratch19) == 1 && value(launcher, kOverlayCharge) >= kChargeFull) {
        add_value(launcher, kOverlayCharge, kChargePerSwing);
        call_spawn_effects(frames, kSpritesLayerName, value(player, kMotherX), value(player, kMotherY) - kChargeFlashLift,
                           kChargeFlash);
        call_play_sound(frames, kChargeFlashSound, kChargeFlashRatio, value(player, kMotherX), kChargeFlashVolume);
        set_global(frames, kGlobalScratch19, 0);
    }
}

}  // namespace wrench_attacks_cpp

void update_wrench_moves(Frames& frames) {
    using namespace wrench_attacks_cpp;
    Store w = working(frames);
    Store p = progress(frames);
    // The working store remembers the level last coloured, so the colours are set when the level
    // changes and not on each tick.
    if (w.number(kWrenchPlus2) != p.number(kWrenchPlus)) {
        w.set(kWrenchPlus2, p.number(kWrenchPlus));
        set_effect_parameter(player_sprite(frames), kLevelOneParameter, 1);
        apply_wrench_colours(frames);
    }
    if (w.has(kWrenchAttacked)) w.remove(kWrenchAttacked);
    if (w.has(kLockWrenchAway)) {
        w.subtract(kLockWrenchAway, sixtieths());
        // Counted down before the attack, so a lock that runs out now no longer blocks a press on
        // this same tick.
        if (w.number(kLockWrenchAway) <= 0) w.remove(kLockWrenchAway);
    }
    const Sprite& player = player_controller(frames);
    // The attack runs before the spin, which reads move1 and move3 as the attack leaves them: a
    // button let go on this tick has already turned held into released, and no spin starts.
    if (value(player, kMotherMove1) != kStateWrenchSpin && value(player, kMotherMoveState) != 1) {
        update_wrench_attack(frames);
    }
    update_swing_and_hang(frames);
    update_bolt_wrenching(frames);
    update_wrench_spin(frames);
    update_rail_travel(frames);
}
