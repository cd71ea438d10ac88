// The swordbirds boss's move runner, with the bosses selected, and its
// ranged moves: a knife thrown (move 1), a burst of shots (move 2), a knife
// thrown low (move 3). Each move tells itself, winds up, releases and ends
// by resetting the move keys; the sprite's last frame settles it into an
// idle pose.
#include <iterator>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_lawrence.h"
#include "game/definitions/values/npc.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

namespace swordbirds_moves_cpp {

constexpr double kThrowMove = 1;
constexpr double kShootMove = 2;
constexpr double kLowThrowMove = 3;
constexpr double kPunchMove = 4;
// The value of kMeHit that makes the runner start the counter punch. The behaviour step picks no
// new move while kMeHit is anything but 0.
constexpr double kCounterPending = 1;

// The timeline on "me-move2": the wind-up held until 50, which jumps to
// 200; the release at 240 (set to 300; the shots run from 240 to 300); the
// end at 350.
constexpr double kWindUpFrom = 50;
constexpr double kWindUpTo = 200;
constexpr double kReleaseFrom = 240;
constexpr double kReleased = 300;
// At pace 1 a throw takes 140 ticks: 50 to the jump, 40 more to the release at 240, which skips to
// 300, then 50 to the end. The shots have no skip at 240, so that move takes 200.
constexpr double kMoveEnd = 350;

// From the fourth strike a thrown knife is the variant one time in three.
constexpr double kVariantStrikes = 4;
constexpr int kVariantChances = 3;
constexpr double kKnifeVariant = 1;

// The tell over the boss's head, and its ring below it.
constexpr double kTellAbove = 84;
// With the boss at y 576 and 84 high, its top is 492, so the tell appears at 408 and the ring at
// 428.
constexpr double kRingAbove = 64;
constexpr const char* kTellRing = "AnimFrame,33,#Opacity,150,#SubOpacity,300";

// A knife leaves the boss's hand this far left of its x, this far up.
constexpr double kKnifeDx = -24;
constexpr double kKnifeHighDy = -66;
constexpr double kKnifeLowDy = -12;
constexpr double kKnifeSpeed = 800;
constexpr double kKnifeLeft = 180;

// The shots: one every 7 ticks at any pace, from the gun's muzzle.
constexpr double kShotTicks = 7;
constexpr double kMuzzleReach = 110;
constexpr double kMuzzleHeight = 84;
constexpr double kShotSound = 85;
constexpr double kShotChannel = 49;
constexpr const char* kBullet = "#Type,32,#MoveDir,180,#MoveSpeed,1800,AnimFrame,74,Angle,180,Back";
constexpr int kSmokeBaseSpeed = 50;
constexpr int kSmokeSpeeds = 51;
constexpr int kSmokeDirs = 45;
constexpr int kSmokeHalfSpread = 22;
// The recoil plays frames 4 to 6, between the wind-up's held frame 3 and the release frame 7, so a
// burst never shows the frames that end the move.
constexpr int kRecoilFrame = 4;
constexpr int kRecoilEnd = 6;
constexpr double kRecoilSpeed = 23;
constexpr double kSettleSpeed = 12;

// A ranged move: its tell, its animation, the frame held in the wind-up,
// and the frame it lets go on.
struct RangedMove {
    const char* tell;
    const char* animation;
    int hold;
    int release;
};
constexpr RangedMove kThrow{"AnimFrame,12,#Opacity,150,#SubOpacity,800,Width*,0.7,Height*,0.7,#Resize,-2000", "Throw",
                            6, 7};
constexpr RangedMove kShoot{
    "AnimFrame,12,#Opacity,150,#SubOpacity,800,Width*,0.2,Height*,0.2,#Resize,2000,Filter,16763223", "Shoot", 3, 7};
constexpr RangedMove kLowThrow{"AnimFrame,12,#Opacity,150,#SubOpacity,800,Width*,0.5,Height*,0.5,Filter,255",
                               "Throw Low", 6, 7};

// The last frames: a move's end (1) or a punch's (2); then the idle pose.
struct MoveEnd {
    const char* animation;
    int frame;
    double end;
};
// The frames are matched exactly and must come after each move's release frame, or the move would
// settle into an idle pose before letting go.
constexpr MoveEnd kMoveEnds[] = {{"Throw", 13, 1}, {"Throw Low", 11, 1}, {"Punch", 10, 2}, {"Shoot", 9, 1}};
constexpr double kAfterPunch = 2;
constexpr int kPoses = 5;
constexpr int kPunchPoses = 2;
constexpr double kPoseStrikes = 1;
// Indexed by the roll of 0 to 4, so "Idle" comes up two times in five. The first kPunchPoses
// entries are the ones a punch can end in.
constexpr const char* kPoseByRoll[] = {"Idle", "Idle", "Default", "Pose 2", "Pose 1"};

void tell_swordbirds_move(Frames& frames, const RangedMove& move) {
    const Sprite& boss = first_swordbirds_boss(frames);
    const double top = boss.exact_y - boss.get_scaled_height();
    call_spawn_effects_all_npc(frames, kTextLayerName, boss.exact_x, top - kTellAbove, move.tell);
    call_spawn_effects_all_npc(frames, kTextLayerName, boss.exact_x, top - kRingAbove, kTellRing);
}

// The wind-up: the sprite held at its frame until 200, the timer jumping
// there from 50.
void wind_up(Frames& frames, const RangedMove& move) {
    const Store w = working(frames);
    // The pace comes from the boss's health: 1 when full, 1.5 at 400 of 800. At 1.5 the count to
    // 50 takes 34 ticks instead of 50.
    w.add(kMeMove2, w.number(kMeSpeed) * sixtieths());
    if (w.number(kMeMove2) < kWindUpTo) {
        each_instance(frames, kLawrenceList, [&](Sprite& s) {
            if (s.is_animation(move.animation) && s.get_frame() >= move.hold) s.force_frame(move.hold);
        });
    }
    // The jump follows the hold, so the sprite is still held on the tick that jumps.
    if (w.number(kMeMove2) >= kWindUpFrom && w.number(kMeMove2) < kWindUpTo) w.set(kMeMove2, kWindUpTo);
}

void start_move(Frames& frames, const RangedMove& move) {
    tell_swordbirds_move(frames, move);
    each_instance(frames, kLawrenceList, [&](Sprite& s) { restart_animation(s, move.animation); });
}

void end_when_done(Frames& frames) {
    if (working(frames).number(kMeMove2) >= kMoveEnd) call_concernb_me_moves_c_all_npc(frames);
}

// Shared by both throws; dy is negative upwards. With the boss at 2256, 576 the high knife starts
// at 2232, 510 and the low one at 2232, 564.
Sprite& spawn_knife(Frames& frames, double dy) {
    const Sprite& boss = first_swordbirds_boss(frames);
    Sprite& knife = spawn_at(frames, create_Effects, boss.exact_x + kKnifeDx, boss.exact_y + dy, kLayerSprites);
    knife.set_visible(false);
    set_value(knife, kEffectsType, kThrownKnifeEffect);
    set_value(knife, kEffectsMoveSpeed, kKnifeSpeed);
    set_value(knife, kEffectsMoveDir, kKnifeLeft);
    // A negative width mirrors the sprite, to match its flight to the left.
    knife.set_width(-knife.get_scaled_width());
    return knife;
}

void spawn_swordbirds_thrown_knife(Frames& frames) {
    Sprite& knife = spawn_knife(frames, kKnifeHighDy);
    // kMeMove3 was set when the throw began, so the variant is settled before the wind-up, not at
    // the release.
    if (working(frames).number(kMeMove3) == kKnifeVariant) set_value(knife, kEffectsVariable2, kKnifeVariant);
}

void spawn_swordbirds_low_knife(Frames& frames) { spawn_knife(frames, kKnifeLowDy); }

void play_throw_sounds(Frames& frames) {
    const double x = first_swordbirds_boss(frames).exact_x;
    call_play_sound_all_npc(frames, 31, 1.3, x, 0);
    call_play_sound_all_npc(frames, 80, 0.65, x, 0);
}

// Forces the release frame whatever frame the wind-up held, then resumes the animation so it plays
// on to the end frame in kMoveEnds.
void let_go(Frames& frames, const RangedMove& move) {
    each_instance(frames, kLawrenceList, [&](Sprite& s) {
        s.force_frame(move.release);
        s.resume_animation();
    });
}

// True from 240 up to but not including 300. A throw sets the timer to 300 inside this window,
// which keeps it to one knife a move.
bool releasing(Frames& frames) {
    const double t = working(frames).number(kMeMove2);
    return t >= kReleaseFrom && t < kReleased;
}

void run_swordbirds_move_throw(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeMove2) == 0) {
        start_move(frames, kThrow);
        if (w.number(kMeStrikes) >= kVariantStrikes) {
            // Rolls 0, 1 or 2, and only 1 gives the variant. The counter is just scratch space
            // here; the runner clears it before using it for move ends.
            set_global(frames, kGlobalCounter, random(kVariantChances));
            if (global(frames, kGlobalCounter) == kKnifeVariant) w.set(kMeMove3, kKnifeVariant);
        }
    }
    wind_up(frames, kThrow);
    if (releasing(frames)) {
        play_throw_sounds(frames);
        w.set(kMeMove2, kReleased);
        let_go(frames, kThrow);
        spawn_swordbirds_thrown_knife(frames);
    }
    end_when_done(frames);
}

