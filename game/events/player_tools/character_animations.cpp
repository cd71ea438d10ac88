// The movement animations of the shotgun and sword characters: the same
// rules for both, each with its own animations and step sounds, acting on
// the selection of the played instances that the animation root leaves.
// Their attacks set their own animations under "anilock".
#include <string>

#include "game/definitions/values/object140.h"
#include "game/events/level/call_thunks.h"
#include "game/events/player_tools/characters.h"
#include "game/events/player_tools/player_tools.h"

namespace character_animations_cpp {

// Picks the animation, facing and step sounds of a character from a CharacterSet, so that both
// characters run through the same code. The two entry points at the end pass their set to
// animate_character, which sizes and turns the character, then calls animate_moves and play_steps
// when their conditions hold. Two latches on the player sprite link one tick to the next:
// kRobinLand asks for a landing and kRobinStepp stops a step from sounding twice. The work is done
// on the current selection of the set's list, so that must be right before the call.
const std::string kShotgunJump = "Shotgun Jump";
const std::string kShotgunFall = "Shotgun Fall";
const std::string kShotgunLand = "Shotgun Land";
const std::string kShotgunRun = "Shotgun Run";
const std::string kShotgunIdle = "Shotgun Idle";
const std::string kStand = "Stand";
const std::string kCrouch = "Crouch";
const std::string kJump = "Jump";
const std::string kFall = "Fall";
const std::string kSwordIdle = "Sword Idle";
const std::string kSwordWalk = "Sword Walk";
const std::string kSwordStand = "Sword Stand";

using PlaySound = void (*)(Frames&, double, double, double, double);

// The animations are held as pointers so that a character can lack one: null in kept, standing or
// crouch switches the matching rule off. The other pointers are used without a test and must be
// set.
struct CharacterSet {
    int list;
    const std::string* rising;
    const std::string* falling;
    const std::string* landing;
    const std::string* running;
    const std::string* idle;
    const std::string* kept[2];    // besides the idle, left to finish while standing
    const std::string* standing;   // counts as standing still whatever the speed
    const std::string* crouch;     // held on its fourth frame
    double first_step_ratio;       // on frame 1
    double second_step_ratio;      // on frame 6
    bool silent_in_scenes;
    PlaySound play_sound;          // with the whole list of the type selected
};

const CharacterSet kShotgunCharacter{
    kMinaList,    &kShotgunJump, &kShotgunFall, &kShotgunLand, &kShotgunRun, &kShotgunIdle, {&kShotgunLand, &kStand},
    &kStand,      &kCrouch,      1.5,           1.3,           false,        &call_play_sound_all_n_mina,
};
// Landing and idle are the same animation here, so a landing starts the idle from its beginning.
const CharacterSet kSwordCharacter{
    kElro3List, &kJump, &kFall, &kSwordIdle, &kSwordWalk, &kSwordIdle, {&kSwordStand, nullptr},
    nullptr,    nullptr, 1.2,   1.1,         true,        &call_play_sound_all_n_elro3,
};

constexpr int kCrouchHeldFrame = 4;
constexpr double kCharacterStepSample = 75;
constexpr double kStepVolume = 2;
constexpr double kLandingRatio = 0.9;
constexpr double kLandingVolume = 0;

// Every selected instance for which keep holds switches to the animation
// from its first frame.
template <typename Keep>
void set_where(Frames& frames, const CharacterSet& c, Keep&& keep, const std::string& animation) {
    narrow_each(frames, c.list, keep, [&](Sprite& s) { restart_animation(s, animation); });
}

// One matching instance is enough; an empty selection gives false.
bool any_selected(Frames& frames, int list, const std::string& animation) {
    bool found = false;
    each_selected(frames.list(list), [&](const Sprite& s) { found = found || s.is_animation(animation); });
    return found;
}

// Keeps the idle from cutting in: a character that lands and stands still has "Shotgun Land"
// running, and animate_moves leaves it alone because it is in kept.
bool idle_or_kept(const CharacterSet& c, const Sprite& s) {
    if (s.is_animation(*c.idle)) return true;
    for (const std::string* kept : c.kept) {
        if (kept != nullptr && s.is_animation(*kept)) return true;
    }
    return false;
}

void animate_moves(Frames& frames, const CharacterSet& c) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    const double air = value(player, kMotherAir);
    const double speed = value(player, kMotherSpeed);
    const bool crouched = value(player, kMotherMoveState) == 1;
    // The animation is set just where another one is playing; without that test it would restart
    // on each tick of the jump and stay on its first frame.
    if (air == 1) set_where(frames, c, [&](const Sprite& s) { return !s.is_animation(*c.rising); }, *c.rising);
    if (air == 2) set_where(frames, c, [&](const Sprite& s) { return !s.is_animation(*c.falling); }, *c.falling);
    // Dropped before the landing test, so that entering a room does not count as a landing.
    if (room_entry(frames)) set_value(robin, kRobinLand, 0);
    if (air == 0 && global(frames, kGlobalRoomStarted) == 1 && value(robin, kRobinLand) == 1) {
        // With a direction held and enough speed, the run rule further down replaces this
        // animation on the same tick; the landing sound is heard either way.
        each_selected(frames.list(c.list), [&](Sprite& s) { restart_animation(s, *c.landing); });
        set_value(robin, kRobinLand, 0);
        c.play_sound(frames, kCharacterStepSample, kLandingRatio, value(player, kMotherX), kLandingVolume);
    }
    if (c.crouch != nullptr) {
        narrow_each(
            frames, c.list,
            [&](const Sprite& s) { return s.is_animation(*c.crouch) && s.get_frame() > kCrouchHeldFrame; },
            [](Sprite& s) { s.force_frame(kCrouchHeldFrame); });
    }
    // Global 7 at 1 keeps the run from starting. A speed of 20 is within the 30 allowed for
    // standing still and sets it; so does a position correction under way, or an instance still in
    // the set's standing animation.
    set_global(frames, kGlobalScratch7, 0);
    if (in_range(speed, -kStandingStillSpeed, kStandingStillSpeed) || value(player, kMotherCorrectX) > 0 ||
        (c.standing != nullptr && any_selected(frames, c.list, *c.standing))) {
        set_global(frames, kGlobalScratch7, 1);
    }
    const double input_x = value(input_helper(frames), kInputHelperHorizontalRamp);
    if (global(frames, kGlobalScratch7) == 0 && air == 0 && !crouched && input_x != 0 && speed != 0) {
        set_where(frames, c, [&](const Sprite& s) { return !s.is_animation(*c.running); }, *c.running);
    }
    // The idle needs a speed of exactly 0, while the run needs more than the standing speed. In
    // between neither rule applies: a runner slowing from 200 to 20 keeps the run animation until
    // the speed reaches 0.
    if (air == 0 && !crouched && speed == 0) {
        set_where(frames, c, [&](const Sprite& s) { return !idle_or_kept(c, s); }, *c.idle);
    }
}

