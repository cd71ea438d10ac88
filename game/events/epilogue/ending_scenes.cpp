// The ending's sixteen scenes, as data: each scene holds the camera at its
// place, shows its sky, tells its actors (the "Demo" instances of an "id")
// what to do on its first tick, and then runs rules by its step and clock.
// A rule fires in a window of the clock (every tick in it), once in a
// one-second window (the clock then jumps a second ahead), from a
// threshold on, or on an exact clock; it may wait for an actor to exist or
// to have arrived; it tells actors their values, does what the stage needs,
// and moves the scene on: the next step, a clock of its own, or the end of
// the scene through a cross-fade. The step is the one the scene's tick
// began with, so a step set by a rule runs from the next tick.
#include <array>
#include <cmath>
#include <limits>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/object135.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object165.h"
#include "game/definitions/values/object166.h"
#include "game/definitions/values/object172.h"
#include "game/definitions/values/object188.h"
#include "game/definitions/values/object189.h"
#include "game/definitions/values/object203.h"
#include "game/definitions/values/object208.h"
#include "game/definitions/values/object222.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object256.h"
#include "game/definitions/values/object49.h"
#include "game/definitions/values/object75.h"
#include "game/events/epilogue/ending.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/story_steps.h"

namespace ending_scenes_cpp {

using namespace ending;

// Marks a coordinate or seed setting that was not given. Zero can't serve for that, since 0 is a
// real position and a real "credit_seeds1" value. It is only stored and compared, never computed
// with, so the exact comparisons hold.
constexpr double kUnset = std::numeric_limits<double>::lowest();

// One Demo value.
struct Set {
    // A Cue carries a fixed array of eight of these, mostly unfilled; the -1 is how tell() knows
    // to pass over an entry.
    int k = -1;
    double x = 0;
};

// What the actors of one id (or of the ids from `actor` to `last`) are told.
struct Cue {
    // 0 marks an unused entry of a cue array, and tell() returns at once on it. Actor ids in the
    // tables must therefore be non-zero.
    double actor = 0;
    // 0 means the cue is for `actor` alone.
    double last = 0;
    // Null leaves the actor's animation as it is, so a cue can change only its values, for
    // instance its direction.
    const char* animation = nullptr;
    bool prepare = false;  // "movex" and "speedx" 0, "animwas" empty
    bool forget = false;   // "animwas" empty
    double x = kUnset;
    // Read only when x is given too, so a cue with y alone moves nothing.
    double y = kUnset;     // kUnset with x set: only x
    // Added to the place the actor has after x and y were applied. It is a relative move, so the
    // cue must run on one tick only; that is why the rules that use it are kOnce or kExactly.
    double dx = 0;
    // The jump comes once per cue however many actors match, and adds to the second that a kOnce
    // rule already jumps.
    bool jump = false;     // the clock jumps a second ahead when the actor is there
    std::array<Set, 8> sets{};
};

// Windows include their start and leave out their end. kOnce relies on this: a clock of from + d,
// with d below 1, becomes from + 1 + d and so lies outside the window on the next check. The time
// written in a table is therefore clock time, not time on screen, as each kOnce that fires takes a
// second out of the wait.
enum class When { kAlways, kWindow, kOnce, kFrom, kBelow, kExactly };
// kNextStep starts the new step's clock at 0, kNextStepCarry keeps the part of the tick that ran
// past `from`, and kStepOnly leaves the clock running. Every kind that adds to the step also stops
// the rule from firing again, since rules are matched by step.
enum class Then { kStay, kNextStep, kNextStepCarry, kStepOnly, kSetClock, kEnd };

struct Rule {
    int step = 0;
    When when = When::kAlways;
    // Besides opening the window, this is the amount kNextStepCarry takes off the clock, so a
    // carrying rule needs it to be the threshold it waited for.
    double from = 0;
    double to = 0;
    double needs = 0;    // an actor of this id must be there
    // An actor that isn't there counts as not arrived, so the rule waits on. With 0 there is no
    // such condition.
    double stopped = 0;  // an actor of this id must have arrived
    Then then = Then::kStay;
    double clock = 0;    // the clock kSetClock sets
    std::array<Cue, 5> cues{};
    // Runs after the cues and before `then`, so it finds the actors already told, and the step and
    // clock not yet moved on.
    void (*stage)(Frames&, const Rule&) = nullptr;
    double arg = 0;              // a number for the stage step
    const char* text = nullptr;  // a parameter string for it
};

struct Sky {
    // Scenes 13 and 16 leave this at 0 as well, but set their sky on every tick through
    // show_hill_view() instead.
    int frame = 0;  // 0: the scene leaves the sky alone
    double x = 0;
    double y = 0;
    // False leaves whatever tint the sky sprites have; it does not clear one set by an earlier
    // scene.
    bool tinted = false;
    Color colour{};
};

struct Scene {
    // At 0.8, ten seconds of this clock take 12.5 seconds of ticks. Movement that an every_tick
    // routine works out from frame_delta is not slowed by it.
    double rate = 1;  // of the tick length, at which the clock runs
    // Unset leaves the camera alone. Scene 1 does so and moves the view from its rules instead.
    double camera_x = kUnset;
    double camera_y = 0;
    double seeds = kUnset;  // "credit_seeds1", 1 while the scene shows falling seeds
    Sky sky{};
    std::array<Cue, 5> cues{};
    void (*set_up)(Frames&) = nullptr;
    void (*every_tick)(Frames&) = nullptr;
    // Holds back the rules only: the set-up, every_tick and the clock run with or without this
    // actor.
    double needs = 0;  // the rules run only while an actor of this id is there
    // A view, not a copy, so the table it points to must live as long as the scene; the tables
    // below are namespace constants for that reason.
    std::span<const Rule> rules{};
};

// ---------------------------------------------------------------------------
// Demo values by name.

constexpr Set dir(double x) { return {kDemoDirection, x}; }
constexpr Set next(double x) { return {kDemoNextAnim, x}; }
constexpr Set speed(double x) { return {kDemoAnimSpeed, x}; }
constexpr Set start(double x) { return {kDemoAnimStart, x}; }
constexpr Set end(double x) { return {kDemoAnimEnd, x}; }
constexpr Set frame(double x) { return {kDemoForceFrame, x}; }
constexpr Set frame2(double x) { return {kDemoForceFrame2, x}; }
constexpr Set move_x(double x) { return {kDemoMoveX, x}; }
constexpr Set speed_x(double x) { return {kDemoSpeedX, x}; }
constexpr Set destroy_actor() { return {kDemoDestroy, 1}; }

// ---------------------------------------------------------------------------
// The idioms.

const Sprite* first_actor(Frames& frames, double id) {
    return first_instance_where(frames, kDemoList, [id](const Sprite& a) { return value(a, kDemoId) == id; });
}

bool in_cue(const Cue& cue, double id) { return cue.last == 0 ? id == cue.actor : in_range(id, cue.actor, cue.last); }

// Applies one cue to every matching actor in a fixed order: clearing, animation, values, place,
// shift. The clearing comes first so that a cue may both prepare an actor and give it a new
// "movex" or "speedx". Cues run in table order, so a later one overrides an earlier one for an
// actor in both.
void tell(Frames& frames, const Cue& cue) {
    if (cue.actor == 0) return;
    const Store w = working(frames);
    bool found = false;
    each_instance(frames, kDemoList, [&](Sprite& actor) {
        if (!in_cue(cue, value(actor, kDemoId))) return;
        found = true;
        if (cue.prepare) {
            set_value(actor, kDemoMoveX, 0);
            set_value(actor, kDemoSpeedX, 0);
        }
        if (cue.prepare || cue.forget) set_string(actor, kDemoStrAnimWas, "");
        if (cue.animation != nullptr) set_string(actor, kDemoStrAnimation, cue.animation);
        for (const Set& s : cue.sets) {
            if (s.k >= 0) set_value(actor, s.k, s.x);
        }
        if (cue.x != kUnset) {
            if (cue.y != kUnset) {
                actor.set_position(cue.x, cue.y);
            } else {
                actor.set_x(cue.x);
            }
        }
        if (cue.dx != 0) actor.set_x(actor.exact_x + cue.dx);
    });
    // Done after the loop, so that two actors sharing an id still move the clock by one second,
    // and a cue that found nobody leaves it alone.
    if (found && cue.jump) w.add(kEndTime1, 1);
}

// One stopped actor is enough when several share the id.
bool actor_stopped(Frames& frames, double id) {
    return first_instance_where(frames, kDemoList, [id](const Sprite& a) {
               return value(a, kDemoId) == id && value(a, kDemoStopped) > 0;
           }) != nullptr;
}

// Only tests and changes nothing; apply() does the work. The time is checked first, so the actor
// lists are searched only for rules whose time has come. All conditions must hold together on the
// same tick: a kOnce rule whose actor appears after its window has passed never fires.
bool fires(Frames& frames, const Rule& rule, double clock) {
    bool in_time = true;
    switch (rule.when) {
        case When::kAlways: break;
        case When::kWindow: in_time = clock >= rule.from && clock < rule.to; break;
        case When::kOnce: in_time = clock >= rule.from && clock < rule.from + 1; break;
        case When::kFrom: in_time = clock >= rule.from; break;
        case When::kBelow: in_time = clock < rule.to; break;
        // Exact equality works because an earlier rule puts the clock on this value with
        // kSetClock, and it is tested in the same tick. A clock that merely runs past the value
        // would hardly ever land on it.
        case When::kExactly: in_time = clock == rule.from; break;
    }
    return in_time && (rule.needs == 0 || first_actor(frames, rule.needs) != nullptr) &&
           (rule.stopped == 0 || actor_stopped(frames, rule.stopped));
}

// The scene ends: the next step, and a cross-fade unless one runs.
void end_scene(Frames& frames) {
    // The scene stays current while the cross-fade runs, so the step has to move past the last one
    // that has rules; otherwise the kEnd rule, still past its threshold, would fire on every tick.
    // A step other than 0 also keeps run_scene() from setting the scene up again. "end_part" is
    // not changed here.
    const Store w = working(frames);
    w.add(kEndTime2, 1);
    w.insert(kSceneTransition, 0);
}

// The order matters. The jump of a kOnce rule comes before the cues and the stage step, so these
// see the later clock, and `then` comes last, so a reset or a set clock replaces all jumps made on
// the way.
void apply(Frames& frames, const Rule& rule) {
    const Store w = working(frames);
    if (rule.when == When::kOnce) w.add(kEndTime1, 1);
    for (const Cue& cue : rule.cues) tell(frames, cue);
    if (rule.stage != nullptr) rule.stage(frames, rule);
    switch (rule.then) {
        case Then::kStay: break;
        case Then::kNextStep:
            w.add(kEndTime2, 1);
            w.set(kEndTime1, 0);
            break;
        case Then::kNextStepCarry:
            w.add(kEndTime2, 1);
            // Keeps the steps from drifting by a fraction of a tick each. If a rule with from = 4
            // fires at 4.02, the next step starts at 0.02 instead of 0.
            w.subtract(kEndTime1, rule.from);
            break;
        case Then::kStepOnly: w.add(kEndTime2, 1); break;
        case Then::kSetClock: w.set(kEndTime1, rule.clock); break;
        case Then::kEnd: end_scene(frames); break;
    }
}

// Sets the forced scroll values of the camera; nothing here releases them, so the view stays until
// another scene or rule writes them.
void hold_camera(Frames& frames, double x, double y) {
    Sprite& view = camera(frames);
    set_value(view, kScrollForceX, x);
    set_value(view, kScrollForceY, y);
}

// Touches only the sprites whose role is the sky; the moon and the band are in the same list and
// must keep their own frame and place.
void show_sky(Frames& frames, const Sky& sky) {
    each_instance(frames, kSkySpriteList, [&](Sprite& s) {
        if (value(s, kObject236Role) != kSkyRoleSky) return;
        s.force_frame(sky.frame);
        s.set_visible(true);
        if (sky.tinted) tint_with(s, sky.colour);
        s.set_position(sky.x, sky.y);
    });
}

// The cues run before set_up, so a set_up routine that looks up an actor finds it with its new
// place and values, and one that destroys an actor has the last word.
void set_up_scene(Frames& frames, const Scene& scene) {
    if (scene.camera_x != kUnset) hold_camera(frames, scene.camera_x, scene.camera_y);
    if (scene.seeds != kUnset) working(frames).set(kCreditSeeds, scene.seeds);
    for (const Cue& cue : scene.cues) tell(frames, cue);
    if (scene.sky.frame != 0) show_sky(frames, scene.sky);
    if (scene.set_up != nullptr) scene.set_up(frames);
}

// One tick of a scene: set-up if due, the every-tick routine, the rules in table order, then the
// clock. As every_tick runs before the rules, it first sees what a rule spawned or changed on the
// following tick.
void run_scene(Frames& frames, const Scene& scene, int part) {
    const Store w = working(frames);
    // Read once, before any rule runs. Without that, a rule that moves on to step 1 could set off
    // step 1's rules further down the table in the same tick.
    const int step = double_to_int(w.number(kEndTime2));
    // Exactly 0 is the sign of a fresh scene, so whoever starts one must reset both step and
    // clock. The clock moves on at the end of the tick, which keeps the set-up, and the props it
    // spawns, from coming twice. A rule that puts the clock back to 0 also leaves step 0, so it
    // doesn't bring the set-up back.
    if (step == 0 && w.number(kEndTime1) == 0) set_up_scene(frames, scene);
    if (scene.every_tick != nullptr) scene.every_tick(frames);
    if (scene.needs == 0 || first_actor(frames, scene.needs) != nullptr) {
        for (const Rule& rule : scene.rules) {
            // The clock is read anew for each rule, so a change made by one rule is seen by those
            // below it in the same tick. In scene 12 the rule that sets the clock to 5 lets the
            // kOnce rule at 5 fire at once. The order of a table is therefore part of its meaning.
            if (rule.step == step && fires(frames, rule, w.number(kEndTime1))) apply(frames, rule);
        }
    }
    // If a rule has just switched to another scene, the clock must stay at the 0 it was given.
    // Advancing it here would make the next scene miss its set-up, which waits for exactly 0.
    if (w.number(kEndPart) == part) w.add(kEndTime1, scene.rate * frame_delta);
}

// ---------------------------------------------------------------------------
// The stage's part in the scenes.

void set_weather(Frames& frames, double look, const char* anchor) {
    // Look and anchor go to the level controller. A null anchor changes only the look and keeps
    // the present weather string.
    Sprite& controller = level_controller(frames);
    set_value(controller, kLevelControllerLook, look);
    if (anchor != nullptr) set_string(controller, kLevelControllerStrWeather, anchor);
}

// Takes a plain function pointer, so the lambdas passed in can't capture anything; Frames is
// handed to them for that reason.
void each_sky_role(Frames& frames, double role, void (*fn)(Sprite&, Frames&)) {
    each_instance(frames, kSkySpriteList, [&](Sprite& s) {
        if (value(s, kObject236Role) == role) fn(s, frames);
    });
}

// Moves by one view height down and 640 to the left from wherever the objects are, so it must be
// called once per screen the camera sinks. The three calls of scene 1 add up to 2160 down, the
// same as the camera's way from 360 to 2520. Without a colour the tint stays.
void move_night_sky(Frames& frames, const Color* colour) {
    each_instance<FrameObject>(frames, kObject222List, [&](FrameObject& o) {
        o.set_position(o.exact_x - 640, o.exact_y + 720);
        if (colour != nullptr) tint_with(o, *colour);
    });
}

void show_cutscene_effects(Frames& frames, double cutscene, bool shown) {
    each_cutscene_effect(frames, cutscene, [shown](Sprite& e) { e.set_visible(shown); });
}

void spawn_view_cover(Frames& frames, const char* parameters) {
    const Sprite& ref = reference_object(frames);
    call_spawn_effects(frames, kTopLayerName, ref.exact_x, ref.exact_y, parameters);
}

// Scene 1: the camera sinks through the sky, a screen at a time.
constexpr Color kDuskSky{124, 49, 168, 0};
constexpr Color kNightGreen{54, 110, 103, 0};

// Re-places the overlays at the view's corner each tick, because the camera moves under them. The
// strip lies 656 below the top, which leaves the last 64 of the view's 720.
void scene1_every_tick(Frames& frames) {
    const Sprite& ref = reference_object(frames);
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        const double cutscene = value(e, kEffectsCutscene);
        if (cutscene == kCutsceneSkyOverlay || cutscene == kCutsceneSkyOverlay2) e.set_position(ref.exact_x, ref.exact_y);
        if (cutscene == kCutsceneSkyStrip) e.set_position(ref.exact_x, ref.exact_y + 656);
    });
}
void hide_snow(Frames& frames, const Rule&) { show_all(frames, kBackSnowList, false); }
void sink_to_sky(Frames& frames, const Rule&) {
    hold_camera(frames, 640, 360);
    set_weather(frames, 1, "0,656");
    spawn_view_cover(frames, "AnimFrame,23,Filter,0,Width,1280,Height,720,#Cutscene,87,#Type,16,#SubOpacity,100");
    show_cutscene_effects(frames, kCutsceneSkyOverlay, false);
}
// Only the vertical scroll is set; the horizontal one stays at the 640 that sink_to_sky() gave it.
// The same holds for the two steps after this one.
void sink_to_leaves(Frames& frames, const Rule&) {
    set_value(camera(frames), kScrollForceY, 1080);
    set_weather(frames, 4, "0,1376");
    show_all(frames, type_list("Object237"), false);
    move_night_sky(frames, nullptr);
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (e.is_animation("Leaf")) e.destroy();
    });
    each_sky_role(frames, kSkyRoleSky, [](Sprite& s, Frames&) { s.force_frame(5); });
}
void sink_to_dusk(Frames& frames, const Rule&) {
    set_value(camera(frames), kScrollForceY, 1800);
    set_weather(frames, 7, "0,2196");
    move_night_sky(frames, &kDuskSky);
}
// The last of the four camera steps. The sky sprite is hidden here and the snow, hidden since step
// 0, comes back in front; show_title() hides the snow again.
void sink_to_night(Frames& frames, const Rule&) {
    set_value(camera(frames), kScrollForceY, 2520);
    set_weather(frames, 11, "0,2716");
    move_night_sky(frames, &kNightGreen);
    show_all(frames, type_list("Object207"), false);
    each_instance<FrameObject>(frames, kBackSnowList, [](FrameObject& o) {
        o.set_visible(true);
        o.move_to_front();
    });
    each_sky_role(frames, kSkyRoleSky, [](Sprite& s, Frames&) { s.set_visible(false); });
}
// Runs on every tick of step 4, since the band and the moon have places in the level and would
// otherwise be left behind while the view moves.
void keep_moon_in_view(Frames& frames, const Rule&) {
    const Sprite& ref = reference_object(frames);
    each_sky_role(frames, kSkyRoleEndingBand, [](Sprite& s, Frames& f) {
        s.set_position(reference_object(f).exact_x, reference_object(f).exact_y);
    });
    // Half the play width from the view's left edge: with a width of 1280 the moon stands 640 in,
    // the middle of the view.
    const double moon_x = ref.exact_x + static_cast<float>(global(frames, kGlobalPlayWidth)) * 0.5;
    const double moon_y = ref.exact_y + 170;
    each_instance(frames, kSkySpriteList, [&](Sprite& s) {
        if (value(s, kObject236Role) == kSkyRoleEndingMoon) s.set_position(moon_x, moon_y);
    });
}
void show_title(Frames& frames, const Rule&) {
    show_all(frames, kBackSnowList, false);
    show_all(frames, kObject222List, false);
    call_spawn_effects(frames, kTopLayerName, 0, 0, "AnimFrame,23,Filter,0,Width,1280,Height,64,#Cutscene,90");
    show_cutscene_effects(frames, kCutsceneSkyOverlay, true);
}
// Runs on every tick of step 5 and works from the clock alone, so it keeps no state of its own.
// The picture appears at 4 s, loses 50 percent a second from 8 s (at 9 s it is at 50) and is
// destroyed at 10 s, when it has reached 0. Ticks after that find no picture and do nothing.
void fade_title_picture(Frames& frames, const Rule&) {
    constexpr double kShownFrom = 4;
    constexpr double kFadeFrom = 8;
    constexpr double kGoneFrom = 10;
    const double clock = working(frames).number(kEndTime1);
    const Sprite& ref = reference_object(frames);
    each_instance(frames, kScreenPictureList, [&](Sprite& picture) {
        if (value(picture, kScreenPictureKind) != kEndingTitlePicture) return;
        picture.set_position(ref.exact_x + 640 + picture.get_scaled_width() / 2,
                             ref.exact_y + 360 - picture.get_scaled_height() / 2);
        if (clock >= kShownFrom) picture.set_visible(true);
        if (clock >= kFadeFrom) {
            set_opacity_percent(picture, 100 - static_cast<float>((clock - kFadeFrom) * 100) * 0.5);
        }
        if (clock >= kGoneFrom) picture.destroy();
    });
}
// Scene 1 switches to scene 2 directly, with no cross-fade, so it has to write "end_part" and
// reset the clock itself. Its rule uses kStay, which leaves both as set here.
void leave_scene_1(Frames& frames, const Rule&) {
    const Store w = working(frames);
    w.set(kEndPart, 2);
    restart_scene_clock(frames);
    spawn_view_cover(frames, "AnimFrame,23,Filter,0,Width,1280,Height,720,#Cutscene,87,#Type,16,#SubOpacity,40");
    hide_scene_overlays(frames);
}

