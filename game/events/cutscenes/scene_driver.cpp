// The driver of scene scripts: the scene clock, which lines run in a tick,
// the run state kept in the scene array, and the end of a scene.
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object177.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object88.h"
#include "game/events/cutscenes/scene_script.h"
#include "game/events/player_movement/player_helpers.h"
#include "runtime/tick.h"

namespace scene_driver_cpp {

using namespace scene_script;

constexpr double kLockPressTicks = 5;

// Inserted on the first driver tick of a scene.
struct SceneDefault {
    StoreKey key;
    double value;
};
// The skip mark starts at -1 because a line must start strictly above it; with 0, lines that start
// at 0 would never run. The clock and the scene number have no default here.
constexpr SceneDefault kSceneDefaults[] = {
    {kFinish, 0},          {store_key("random1"), 0}, {store_key("random2"), 0},
    {store_key("random3"), 0}, {kCutsceneX, 0},         {kCutsceneY, 0},
    {kPosCounter, 0},      {kSkipMark, -1},           {kQuery, 0},
};

// The position that "get_pos" handed over serves the next due line only.
constexpr double kPositionExpires = 3;

double clock(Frames& frames) { return working(frames).number(kCutscene); }

void advance_cutscene_clock(Frames& frames) {
    // An open dialogue box or a story walk holds the clock, so later lines wait for the player to
    // finish reading or walking.
    const bool held = dialogue_box_open(frames) || value(player_controller(frames), kMotherMove1) == kStateWalk;
    set_global(frames, kGlobalCounter, held ? 1 : 0);
    Store w = working(frames);
    // A clock at 0 stays there: something must first set it above 0, as set_time or
    // resume_skipped_scene does.
    if (!held && !w.has(kMenusOff) && !w.has(kCreditRoll) && w.number(kCutscene) > 0 &&
        value(reference_object(frames), kReferenceClockHold) == 0) {
        w.add(kCutscene, sixtieths());
    }
}

void expire_cutscene_pos(Frames& frames) {
    Store w = working(frames);
    if (w.number(kPosCounter) == kPositionExpires) {
        for (StoreKey k : {kPosCounter, kCutsceneX, kCutsceneY}) {
            w.set(k, 0);
        }
    }
}

// A line with a period runs its command each time its timer reaches the
// period, and the timer starts again from 0.
bool update_cutscene_repeat_timer(const SceneLine& line, double timer) {
    if (timer < line.integer(kPeriod)) {
        return false;
    }
    // The surplus is dropped: with a period of 30, a timer at 30.4 restarts from 0, not from 0.4.
    line.set(kRepeatTimer, 0);
    return true;
}

void run_cutscene_lines(Frames& frames, const SceneLine& line) {
    Store w = working(frames);
    // "get_pos" leaves the counter at 1. The next due line raises it to 2 and still sees the
    // position; the one after raises it to 3, which clears the position before that line's command
    // runs.
    if (w.number(kPosCounter) > 0) {
        w.add(kPosCounter, 1);
        expire_cutscene_pos(frames);
    }
    const int end = line.integer(kEnd);
    const bool lasting = end != 0;
    if (!lasting || clock(frames) >= end) {
        // Settled before the command runs, so a command that moves the clock cannot change whether
        // this was the line's last run.
        line.set(kDone, 1);
    }
    bool held = false;
    if (line.integer(kPeriod) > 0) {
        const double timer = line.number(kRepeatTimer) + sixtieths();
        line.set(kRepeatTimer, timer);
        held = !update_cutscene_repeat_timer(line, timer);
    }
    // A lasting line runs its command on its last tick, whatever its timer.
    if (lasting && clock(frames) >= end) {
        // For a "pos" line this is the run in which move_fraction reaches 1 and the target lands
        // on its end point; a period could otherwise swallow it.
        held = false;
    }
    if (!held) {
        // The command finds its line through kGlobalCounter, which run_cutscene_script has set to
        // this line's number.
        execute_cutscene_command(frames);
    }
}

// Due: it starts above the skip mark, its time has come, and it has not
// finished.
void step_cutscene(Frames& frames, int line_number) {
    const SceneLine line(frames, line_number);
    const int start = line.integer(kStart);
    const Store w = working(frames);
    if (start > w.number(kSkipMark) && w.number(kCutscene) >= start && line.integer(kDone) == 0) {
        run_cutscene_lines(frames, line);
    }
}

}  // namespace scene_driver_cpp