// Two steps per cycle on frames 1 and 6, kept to one each by the wrench
// character's step latch, which all characters share.
void play_steps(Frames& frames, const CharacterSet& c) {
    Sprite& player = player_controller(frames);
    if (c.silent_in_scenes && value(player, kMotherCutscene) == 1) return;
    // An instance that is hidden, fully transparent or not running makes no step.
    narrow(
        frames, c.list,
        [&](const Sprite& s) { return shown(s) && s.is_animation(*c.running) && s.blend_color.a > 0; },
        [&] {
            Sprite& robin = player_sprite(frames);
            bool first = false;
            bool second = false;
            bool between = false;
            each_selected(frames.list(c.list), [&](const Sprite& s) {
                first = first || s.get_frame() == kFirstStepFrame;
                second = second || s.get_frame() == kSecondStepFrame;
                between = between || (s.get_frame() != kFirstStepFrame && s.get_frame() != kSecondStepFrame);
            });
            const auto step = [&](double ratio) {
                c.play_sound(frames, kCharacterStepSample, ratio, value(player, kMotherX), kStepVolume);
                set_value(robin, kRobinStepp, 1);
            };
            // If frame 1 lasts three ticks, the first plays the sound and sets the latch, and the
            // other two find it set. Frames 2 to 5 clear it in time for frame 6. The latch is read
            // again for the second step, so instances on both frames at once give one sound.
            if (first && value(robin, kRobinStepp) == 0) step(c.first_step_ratio);
            if (second && value(robin, kRobinStepp) == 0) step(c.second_step_ratio);
            if (between) set_value(robin, kRobinStepp, 0);
        });
}

void animate_character(Frames& frames, const CharacterSet& c) {
    Sprite& player = player_controller(frames);
    const auto direction = [&] { return value(player, kMotherDirection); };
    each_selected(frames.list(c.list), [&](Sprite& s) {
        // Drawn at twice the image's width, with a negative width as the mirror image: 40 pixels
        // give 80 facing right and -80 facing left. While the shotgun is aimed to the left the
        // width is left as it is.
        const auto width = 2.0f * static_cast<float>(s.get_image_width());
        if (direction() == 1) s.set_width(width);
        if (direction() == -1 && value(player, kMotherMove1) != kStateShotgunAim) s.set_width(-width);
    });
    // Without input the character keeps its facing. The two tests need opposite signs of the
    // input, so the second cannot undo the first.
    if (value(player, kMotherStop) == 0 && value(player, kMotherDirLock) == 0 && !working(frames).has(kLockPress)) {
        const double input_x = value(input_helper(frames), kInputHelperHorizontalRamp);
        if (direction() == -1 && input_x > 0) set_value(player, kMotherDirection, 1);
        if (direction() == 1 && input_x < 0) set_value(player, kMotherDirection, -1);
    }
    // In water, or while an attack holds "anilock", no movement animation is chosen; facing and
    // steps are still handled.
    if (value(player, kMotherWater) == 0 && value(player, kMotherAniLock) == 0) animate_moves(frames, c);
    Sprite& legs = first_sprite(frames, kOverlay140List);
    // The direction is read again here, so the legs already follow a turn made just above.
    legs.set_width(2.0f * static_cast<float>(legs.get_image_width()) * static_cast<float>(direction()));
    if (player_in_view(frames)) play_steps(frames, c);
}

}  // namespace character_animations_cpp

void animate_shotgun_character(Frames& frames) {
    using namespace character_animations_cpp;
    animate_character(frames, kShotgunCharacter);
}

void animate_sword_character(Frames& frames) {
    using namespace character_animations_cpp;
    animate_character(frames, kSwordCharacter);
}