// Scene 2: a walk past the rolling hills.
void show_ending_banner(Frames& frames) {
    each_instance(frames, kViewPieceList, [](Sprite& piece) {
        if (value(piece, kViewPieceKind) == kViewPieceEndingBanner) piece.set_visible(true);
    });
}
// Both layers take their offset from the one accumulator, the farther-moving one at full value and
// the other at 0.7 of it, which gives the difference in speed. After 2 s the offsets are 90 and
// 63. The accumulator is shared state, put back to 0 by restart_scene_clock().
void roll_hills(Frames& frames) {
    const Store w = working(frames);
    const auto offset = static_cast<float>(w.number(kEndingVar));
    each_instance<PatternBackdrop>(frames, kForegroundList,
                                   [&](PatternBackdrop& b) { b.set_pattern_offset(offset, -32); });
    each_instance<PatternBackdrop>(frames, kObject166List, [&](PatternBackdrop& b) {
        b.set_pattern_offset(static_cast<float>(w.number(kEndingVar) * 0.7), -64);
    });
    w.add(kEndingVar, 45 * frame_delta);
}

// Scene 4: the credits end.
void end_credits(Frames& frames, const Rule&) {
    // The rule that calls this adds to the step, so the entry is made and the music call sent only
    // once.
    working(frames).insert(kCreditEnd, 0);
    call_update_music(frames, 0, 1, 0.5, 0);
}

