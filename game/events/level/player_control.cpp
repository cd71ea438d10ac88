// Taking control from the player, giving it back, and putting the player
// back into a neutral state before a scripted walk or scene.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/events/level/level.h"
#include "game/events/level/shared_routines.h"
#include "runtime/text.h"

namespace player_control_cpp {

// One slot number and the value to put in it. States are kept as tables of these, so a change of
// state is an edit to a table, not to the routines.
struct ValueWrite {
    int index;
    double value;
};

// Writes in table order, so if an index were listed twice the later entry would win. Slots that a
// table does not list keep whatever they held.
void apply(FrameObject& object, std::span<const ValueWrite> writes) {
    for (const ValueWrite& w : writes) {
        set_value(object, w.index, w.value);
    }
}

// The freeze and release tables must name the same three controller slots; a lock added to one
// alone would stay set after a release, or be cleared without ever being set.
constexpr ValueWrite kFreezeController[] = {{kMotherStop, 1}, {kMotherDirLock, 1}, {kMotherAniLock, 1}};
constexpr ValueWrite kFreezeSprite[] = {{kRobinShooting, 0}};
constexpr ValueWrite kReleaseController[] = {{kMotherStop, 0}, {kMotherDirLock, 0}, {kMotherAniLock, 0}};

// The multipliers rest at 1 while the other slots rest at 0. kMotherMoveState is left out because
// its reset depends on its current value, and kMotherSpeed2 is not touched at all, so that speed
// outlives a reset.
constexpr ValueWrite kNeutralController[] = {
    {kMotherSpeed, 0},     {kMotherStop, 0},       {kMotherDirLock, 0},    {kMotherAniLock, 0},
    {kMotherMove1, 0},     {kMotherMove2, 0},      {kMotherMove3, 0},      {kMotherMove4, 0},
    {kMotherMove5, 0},     {kMotherMove6, 0},      {kMotherMove7, 0},      {kMotherMove8, 0},
    {kMotherLiftBox, 0},   {kMotherMultiX, 1},     {kMotherMultiY, 1},     {kMotherMultiSwim, 1},
    {kMotherFreePos, 0},   {kMotherSwim, 0},       {kMotherSwimAngle, 0},  {kMotherSwimAngle2, 0},
    {kMotherSwimAngle3, 0},
};
// The tint slots rest at 100 and auto-aim rests on; the other sprite slots go to 0.
constexpr ValueWrite kNeutralSprite[] = {
    {kRobinOffY, 0}, {kRobinShooting, 0}, {kRobinHanger, 0}, {kRobinAutoAim, 1},
    {kRobinRed, 100}, {kRobinGreen, 100}, {kRobinBlue, 100},
};

// The overlay sprite drawn over the player (Object141), with no stomp
// under way.
constexpr ValueWrite kNeutralCompanion[] = {{kOverlayCooldown, 0}, {kOverlayFireRequest, 0}, {kOverlayStomp, 0}};


// Carried enemies fall from the player's hands the way a throw leaves them.
void drop_carried_enemies(Frames& frames) {
    // The controller is only read here, and its values must still be those of the carry:
    // reset_player_state zeroes kMotherMove3 afterwards.
    const Sprite& controller = player_controller(frames);
    ObjectList& npcs = frames.list(kNpcList);
    SelectionScope saved(frames.selection_stack, npcs);
    keep_if(npcs, [](FrameObject& npc) { return value(npc, kNpcLiftable) == kLiftableCarried; });
    each_selected_counted(frames, npcs, [&controller](FrameObject& npc) {
        set_value(npc, kNpcLiftable, kLiftableThrown);
        // The controller's third move slot becomes the enemy's gravity. Once the neutral table has
        // been applied this would read 0.
        set_value(npc, kNpcGravity, value(controller, kMotherMove3));
        // Scales the enemy's own value, so it must happen once per drop: 60 becomes 10, and a
        // second pass would make it less than 2. Setting kNpcLiftable to thrown above takes the
        // enemy out of the carried filter, which prevents that.
        set_value(npc, kNpcDecelerate, value(npc, kNpcDecelerate) / 6);
        set_value(npc, kNpcDirection, value(controller, kMotherDirection));
        set_value(npc, kNpcSpeed2, -1);
        set_value(npc, kNpcCheckAgainst, 1);
    });
}

// Squashed enemies spring back to their own size.
void restore_stomped_enemies(Frames& frames) {
    ObjectList& npcs = frames.list(kNpcList);
    SelectionScope saved(frames.selection_stack, npcs);
    // Any value above kStompableYes counts as squashed, because stomp_npc stores global value 19
    // plus 1: 2 after a fall, 3 after a dive.
    keep_if(npcs, [](FrameObject& npc) { return value(npc, kNpcStompable) > kStompableYes; });
    each_selected_counted<Sprite>(frames, npcs, [](Sprite& npc) {
        set_value(npc, kNpcStompable, kStompableYes);
        // Undoes the clearing of this slot in stomp_npc; the two speeds cleared there are not
        // brought back.
        set_value(npc, kNpcEnabled, 1);
        // The size comes from the enemy's own stored width and height, so the result does not
        // depend on how far the sprite had been squashed.
        npc.set_width(static_cast<float>(value(npc, kNpcWidth)));
        npc.set_height(static_cast<float>(value(npc, kNpcHeight)));
    });
}

// The enemies are dealt with first, since dropping them reads controller slots that the neutral
// table then overwrites.
void reset_player_state(Frames& frames) {
    drop_carried_enemies(frames);
    restore_stomped_enemies(frames);
    AudioManager::pause_channel(kLoopChannel);
    Sprite& controller = player_controller(frames);
    apply(controller, kNeutralController);
    // Movement state 1 is kept.
    if (value(controller, kMotherMoveState) != 1.0) {
        set_value(controller, kMotherMoveState, 0);
    }
    // Text slots are written apart, as the tables carry numbers only.
    set_string(controller, kMotherStrMoveText, "");
    apply(player_sprite(frames), kNeutralSprite);
    apply(first_sprite(frames, kOverlay141List), kNeutralCompanion);
}

// Sets flags rather than counting, so freezing twice needs one release. Speeds and move slots stay
// as they are; a caller that needs those cleared uses reset_player_state.
void freeze_player(Frames& frames) {
    apply(player_controller(frames), kFreezeController);
    apply(player_sprite(frames), kFreezeSprite);
}

// Clears the three locks only. A shot that the freeze cut off is not resumed.
void release_player(Frames& frames) { apply(player_controller(frames), kReleaseController); }

// A throw's speeds by the vertical input: level, up (steep and slow) or
// down (low and slow); a level throw adds the player's own speed.
constexpr double kLevelThrowSpeed = 400;
// Negative speeds go up the screen, so -800 climbs far more steeply than the -200 of a downward
// throw.
constexpr double kUpThrowSpeed = 300;
constexpr double kUpThrowRise = -800;
constexpr double kDownThrowSpeed = 200;
constexpr double kDownThrowRise = -200;

// The parts of each thrown enemy go behind the player sprite, paired with
// the enemies in selection order as the event pairs two selections.
void throw_npc(Frames& frames) {
    // The selected enemies are gathered into a vector so that the parts below can reach them by
    // rank.
    std::vector<FrameObject*> thrown;
    each_selected<FrameObject>(frames.list(kNpcList), [&](FrameObject& npc) { thrown.push_back(&npc); });
    // Besides saving work, this keeps the remainder below from dividing by zero.
    if (thrown.empty()) return;
    Sprite& robin = player_sprite(frames);
    std::size_t place = 0;
    each_instance(frames, kObject162List, [&](Sprite& part) {
        // The ranks wrap around: with two enemies and five parts, parts 0, 2 and 4 are compared
        // with enemy 0, and parts 1 and 3 with enemy 1. A part moves only when its id matches the
        // enemy it is paired with.
        const FrameObject& npc = *thrown[place++ % thrown.size()];
        if (value(part, kObject162Id) == value(npc, kNpcId)) part.move_behind(robin);
    });
    const Sprite& controller = player_controller(frames);
    const double direction = value(controller, kMotherDirection);
    const double vertical = value(input_helper(frames), kInputHelperVerticalRamp);
    for (FrameObject* npc : thrown) {
        if (vertical == 0) {
            // With direction 1 and a player speed of 150 the enemy leaves at 550. kNpcSpeed2 is
            // not written for a level throw, so it keeps its earlier value.
            set_value(*npc, kNpcSpeed, direction * kLevelThrowSpeed + value(controller, kMotherSpeed));
        } else if (vertical < 0) {
            set_value(*npc, kNpcSpeed, direction * kUpThrowSpeed);
            set_value(*npc, kNpcSpeed2, kUpThrowRise);
        } else {
            set_value(*npc, kNpcSpeed, direction * kDownThrowSpeed);
            set_value(*npc, kNpcSpeed2, kDownThrowRise);
        }
    }
}

// ---------------------------------------------------------------------------
// Stomps and the flip off an enemy.

constexpr double kFlipRise = -450;
// Used while jump is held, for a higher flip than the plain -450.
constexpr double kFlipRiseJumping = -650;
// The controller lands this far below the enemy's box top.
constexpr double kFlipAboveEnemy = 16;
constexpr double kFlipSound = 20;

// The flip hands the player back from a dive.
void flip_player(Frames& frames) {
    // Every flip sets the air state, the upward speed and the animation; only a flip out of a
    // ground pound also clears the move slots and the locks.
    Sprite& controller = player_controller(frames);
    set_value(controller, kMotherAir, 1);
    set_value(controller, kMotherSpeed2,
              value(input_helper(frames), kInputHelperJumpHeld) > 0 ? kFlipRiseJumping : kFlipRise);
    // With no enemy selected the flip still happens, from where the player is. Otherwise y grows
    // downward, so a box top at 300 puts the controller at 316.
    if (const FrameObject* npc = frames.list(kNpcList).first_selected()) {
        set_value(controller, kMotherY, npc->get_box_edge(1) + kFlipAboveEnemy);
    }
    set_value(controller, kMotherLockJump, 1);
    Sprite& robin = player_sprite(frames);
    robin.set_animation("Flip");
    // Begins the animation again even if a flip was already playing.
    robin.restart_animation();
    call_routine<kNpcList>(frames, kPlaySound, kFlipSound, 1, 0, 0);
    // The move slots are cleared only for this state, so a flip during another move leaves that
    // move's slots alone. kMotherMultiY returns to 1 here as it does in the neutral table.
    if (value(controller, kMotherMove1) == kStateGroundPound) {
        call_routine<kNpcList>(frames, kReleasePlayer);
        for (int k : {kMotherMove1, kMotherMove2, kMotherMove3, kMotherMove4}) set_value(controller, k, 0);
        set_value(controller, kMotherMultiY, 1);
    }
}

// An enemy pounded whose data token 7 is below 0 stops the game a moment
// with a red flash.
constexpr int kPoundFlashToken = 7;
// Written to the global hit pause, and only by a pound that passes the token test.
constexpr double kPoundFlashPause = 15;
constexpr double kPoundFlashSound = 63;
constexpr int kPoundFlashFrame = 12;
constexpr std::uint8_t kRedR = 254, kRedG = 66, kRedB = 14;

void stomp_npc(Frames& frames) {
    // Global value 19 is at least 1 when the gates are open, so the mark is 2 or more: a fall
    // gives 2 and a dive gives 3. restore_stomped_enemies looks for these raised values.
    const double stomped = global(frames, kGlobalScratch19) + 1;
    Sprite& controller = player_controller(frames);
    // The mark has to be stored before the second loop over the enemies, which reads it back to
    // tell a pound from a fall.
    each_selected(frames.list(kNpcList), [&](Sprite& npc) { set_value(npc, kNpcStompable, stomped); });
    // Goes back to 0 with the companion table in reset_player_state.
    set_value(first_sprite(frames, kOverlay141List), kOverlayStomp, 1);
    // The bounce replaces whatever move was under way. kMotherMultiY is set to 0 with the rest,
    // unlike in the neutral table, where it is 1.
    set_value(controller, kMotherMove1, kStateStompBounce);
    for (int k : {kMotherMove2, kMotherMove3, kMotherMove4, kMotherMove5, kMotherMultiY, kMotherMoveState,
                  kMotherSpeed, kMotherSpeed2}) {
        set_value(controller, k, 0);
    }
    Sprite& robin = player_sprite(frames);
    robin.set_animation("Stomp");
    robin.restart_animation();
    each_selected(frames.list(kNpcList), [&](Sprite& npc) {
        // Done ahead of the early returns, so every stomped enemy is stopped, whether or not it
        // gets the flash.
        for (int k : {kNpcSpeed2, kNpcSpeed, kNpcEnabled}) set_value(npc, k, 0);
        // Returns from the lambda only; the remaining enemies are still visited.
        if (value(npc, kNpcStompable) != kStompedByPound) return;
        // A token of -1 goes on to the flash, while 0 or more ends here.
        if (string_to_int(get_token(string(npc, kNpcStrData), kPoundFlashToken, token_delimiter)) >= 0) return;
        call_routine(frames, kPlaySound, kPoundFlashSound, 0.7, 0, -2);
        set_global(frames, kGlobalHitPause, kPoundFlashPause);
        // The flash sits at the middle of the hit box: edges at 100 and 140 give 120.
        const double mx = (npc.get_box_edge(0) + npc.get_box_edge(2)) / 2.0;
        const double my = (npc.get_box_edge(1) + npc.get_box_edge(3)) / 2.0;
        Sprite& flash = spawn_at(frames, create_Effects, mx, my, kLayerSprites);
        flash.force_frame(kPoundFlashFrame);
        flash.blend_color.r = kRedR;
        flash.blend_color.g = kRedG;
        flash.blend_color.b = kRedB;
    });
}

// Stomps and flips belong to the wrench character on dry land, during a
// stomp test (global value 19 set by the ground-pound group).
bool stomp_gates_open(Frames& frames) {
    // Shared by the stomp and the flip, so both open and close together. The test on global value
    // 19 also guarantees the lowest mark that stomp_npc can store.
    const Sprite& controller = player_controller(frames);
    return flag(frames, LevelFlag::kLevelGroups) && flag(frames, LevelFlag::kGameplay) &&
           value(controller, kMotherCharacter) == 0 && flag(frames, LevelFlag::kGroundPound) &&
           value(controller, kMotherWater) == 0 && global(frames, kGlobalScratch19) >= 1;
}

// ---------------------------------------------------------------------------
// The wrench's grip powering rail bars.

constexpr int kRailGlowFrame = 121;
constexpr double kRailGlowSpeed = 800;
const std::string kGripFlash = "AnimFrame,7,#Opacity,200,#SubOpacity,1200,#Resize,800,Width*,0.2,Height*,0.2";
// The same flash with the resize rate and both scale factors doubled; the opacity figures are
// unchanged.
const std::string kChargedGripFlash = "AnimFrame,7,#Opacity,200,#SubOpacity,1200,#Resize,1600,Width*,0.4,Height*,0.4";
constexpr double kChargedGripShake = 8;
constexpr double kChargedGripShakeVelocity = 10;

// Acts on the rail bars already selected by the caller. The sounds are placed at the controller's
// x, while the glow and the flash appear at the grip point stored on the player sprite.
void player_tool_effect(Frames& frames) {
    each_selected(frames.list(kObject162List), [](Sprite& bar) { set_value(bar, kObject162BarActive, 1); });
    Sprite& controller = player_controller(frames);
    const double x = controller.exact_x;
    call_routine(frames, kPlaySound, 5, 1.5, x, -6);
    call_routine(frames, kPlaySound, 11, 1.75, x, -2);
    Sprite& robin = player_sprite(frames);
    const double grip_x = value(robin, kRobinSwingX);
    const double grip_y = value(robin, kRobinSwingY);
    Sprite& glow = spawn_at(frames, create_Effects, grip_x, grip_y, kLayerSprites);
    glow.force_frame(kRailGlowFrame);
    glow.move_behind(robin);
    set_value(glow, kEffectsMoveSpeed, kRailGlowSpeed);
    glow.move_to_back();
    set_value(controller, kMotherMove7, 0);
    // Read once, so that the choice of flash and the extra sound and shake below cannot disagree.
    const bool charged = electric_charge_full(frames);
    call_routine(frames, kSpawnEffects, layer_index(frames, kFrontLayerName), grip_x, grip_y,
                 charged ? kChargedGripFlash : kGripFlash);
    if (charged) {
        call_routine(frames, kPlaySound, 38, 0.85, x, -5);
        set_value(camera(frames), kScrollShake, kChargedGripShake);
        set_value(camera(frames), kScrollShakeVel, kChargedGripShakeVelocity);
    }
}

}  // namespace player_control_cpp