void run_swordbirds_move_low_throw(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeMove2) == 0) start_move(frames, kLowThrow);
    wind_up(frames, kLowThrow);
    if (releasing(frames)) {
        play_throw_sounds(frames);
        let_go(frames, kLowThrow);
        w.set(kMeMove2, kReleased);
        spawn_swordbirds_low_knife(frames);
    }
    end_when_done(frames);
}

// Here kMeMove3 is the shot countdown, not the knife variant. From 0, the first tick adds 1, fires
// and leaves -6; the next shots come at ticks 7, 14, 21 and so on.
void fire_swordbirds_shot(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeMove3) >= 0) {
        w.subtract(kMeMove3, kShotTicks);
        const Sprite& boss = first_swordbirds_boss(frames);
        call_play_sound_on_channel_all_npc(frames, kShotSound, 1.2, boss.exact_x, 0, kShotChannel);
        const double x = boss.exact_x + value(boss, kNpcDirection) * kMuzzleReach;
        const double y = boss.exact_y - kMuzzleHeight;
        call_spawn_effects_all_npc(frames, kSpritesLayerName, x, y, kBullet);
        const int speed = kSmokeBaseSpeed + random(kSmokeSpeeds);
        // Gives -22 to 22, an even spread around 0; the speed above is 50 to 100.
        const int dir = random(kSmokeDirs) - kSmokeHalfSpread;
        call_spawn_effects_all_npc(frames, kSpritesLayerName, x, y,
                                   "Animation,Explosion 1,#MoveDir," + std::to_string(dir) + ",#MoveSpeed," +
                                       std::to_string(speed));
        each_instance(frames, kLawrenceList, [](Sprite& s) {
            s.force_frame(kRecoilFrame);
            s.resume_animation();
            s.set_animation_speed(kRecoilSpeed);
        });
    }
    // Runs on every tick of the burst, holding the recoil at its last frame until the next shot
    // throws it back to frame 4.
    each_instance(frames, kLawrenceList, [](Sprite& s) {
        if (s.is_animation(kShoot.animation) && s.get_frame() >= kRecoilEnd) s.force_frame(kRecoilEnd);
    });
}