// Scene 6: the machine's bolt.
void light_machine(Frames& frames) {
    show_all(frames, type_list("Object207"), true);
    show_all(frames, type_list("Object205"), true);
    show_all(frames, kObject203List, true);
    set_weather(frames, 7, "0,1376");
    each_instance<FrameObject>(frames, kObject222List, [](FrameObject& o) {
        o.set_position(7040, -200);
        tint_with(o, kDuskSky);
    });
    Sprite& machine = spawn_at(frames, create_Effects, 7360, 512, kLayerSprites);
    machine.set_animation("Elec Machine");
    machine.force_frame(1);
    // The tag by which fire_machine() finds this effect again; no pointer to it is kept between
    // ticks.
    set_value(machine, kEffectsCutscene, kCutsceneSceneProp);
    machine.move_to_back();
}
// Releases every effect with the scene-prop tag from its held frame, but lets the bolt start only
// at the first one. Without such an effect the flash still comes and the bolt does not.
void fire_machine(Frames& frames, const Rule&) {
    const Sprite& ref = reference_object(frames);
    call_spawn_effects(frames, kFrontLayerName, ref.exact_x + 640, ref.exact_y,
                       "AnimFrame,23,Width,640,Height,720,Opacity,80,#Death,2");
    const Sprite* machine = nullptr;
    each_cutscene_effect(frames, kCutsceneSceneProp, [&](Sprite& e) {
        e.force_frame(2);
        e.resume_animation();
        if (machine == nullptr) machine = &e;
    });
    if (machine != nullptr) {
        call_spawn_effects_all_effects(frames, kBackLayerName, machine->exact_x, machine->exact_y,
                                       "Animation,His Bolt,Angle,-90,#AnimDestroy,1,AnimSpeed,9");
    }
}