namespace scene_script {

Array* scene_array(Frames& frames) {
    ObjectList& list = frames.list(kSceneArrayList);
    return list.empty() ? nullptr : static_cast<Array*>(list.instance(1));
}

// Valid only while kGlobalCounter holds a line number; advance_cutscene_clock also uses that
// global, for its held flag.
SceneLine::SceneLine(Frames& frames) : SceneLine(frames, double_to_int(global(frames, kGlobalCounter))) {}

SceneLine::SceneLine(Frames& frames, int line)
    : array_(scene_array(frames)), line_(line), scene_(double_to_int(working(frames).number(kCutsceneNo))) {}

const Value& SceneLine::cell(int column) const {
    // Static because a reference to it is returned and must outlive the call.
    static const Value kNothing;
    return array_ == nullptr ? kNothing : array_->get_3d(column, line_, scene_);
}

// Const although it writes: the change goes to the shared array, not to this object.
void SceneLine::set(int column, double x) const {
    if (array_ != nullptr) {
        array_->set_double_3d(column, line_, scene_, x);
    }
}

}  // namespace scene_script

void advance_scene_clock(Frames& frames) { scene_driver_cpp::advance_cutscene_clock(frames); }
void expire_scene_position(Frames& frames) { scene_driver_cpp::expire_cutscene_pos(frames); }
bool finish_line_timer(const scene_script::SceneLine& line, double timer) {
    return scene_driver_cpp::update_cutscene_repeat_timer(line, timer);
}

void run_cutscene_script(Frames& frames) {
    using namespace scene_driver_cpp;
    Sprite& player = player_controller(frames);
    if (value(player, kMotherCutscene) == 1) {
        lock_input_press(frames);
    }
    advance_cutscene_clock(frames);
    Store w = working(frames);
    // The end of a scene removes kFinish, so its absence marks the first tick of the next one.
    if (!w.has(kFinish)) {
        for (const SceneDefault& d : kSceneDefaults) {
            w.insert(d.key, d.value);
        }
    }
    // While the story walks the player the lines wait too.
    if (value(player, kMotherMove1) != kStateWalk) {
        // A position from "get_pos" never carries over into another tick, even if no later line
        // used it up.
        for (StoreKey k : {kPosCounter, kCutsceneX, kCutsceneY}) {
            w.set(k, 0);
        }
        const Array* array = scene_array(frames);
        const int lines = array == nullptr ? 0 : array->y_size;
        for (int line = 1; line <= lines; ++line) {
            // Needed before each step, since the commands build their SceneLine from this global.
            set_global(frames, kGlobalCounter, line);
            step_cutscene(frames, line);
        }
    }
    // Stands after the loop and outside the walk test, so the tick's remaining lines run first and
    // a finished scene closes even during a walk.
    if (w.number(kFinish) == 1) {
        for (StoreKey k : kSceneKeys) {
            w.remove(k);
        }
        set_value(player, kMotherCutscene, 0);
        // Clears the slide that "scroll" moves left on the camera.
        set_value(camera(frames), kScrollSlideX, 0);
        set_value(camera(frames), kScrollSlideY, 0);
    }
}

void resume_skipped_scene(Frames& frames) {
    using namespace scene_driver_cpp;
    Store p = progress(frames);
    const double resume_at = p.number(kSkippedToRoom);
    if (double_to_int(resume_at) != 0) {
        take_control(frames);
        working(frames).set(kCutscene, resume_at);
    }
    // Removed even when it was 0, so one room change resumes a scene at most once.
    p.remove(kSkippedToRoom);
}

void lock_input_press(Frames& frames) {
    using namespace scene_driver_cpp;
    Store w = working(frames);
    // The insert covers an absent key, the set brings a present one back up to the full count.
    w.insert(kLockPress, kLockPressTicks);
    w.set(kLockPress, kLockPressTicks);
}

bool dialogue_box_open(Frames& frames) {
    // A box that is counting down to its close no longer counts as open, so the scene clock moves
    // on during the countdown.
    return first_instance_where(frames, kTextList, [](const FrameObject& box) {
               return value(box, kTextId) > 0 && value(box, kTextCloseCountdown) == 0 &&
                      value(box, kTextKill) == 0;
           }) != nullptr;
}

void destroy_skip_prompt(Frames& frames) {
    each_instance<FrameObject>(frames, kHudItemList, [](FrameObject& item) {
        if (value(item, kHudItemKind) == kHudKindSkipPrompt) {
            item.destroy();
        }
    });
}