void run_swordbirds_move_shoot(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeMove2) == 0) start_move(frames, kShoot);
    wind_up(frames, kShoot);
    if (releasing(frames)) {
        // Counts plain ticks, without kMeSpeed, while the window itself passes at the boss's pace.
        // A weaker boss therefore fires fewer shots: 9 at pace 1, 6 at pace 1.5.
        w.add(kMeMove3, sixtieths());
        fire_swordbirds_shot(frames);
    }
    if (w.number(kMeMove2) >= kReleased) {
        each_instance(frames, kLawrenceList, [](Sprite& s) {
            // Sprites already at the release frame are left alone; otherwise they would be forced
            // back to it every tick and never reach frame 9.
            if (!s.is_animation(kShoot.animation) || s.get_frame() >= kShoot.release) return;
            s.force_frame(kShoot.release);
            s.resume_animation();
            s.set_animation_speed(kSettleSpeed);
        });
    }
    end_when_done(frames);
}

// Reports through kGlobalCounter, which the caller must have set to 0. The pose picked in the same
// tick replaces the finished animation, so an end is seen once.
void detect_swordbirds_move_end(Frames& frames) {
    for (const MoveEnd& end : kMoveEnds) {
        each_instance(frames, kLawrenceList, [&](Sprite& s) {
            if (s.is_animation(end.animation) && s.get_frame() == end.frame) set_global(frames, kGlobalCounter, end.end);
        });
    }
}

// Expects a roll of 0 to 4 in kGlobalScratch3 and narrows it: up to one strike it becomes 0, and
// after a punch it is rolled again as 0 or 1.
void pick_swordbirds_idle_pose(Frames& frames) {
    if (working(frames).number(kMeStrikes) <= kPoseStrikes) set_global(frames, kGlobalScratch3, 0);
    if (global(frames, kGlobalCounter) == kAfterPunch) set_global(frames, kGlobalScratch3, random(kPunchPoses));
    const int roll = double_to_int(global(frames, kGlobalScratch3));
    // Guards the table index; an out-of-range roll leaves the sprite's animation as it is.
    if (roll < 0 || roll >= std::ssize(kPoseByRoll)) return;
    each_instance(frames, kLawrenceList, [&](Sprite& s) { restart_animation(s, kPoseByRoll[roll]); });
}

}  // namespace swordbirds_moves_cpp

// Called after the behaviour step in the same frame, so a move chosen there starts at once.
// kMeMove1 is read afresh for each test because a move that ends resets the keys.
void run_swordbirds_moves(Frames& frames) {
    using namespace swordbirds_moves_cpp;
    const Store w = working(frames);
    if (w.number(kMeMove1) == kThrowMove) run_swordbirds_move_throw(frames);
    if (w.number(kMeMove1) == kShootMove) run_swordbirds_move_shoot(frames);
    if (w.number(kMeMove1) == kLowThrowMove) run_swordbirds_move_low_throw(frames);
    if (w.number(kMeHit) == kCounterPending) start_swordbirds_counter_punch(frames);
    if (w.number(kMeMove1) == kPunchMove) run_swordbirds_move_punch(frames);
    // Clears what a throw's variant roll may have left: a 1 or 2 would otherwise read as a
    // finished move or punch and cut the new throw's animation short.
    set_global(frames, kGlobalCounter, 0);
    detect_swordbirds_move_end(frames);
    if (global(frames, kGlobalCounter) >= 1) {
        set_global(frames, kGlobalScratch3, random(kPoses));
        pick_swordbirds_idle_pose(frames);
    }
}