// Scene 7: the ashes face their sparks and come and go with them.
void set_up_ashes(Frames& frames) {
    each_instance(frames, type_list("N_Nobel"), [](Sprite& n) { n.flags |= FrameObject::kEffectOff; });
    show_all(frames, type_list("N_Ash"), false);
    set_value(level_controller(frames), kLevelControllerLook, 7);
}
// Pairs sparks with ashes by their order in the two lists, starting over when there are more
// sparks: with 3 ashes, 5 sparks get ashes 1, 2, 3, 1, 2. Instances count from 1, hence the + 1,
// and the test on count avoids a division by zero. A spark without an ash gets facing 0 and thus
// width 0.
void follow_ashes(Frames& frames) {
    ObjectList& ashes = frames.list(type_list("N_Ash"));
    const int count = ashes.instance_count();
    bool shows = false;
    bool hides = false;
    int n = 0;
    each_instance(frames, kEffectsList, [&](Sprite& spark) {
        if (value(spark, kEffectsType) != kEnergyOrbEffect) return;
        FrameObject* ash = count > 0 ? ashes.instance(n % count + 1) : ashes.first_instance();
        ++n;
        const double facing = ash != nullptr ? sign_of(static_cast<Sprite*>(ash)->get_scaled_width()) : 0;
        // Worked out from the image's own width, not the current one, because this runs every tick
        // and the factor 2 would otherwise pile up.
        set_width(spark, spark.get_image_width() * 2 * facing);
        if (value(spark, kEffectsVariable4) == 1) shows = true;
        if (value(spark, kEffectsVariable3) == 1) hides = true;
    });
    // The wishes of all sparks are gathered first and carried out once. Hiding comes second, so it
    // wins when one spark asks for each on the same tick.
    if (shows) show_all(frames, type_list("N_Ash"), true);
    if (hides) show_all(frames, type_list("N_Ash"), false);
}
// `arg` becomes the spark's variable 3, the value follow_ashes() looks at: the spark made with 1
// hides the ashes from the next tick, the one made with -1 doesn't. The width takes its sign from
// the actor's direction, until follow_ashes() sets it from an ash.
void spark_at_ash(Frames& frames, const Rule& rule) {
    const double variable3 = rule.arg;
    const Sprite* actor = first_actor(frames, 12);
    if (actor == nullptr) return;
    Sprite& spark = spawn_at(frames, create_Effects, actor->exact_x, actor->exact_y - 50, kLayerFront);
    spark.set_animation("Default2");
    set_value(spark, kEffectsType, kEnergyOrbEffect);
    set_value(spark, kEffectsVariable3, variable3);
    spark.force_frame(81);
    set_width(spark, spark.get_scaled_width() * value(*actor, kDemoDirection));
}

