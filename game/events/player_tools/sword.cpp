// The sword character's tool: a swing that hits once in its middle, and a
// parrying block that keeps a weaker hit area in front of her over its
// first frames. Both hold the player for the length of their animation.
#include <string>

#include "game/events/level/call_thunks.h"
#include "game/events/player_tools/characters.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/wrench.h"

namespace sword_cpp {

const std::string kSwordAttack = "Sword Attack";
const std::string kSwordBlock = "Sword Block";

constexpr int kAttackLastFrame = 14;
constexpr int kBlockLastFrame = 6;
constexpr int kSwingSoundFrame = 6;
constexpr int kSwingHitFirst = 6;
constexpr int kSwingHitLast = 7;
constexpr int kSecondSoundFrame = 10;
constexpr int kBlockHitLast = 3;

// Where the hit areas lie from her feet (x mirrored by the facing), their
// sizes, and what they hit with.
constexpr double kSwingReach = 80;
constexpr double kSwingLift = 52;
constexpr float kSwingWidth = 90;
constexpr float kSwingHeight = 44;
constexpr WrenchStrike kSwingStrike{70, 20, kWrenchSwing, 1};
constexpr double kBlockReach = 50;
constexpr double kBlockLift = 68;
constexpr float kBlockWidth = 100;
constexpr float kBlockHeight = 64;
constexpr WrenchStrike kBlockStrike{35, 20, kWrenchSwing};

constexpr CharacterSound kBlockSound{80, 0.85, 0};
constexpr CharacterSound kSwingSound{12, 1.15, 0};
constexpr CharacterSound kSecondSound{31, 1.3, -2};

void play_at(Frames& frames, const CharacterSound& s, double x) {
    call_play_sound_all_n_elro3(frames, s.sample, s.ratio, x, s.volume);
}

// Starts the move on every instance and holds the player. Either move takes
// the attack button's press, so a block cannot start on the tick a swing
// does.
void start_move(Frames& frames, double state, const std::string& animation) {
    call_routine(frames, kFreezePlayer);
    each_instance(frames, kElro3List, [&](Sprite& elro) { restart_animation(elro, animation); });
    set_value(player_controller(frames), kMotherMove1, state);
}

// The move ends as soon as an instance shows its last frame.
void end_move_at(Frames& frames, double state, int last_frame) {
    Sprite& player = player_controller(frames);
    const bool ended = first_instance_where(frames, kElro3List, [&](const Sprite& elro) {
                           return elro.get_frame() == last_frame;
                       }) != nullptr;
    if (value(player, kMotherMove1) == state && ended) {
        call_routine(frames, kReleasePlayer);
        set_value(player, kMotherMove1, 0);
        set_value(player, kMotherMove2, 0);
    }
}

void start_sword_attack(Frames& frames) {
    Sprite& helper = input_helper(frames);
    if (pressed_this_tick(value(helper, kInputHelperSpecialHeld)) && ready_for_attack(player_controller(frames))) {
        start_move(frames, kStateSwordAttack, kSwordAttack);
        set_value(helper, kInputHelperAttackHeld, kConsumedPress);
    }
    end_move_at(frames, kStateSwordAttack, kAttackLastFrame);
}

void start_sword_block(Frames& frames) {
    Sprite& helper = input_helper(frames);
    if (pressed_this_tick(value(helper, kInputHelperAttackHeld)) && ready_for_attack(player_controller(frames))) {
        start_move(frames, kStateSwordBlock, kSwordBlock);
        play_at(frames, kBlockSound, first_sprite(frames, kElro3List).exact_x);
        set_value(helper, kInputHelperAttackHeld, kConsumedPress);
    }
    end_move_at(frames, kStateSwordBlock, kBlockLastFrame);
}

const Sprite* first_selected(Frames& frames) {
    return static_cast<const Sprite*>(frames.list(kElro3List).first_selected());
}

}  // namespace sword_cpp

void update_sword_tool(Frames& frames) {
    using namespace sword_cpp;
    if (flag(frames, LevelFlag::kSwordAttack)) start_sword_attack(frames);
    if (flag(frames, LevelFlag::kSwordBlock)) start_sword_block(frames);
}

void update_sword_attack(Frames& frames) {
    using namespace sword_cpp;
    const Sprite* elro = first_selected(frames);
    const int frame = elro == nullptr ? 0 : elro->get_frame();
    if (once(frames, LevelMarker::kSwordSwingSound, frame == kSwingSoundFrame)) {
        play_at(frames, kSwingSound, elro->exact_x);
    }
    if (once(frames, LevelMarker::kSwordHit, frame >= kSwingHitFirst && frame <= kSwingHitLast)) {
        const double direction = value(player_controller(frames), kMotherDirection);
        spawn_wrench_hitbox(frames, elro->exact_x + kSwingReach * direction, elro->exact_y - kSwingLift, kSwingWidth,
                            kSwingHeight, kSwingStrike);
    }
    if (once(frames, LevelMarker::kSwordSecondSound, frame == kSecondSoundFrame)) {
        play_at(frames, kSecondSound, elro->exact_x);
    }
}

// A new hit area on every tick of the first frames: each lives one tick.
void update_sword_block(Frames& frames) {
    using namespace sword_cpp;
    const Sprite* elro = first_selected(frames);
    if (elro == nullptr || elro->get_frame() < 1 || elro->get_frame() > kBlockHitLast) return;
    const double direction = value(player_controller(frames), kMotherDirection);
    spawn_wrench_hitbox(frames, elro->exact_x + kBlockReach * direction, elro->exact_y - kBlockLift, kBlockWidth,
                        kBlockHeight, kBlockStrike);
}