// While the shared routines' group is off the call does nothing, and the caller is not told. The
// freeze, release and throw entries behave alike.
void run_reset_player_state(Frames& frames) {
    if (flag(frames, LevelFlag::kSharedRoutines)) {
        player_control_cpp::reset_player_state(frames);
    }
}

void run_freeze_player(Frames& frames) {
    if (flag(frames, LevelFlag::kSharedRoutines)) player_control_cpp::freeze_player(frames);
}

void run_release_player(Frames& frames) {
    if (flag(frames, LevelFlag::kSharedRoutines)) player_control_cpp::release_player(frames);
}

void run_throw_npc(Frames& frames) {
    if (flag(frames, LevelFlag::kSharedRoutines)) player_control_cpp::throw_npc(frames);
}

// Needs more than the shared routines' group: the character, water and ground-pound conditions are
// tested here, and stomp_npc itself does not repeat them.
void run_stomp_npc(Frames& frames) {
    if (player_control_cpp::stomp_gates_open(frames)) player_control_cpp::stomp_npc(frames);
}

void run_player_flip(Frames& frames) {
    if (player_control_cpp::stomp_gates_open(frames)) player_control_cpp::flip_player(frames);
}

// Tests the wrench-move flag instead of the ground-pound one, and neither water nor global value
// 19 matters here.
void run_player_tool_effect(Frames& frames) {
    if (flag(frames, LevelFlag::kLevelGroups) && flag(frames, LevelFlag::kGameplay) &&
        value(player_controller(frames), kMotherCharacter) == 0 && flag(frames, LevelFlag::kWrenchMoves)) {
        player_control_cpp::player_tool_effect(frames);
    }
}