// Scene 8: the briefcase and its papers.
void open_briefcase(Frames& frames) {
    // The snow is shown even when actor 13 is missing; only the briefcase depends on it. The 64
    // beside the actor is repeated in throw_paper(), so the two must be changed together for the
    // papers to leave from the briefcase.
    show_all(frames, kBackSnowList, true);
    const Sprite* actor = first_actor(frames, 13);
    if (actor == nullptr) return;
    Sprite& briefcase = spawn_at(frames, create_Effects, actor->exact_x + 64, actor->exact_y, kLayerBack);
    briefcase.set_animation("Briefcase");
    set_value(briefcase, kEffectsCutscene, kCutsceneSceneProp);
}
// A paper flies from the briefcase.
void throw_paper(Frames& frames, const Rule& rule) {
    const Sprite* actor = first_actor(frames, 13);
    if (actor == nullptr) return;
    call_spawn_effects_all_demo(frames, kBackLayerName, actor->exact_x + 64, actor->exact_y - 32, rule.text);
}

// Scene 9: the grab.
void set_up_grab(Frames& frames) {
    // Brings up things that already stand in the level, at places fixed for this scene's camera at
    // x = 3200. The fast rain is moved to the front layer before it is shown, and of its list only
    // the gas bubble kind is made visible.
    each_instance(frames, kObject135List, [](Sprite& o) {
        o.set_position(3200, 848);
        o.set_visible(true);
        o.move_to_front();
    });
    each_instance<FrameObject>(frames, kFastRainList, [](FrameObject& o) { o.set_layer(kLayerFront); });
    each_instance(frames, kObject162List, [](Sprite& o) {
        if (value(o, kObject162Kind) == kKindGasBubble) o.set_visible(true);
    });
    show_all(frames, kFastRainList, true);
    show_all(frames, kSlowRainList, true);
}

// Scenes 10 to 16.
void set_up_rain(Frames& frames) {
    set_value(level_controller(frames), kLevelControllerLook, 1);
    each_instance<FrameObject>(frames, kObject222List, [](FrameObject& o) {
        o.set_visible(true);
        o.set_position(4480, 968);
    });
    show_all(frames, kSlowRainList, true);
    // Set, not added to, so the result doesn't depend on what was there; scene 11 follows with 20.
    progress(frames).set(kSubtractive, 10);
}
void set_up_dark(Frames& frames) { progress(frames).set(kSubtractive, 20); }
void set_up_grave(Frames& frames) {
    set_value(level_controller(frames), kLevelControllerLook, 1);
    Sprite& grave = spawn_at(frames, create_Effects, 7552, 1368, kLayerBack);
    grave.set_animation("Chrome Grave");
    set_value(grave, kEffectsCutscene, kCutsceneSceneProp);
}
// Called every tick by scenes 13 and 16, which share the same sprites at different places. All
// positions are absolute, so repeating it changes nothing. The strips start 640 left of the
// camera's x: 2560 for a camera at 3200, 1280 for one at 1920. Object237 was hidden in scene 1 and
// has to be shown again.
void show_hill_view(Frames& frames, double sky_x, double strip_x) {
    show_sky(frames, {7, sky_x, 1696});
    each_instance<FrameObject>(frames, type_list("Object238"), [&](FrameObject& o) {
        o.set_position(strip_x, 1996);
        o.set_visible(true);
    });
    each_instance<FrameObject>(frames, type_list("Object237"), [&](FrameObject& o) {
        o.set_position(strip_x, 2096);
        o.set_visible(true);
    });
}
void scene13_view(Frames& frames) { show_hill_view(frames, 3060, 2560); }
void scene16_view(Frames& frames) { show_hill_view(frames, 1720, 1280); }
// With a progress value of 2 the pair is told to go, with 3 it stays. As a set_up it runs after
// the scene's cues. The scene keeps its full length either way, because its end rule waits for no
// actor.
void leave_pair_without_story(Frames& frames) {
    if (progress(frames).number(kHannibalAlistair) < 3) {
        story_steps::each_actor(frames, 35, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
    }
}
// Moves props and stars a little each tick by frame_delta, so the speed doesn't depend on the tick
// rate. The scene's 14 clock seconds at 0.8 are 17.5 s of ticks, in which frame 26 goes 140 to the
// left and turns 35 degrees, and frame 27 half of each.
void drift_door_and_wreath(Frames& frames) {
    each_instance(frames, kObject75List, [](Sprite& prop) {
        if (prop.get_frame() == 26) {
            prop.set_angle(static_cast<float>(prop.get_angle() + 2 * frame_delta));
            prop.set_x(prop.exact_x - 8 * frame_delta);
        } else if (prop.get_frame() == 27) {
            prop.set_visible(true);
            prop.set_angle(static_cast<float>(prop.get_angle() + frame_delta));
            prop.set_x(prop.exact_x - 4 * frame_delta);
        }
    });
    each_instance<PatternBackdrop>(frames, kStarFieldList, [](PatternBackdrop& stars) {
        // Each star field keeps its own running offset in a value, since set_pattern_offset() is
        // given the whole offset and not a step.
        add_value(stars, kStarFieldScroll, 2 * frame_delta);
        stars.set_pattern_offset(static_cast<float>(value(stars, kStarFieldScroll)), 0);
    });
}
// Checked on every tick of scene 15, unlike the pair's check in scene 13, which is made once at
// set-up. Setting the value again has no further effect on it.
void leave_machine_unbuilt(Frames& frames) {
    if (!progress(frames).has(kMechinaDone)) {
        story_steps::each_actor(frames, 2300, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
    }
}

// ---------------------------------------------------------------------------
// The scenes, each under the name of its routine.

constexpr Rule kScene1[] = {
    {.step = 0, .stage = hide_snow},
    {.step = 0, .when = When::kFrom, .from = 4, .then = Then::kNextStepCarry, .stage = sink_to_sky},
    {.step = 1, .when = When::kFrom, .from = 6, .then = Then::kNextStepCarry, .stage = sink_to_leaves},
    {.step = 2, .when = When::kFrom, .from = 6, .then = Then::kNextStepCarry, .stage = sink_to_dusk},
    {.step = 3, .when = When::kFrom, .from = 6, .then = Then::kNextStepCarry, .stage = sink_to_night},
    {.step = 4, .stage = keep_moon_in_view},
    {.step = 4, .when = When::kFrom, .from = 6, .then = Then::kNextStepCarry, .stage = show_title},
    {.step = 5, .stage = fade_title_picture},
    {.step = 5, .when = When::kFrom, .from = 12, .stage = leave_scene_1},
};

// The end moves the step to 1, for which there is no rule, so it happens once.
constexpr Rule kScene2[] = {{.step = 0, .when = When::kFrom, .from = 14, .then = Then::kEnd}};

// Steps 0 and 2 wait for arrivals, not only for times. In step 2 the start at 2.01 jumps to 3.01,
// and each of the two actors found adds another second, giving 5.01. When actor 2 arrives before
// 10 the clock is set to 10, which opens the window in which actor 1's arrival ends the step. The
// shift by -640 in step 3 has to be kOnce, or it would repeat each tick.
constexpr Rule kScene3[] = {
    {.step = 0, .when = When::kFrom, .from = 4, .cues = {{{.actor = 1, .sets = {move_x(3312), speed_x(90)}}}}},
    {.step = 0, .when = When::kFrom, .from = 4, .stopped = 1, .then = Then::kNextStep,
     .cues = {{{.actor = 1, .animation = "Default", .sets = {speed(8), next(0), start(0)}}}}},
    {.step = 1, .when = When::kOnce, .from = 2, .needs = 2,
     .cues = {{{.actor = 2, .animation = "Stand", .sets = {next(2), start(4), end(4)}}}}},
    {.step = 1, .when = When::kFrom, .from = 4, .needs = 2, .then = Then::kNextStep,
     .cues = {{{.actor = 2, .sets = {dir(-1)}}}}},
    {.step = 2, .when = When::kOnce, .from = 2,
     .cues = {{{.actor = 1, .animation = "Walk", .jump = true,
                .sets = {next(0), speed(8), move_x(3440), speed_x(90), start(0)}},
               {.actor = 2, .animation = "Walk", .jump = true,
                .sets = {dir(-1), next(0), speed(8), start(0), move_x(3504), speed_x(90)}}}}},
    {.step = 2, .when = When::kWindow, .from = 3, .to = 10, .stopped = 2, .then = Then::kSetClock, .clock = 10,
     .cues = {{{.actor = 2, .animation = "Default", .sets = {speed(8), next(0)}}}}},
    {.step = 2, .when = When::kWindow, .from = 10, .to = 20, .stopped = 1, .then = Then::kNextStep,
     .cues = {{{.actor = 1, .animation = "Default", .sets = {speed(8), next(0)}}}}},
    {.step = 3, .when = When::kOnce, .from = 1, .needs = 2, .cues = {{{.actor = 2, .sets = {dir(1)}}}}},
    {.step = 3, .when = When::kOnce, .from = 4,
     .cues = {{{.actor = 1, .animation = "Kiss", .sets = {next(0), start(0)}}, {.actor = 2, .dx = -640}}}},
    {.step = 3, .when = When::kFrom, .from = 13, .then = Then::kEnd},
};

// The first rule repeats its target on each tick until actor 1 has arrived and the second rule
// moves on. There is no kEnd: the last rule marks the end of the credits and goes to step 2, which
// has no rules, with the clock still running.
constexpr Rule kScene4[] = {
    {.step = 0, .when = When::kFrom, .from = 4, .cues = {{{.actor = 1, .sets = {move_x(4550), speed_x(90)}}}}},
    {.step = 0, .when = When::kFrom, .from = 4, .stopped = 1, .then = Then::kNextStep,
     .cues = {{{.actor = 1, .animation = "Turn", .sets = {speed(8), next(0), start(4), end(4)}}}}},
    {.step = 1, .when = When::kOnce, .from = 3,
     .cues = {{{.actor = 1, .animation = "Marry", .sets = {next(0), start(0)}}, {.actor = 2, .dx = -640}}}},
    {.step = 1, .when = When::kFrom, .from = 11.6, .then = Then::kStepOnly, .stage = end_credits},
};

// The times include the jumps. With actor 4 there, the five kOnce rules each skip a second, so the
// end at 23 comes after about 18 s; without the actor none fires and the scene lasts the full 23
// s.
constexpr Rule kScene5[] = {
    {.step = 0, .when = When::kOnce, .from = 2, .needs = 4,
     .cues = {{{.actor = 4, .animation = "Teegan Ending", .sets = {next(0), start(4), end(10)}}}}},
    {.step = 0, .when = When::kOnce, .from = 6.5, .needs = 4,
     .cues = {{{.actor = 4, .animation = "Teegan Ending 2", .sets = {next(2), start(0)}}}}},
    {.step = 0, .when = When::kOnce, .from = 10, .needs = 4,
     .cues = {{{.actor = 4, .animation = "Teegan Ending", .sets = {dir(-1), next(0), start(4), end(10)}}}}},
    {.step = 0, .when = When::kOnce, .from = 13, .needs = 4,
     .cues = {{{.actor = 4, .animation = "Teegan Ending 2", .sets = {next(2), start(0)}}}}},
    {.step = 0, .when = When::kOnce, .from = 15, .needs = 4, .cues = {{{.actor = 4, .sets = {dir(1)}}}}},
    {.step = 0, .when = When::kFrom, .from = 23, .then = Then::kEnd},
};

// The bolt fires at 4 and the jump puts the clock at about 5, so the throw at 5.1 follows a tenth
// of a second later. Cues for the whole range 5 to 8 stand before those for single actors, which
// then add or replace values.
constexpr Rule kScene6[] = {
    {.step = 0, .when = When::kOnce, .from = 4, .stage = fire_machine},
    {.step = 0, .when = When::kWindow, .from = 5.1, .to = 6.1, .then = Then::kNextStep,
     .cues = {{{.actor = 5, .last = 8, .animation = "Stills", .forget = true, .sets = {next(0)}},
               {.actor = 5, .sets = {move_x(7184), speed_x(500), frame2(2)}},
               {.actor = 6, .sets = {move_x(7280), speed_x(350), frame2(1)}},
               {.actor = 7, .sets = {move_x(7456), speed_x(370), frame2(2)}},
               {.actor = 8, .sets = {move_x(7536), speed_x(470), frame2(1)}}}}},
    {.step = 1, .when = When::kOnce, .from = 2,
     .cues = {{{.actor = 5, .last = 8, .animation = "Celebrate", .sets = {next(0), start(0)}},
               {.actor = 6, .sets = {speed(12)}},
               {.actor = 7, .sets = {speed(11)}},
               {.actor = 8, .sets = {speed(14)}}}}},
    {.step = 1, .when = When::kFrom, .from = 12, .then = Then::kEnd},
};

// The rule at 5.5 needs no kOnce, as it leaves the step when it fires. The one for actor 11 stays
// in its step and so repeats on every tick from 6 up to 7.
constexpr Rule kScene7[] = {
    {.step = 0, .when = When::kOnce, .from = 3, .needs = 10,
     .cues = {{{.actor = 10, .animation = "Ending", .forget = true, .sets = {next(0), frame(3), start(4), end(5)}}}}},
    {.step = 0, .when = When::kWindow, .from = 5.5, .to = 6.5, .needs = 10, .then = Then::kNextStep,
     .cues = {{{.actor = 10, .animation = "Ending", .forget = true, .sets = {next(0), frame(6), start(0)}}}}},
    {.step = 1, .when = When::kOnce, .from = 2.5, .needs = 12, .stage = spark_at_ash, .arg = -1},
    {.step = 1, .when = When::kWindow, .from = 6, .to = 7,
     .cues = {{{.actor = 11, .animation = "Ending", .forget = true, .sets = {next(0), start(0)}}}}},
    {.step = 1, .when = When::kOnce, .from = 8, .needs = 12, .stage = spark_at_ash, .arg = 1},
    {.step = 1, .when = When::kFrom, .from = 13, .then = Then::kEnd},
};

// Because of the jumps the papers follow each other faster than the times suggest: after the one
// at 3 the clock stands near 4, so the next come about 0.1, 0.2 and 0.7 s apart.
constexpr Rule kScene8[] = {
    {.step = 0, .when = When::kOnce, .from = 3, .stage = throw_paper, .text = "Animation,Default3,AnimFrame,41,#MoveSpeed,350,#MoveDir,-160,#Death,100,#Cutscene,101,#Angle,800"},
    {.step = 0, .when = When::kOnce, .from = 4.1, .stage = throw_paper, .text = "Animation,Default3,AnimFrame,41,#MoveSpeed,400,#MoveDir,-140,#Death,100,#Cutscene,101,#Angle,800"},
    {.step = 0, .when = When::kOnce, .from = 5.3, .stage = throw_paper, .text = "Animation,Default3,AnimFrame,41,#MoveSpeed,360,#MoveDir,-170,#Death,100,#Cutscene,101,#Angle,800"},
    {.step = 0, .when = When::kWindow, .from = 7, .to = 8, .then = Then::kNextStep, .stage = throw_paper,
     .text = "Animation,Default3,AnimFrame,41,#MoveSpeed,410,#MoveDir,-150,#Death,100,#Cutscene,101,#Angle,800"},
    {.step = 1, .when = When::kOnce, .from = 3,
     .cues = {{{.actor = 13, .animation = "Ending", .forget = true, .sets = {next(0), frame(7), start(0)}}}}},
    {.step = 1, .when = When::kFrom, .from = 10, .then = Then::kEnd},
};

// The arrival of actor 14 sets the clock to 40, and the rule below, reached in the same tick,
// shifts actor 1400 just once, before the clock moves off 40. The end follows 7 s after the grab.
// If the actor never arrives, the clock runs on to 47 by itself and the scene still ends.
constexpr Rule kScene9[] = {
    {.step = 0, .when = When::kBelow, .to = 40, .stopped = 14, .then = Then::kSetClock, .clock = 40,
     .cues = {{{.actor = 14, .animation = "Grab Elite", .forget = true,
                .sets = {next(0), speed(8), frame(5), start(0)}}}}},
    {.step = 0, .when = When::kExactly, .from = 40, .cues = {{{.actor = 1400, .dx = -640}}}},
    {.step = 0, .when = When::kFrom, .from = 47, .then = Then::kEnd},
};

// Ends shared by scenes without rules of their own. The number is in clock seconds: 12 is 12 s in
// scenes 10 and 11, but 14, 10 and 9 become 17.5, 12.5 and 11.25 s in the scenes that run at 0.8.
constexpr Rule kEndAt9[] = {{.step = 0, .when = When::kFrom, .from = 9, .then = Then::kEnd}};
constexpr Rule kEndAt10[] = {{.step = 0, .when = When::kFrom, .from = 10, .then = Then::kEnd}};
constexpr Rule kEndAt12[] = {{.step = 0, .when = When::kFrom, .from = 12, .then = Then::kEnd}};
constexpr Rule kEndAt14[] = {{.step = 0, .when = When::kFrom, .from = 14, .then = Then::kEnd}};

// The first rule cuts the second from 4 to 5 and must stand above the kOnce at 5. Together with
// the six kOnce jumps that takes 7 off the 20, so about 13 clock seconds pass, or 16.25 s at the
// scene's rate of 0.8.
constexpr Rule kScene12[] = {
    {.step = 0, .when = When::kWindow, .from = 4, .to = 5, .then = Then::kSetClock, .clock = 5},
    {.step = 0, .when = When::kOnce, .from = 5,
     .cues = {{{.actor = 34, .animation = "Default", .sets = {next(2), speed(6), start(0)}}}}},
    {.step = 0, .when = When::kOnce, .from = 7.3,
     .cues = {{{.actor = 30, .last = 33, .animation = "Default", .sets = {next(2), speed(8), start(0)}}}}},
    {.step = 0, .when = When::kOnce, .from = 9.3, .cues = {{{.actor = 34, .sets = {dir(-1)}}}}},
    {.step = 0, .when = When::kOnce, .from = 11,
     .cues = {{{.actor = 33, .animation = "Kneel", .sets = {next(0), speed(9), start(4), end(4)}}}}},
    {.step = 0, .when = When::kOnce, .from = 12.5,
     .cues = {{{.actor = 30, .last = 32, .animation = "Kneel", .sets = {next(0), speed(9), start(4), end(4)}}}}},
    {.step = 0, .when = When::kOnce, .from = 13.9,
     .cues = {{{.actor = 34, .animation = "Ending Surprise", .sets = {next(0), speed(9), start(0)}}}}},
    {.step = 0, .when = When::kFrom, .from = 20, .then = Then::kEnd},
};

constexpr Rule kScene13[] = {
    {.step = 0, .when = When::kOnce, .from = 3.5,
     .cues = {{{.actor = 35, .animation = "Sitting Pair", .sets = {next(2), speed(7), frame(3), start(0)}}}}},
    {.step = 0, .when = When::kFrom, .from = 14, .then = Then::kEnd},
};

constexpr double kSlow = 0.8;

// The place in the array is the scene's number less one, so entries can't be reordered or left
// out. Fields not named keep their defaults, which mean "leave alone". Within a scene, cues for a
// range of ids come before those for single actors where they overlap, as in scene 6.
const Scene kScenes[kLastScene] = {
    // Scene 1
    {.every_tick = scene1_every_tick, .rules = kScene1},
    // Scene 2
    {.camera_x = 1920, .camera_y = 360, .seeds = 0, .sky = {5, 1600, 0},
     .cues = {{{.actor = 1, .animation = "Walk", .prepare = true, .x = 2240, .y = 656,
                .sets = {dir(1), next(0), speed(8), start(0)}}}},
     .set_up = show_ending_banner, .every_tick = roll_hills, .rules = kScene2},
    // Scene 3
    {.camera_x = 3200, .camera_y = 360, .seeds = 1, .sky = {5, 3040, 0},
     .cues = {{{.actor = 1, .animation = "Walk", .prepare = true, .x = 3152, .y = 480,
                .sets = {dir(1), next(0), speed(8), start(0)}},
               {.actor = 2, .animation = "Sit", .prepare = true, .x = 3568, .y = 480,
                .sets = {dir(1), next(0), frame(5), start(5), end(5)}}}},
     .rules = kScene3},
    // Scene 4
    {.camera_x = 4480, .camera_y = 360, .seeds = 0,
     .cues = {{{.actor = 1, .animation = "Walk", .prepare = true, .x = 4432, .y = 560,
                .sets = {dir(1), next(0), speed(8), start(0)}},
               {.actor = 2, .animation = "Marry", .prepare = true, .x = 4604, .y = 560,
                .sets = {dir(1), next(0), start(0)}}}},
     .rules = kScene4},
    // Scene 5
    {.camera_x = 5760, .camera_y = 360, .seeds = 1, .sky = {7, 5760, 0},
     .cues = {{{.actor = 3, .animation = "Default", .forget = true, .sets = {dir(1), next(0), start(0)}},
               {.actor = 4, .animation = "Teegan Ending 2", .forget = true, .sets = {next(0), start(0)}}}},
     .rules = kScene5},
    // Scene 6
    {.camera_x = 7040, .camera_y = 360, .seeds = 1,
     .cues = {{{.actor = 5, .last = 8, .prepare = true},
               {.actor = 5, .animation = "Default", .sets = {dir(1), next(0), start(0)}},
               {.actor = 6, .animation = "Sit", .sets = {dir(1), next(0), frame(4), start(4), end(4)}},
               {.actor = 7, .animation = "Sit", .sets = {dir(-1), next(0), frame(4), start(4), end(4)}},
               {.actor = 8, .animation = "Gas Walk", .sets = {dir(-1), next(0), frame(3), start(3), end(3)}}}},
     .set_up = light_machine, .rules = kScene6},
    // Scene 7
    {.camera_x = 8320, .camera_y = 360, .seeds = 1, .sky = {7, 7880, 0},
     .cues = {{{.actor = 10, .animation = "Ending", .forget = true,
                .sets = {dir(-1), next(0), speed(13), start(1), end(2)}},
               {.actor = 11, .last = 12, .animation = "Default", .forget = true, .sets = {dir(-1), next(0), start(0)}}}},
     .set_up = set_up_ashes, .every_tick = follow_ashes, .rules = kScene7},
    // Scene 8
    {.camera_x = 1920, .camera_y = 1208, .seeds = 0, .sky = {7, 1320, 848},
     .cues = {{{.actor = 13, .animation = "Ending", .forget = true, .sets = {dir(1), next(0), start(1), end(6)}}}},
     .set_up = open_briefcase, .needs = 13, .rules = kScene8},
    // Scene 9
    {.camera_x = 3200, .camera_y = 1208, .seeds = 1, .sky = {10, 3360, 848},
     .cues = {{{.actor = 14, .animation = "Grab Elite", .forget = true, .x = 3360,
                .sets = {speed(5), dir(1), next(0), start(1), end(4), move_x(3500), speed_x(20)}},
               {.actor = 1400, .x = 3520}}},
     .set_up = set_up_grab, .rules = kScene9},
    // Scene 10
    {.camera_x = 4480, .camera_y = 1208, .seeds = 1, .sky = {6, 4480, 848, true, {102, 152, 166, 0}},
     .cues = {{{.actor = 15, .animation = "Ending", .forget = true, .sets = {dir(1), next(0)}},
               {.actor = 18, .last = 19, .animation = "Ending", .forget = true, .sets = {dir(-1), next(0)}}}},
     .set_up = set_up_rain, .rules = kEndAt12},
    // Scene 11
    {.camera_x = 5760, .camera_y = 1208, .seeds = 0, .set_up = set_up_dark, .rules = kEndAt12},
    // Scene 12
    {.rate = kSlow, .camera_x = 7040, .camera_y = 1208, .seeds = 1, .sky = {5, 6300, 848},
     .cues = {{{.actor = 34, .animation = "Ending Pray", .forget = true,
                .sets = {dir(1), next(0), speed(6), start(1), end(4)}},
               {.actor = 30, .last = 33, .animation = "Salute", .forget = true,
                .sets = {dir(1), next(0), frame(6), speed(8), start(6), end(6)}}}},
     .set_up = set_up_grave, .rules = kScene12},
    // Scene 13
    {.rate = kSlow, .camera_x = 3200, .camera_y = 2056, .seeds = 1,
     .cues = {{{.actor = 35, .animation = "Sitting Pair", .forget = true,
                .sets = {dir(1), next(0), speed(6), start(1), end(2)}}}},
     .set_up = leave_pair_without_story, .every_tick = scene13_view, .rules = kScene13},
    // Scene 14
    {.rate = kSlow, .camera_x = 8320, .camera_y = 1208, .seeds = 0, .every_tick = drift_door_and_wreath,
     .rules = kEndAt14},
    // Scene 15
    {.rate = kSlow, .camera_x = 4480, .camera_y = 2056, .seeds = 0, .every_tick = leave_machine_unbuilt,
     .rules = kEndAt10},
    // Scene 16
    {.rate = kSlow, .camera_x = 1920, .camera_y = 2056, .seeds = 1, .every_tick = scene16_view, .rules = kEndAt9},
};

}  // namespace ending_scenes_cpp

// `part` must be from 1 to 16, as it is used as an index without a check; the finale's 50 has its
// own routine.
void run_ending_part(Frames& frames, int part) {
    using namespace ending_scenes_cpp;
    run_scene(frames, kScenes[part - 1], part);
}
