// The nightmare stalks' fourth stage, which builds nothing: motes appear
// and fade over the view and the host comes in; the change of stage that
// ends every stage (fade, teardown, shake, the next stage number); and the
// clean-up of what a beaten dream leaves behind.
#include "game/definitions/creators.h"
#include "game/definitions/values/object199.h"
#include "game/definitions/values/object200.h"
#include "game/definitions/values/object210.h"
#include "game/definitions/values/object211.h"
#include "game/events/final_area/nightmare_stalks.h"
#include "game/events/rooms/weather.h"

namespace nightmare_stalks_stage_4_cpp {

constexpr double kHostFrom = 300;
// Lies just outside the window that starts at kHostFrom, so that setting the clock to it closes
// the window behind the host.
constexpr double kHostClock = 310;
constexpr double kHostX = 896;
constexpr double kHostY = 1376;
constexpr int kMoteFrame = 23;
constexpr double kMoteFreeBottom = 128;  // the motes keep off the view's bottom

constexpr double kFadeEnds = 5010;
// From here the clock of the other stages is thrown forward to kNextStage, while stage 3 waits for
// its clock to get there by itself.
constexpr double kShortChangeFrom = 5015;
// Written again on each tick of the change, which outruns the countdown in update_nightmare_veil
// and keeps the veil flashing throughout.
constexpr double kVeilHeldFlash = 10;
constexpr double kChangeShake = 5;
constexpr double kSlowChangeStage = 3;

constexpr StoreKey kStalkKeys[] = {kStalks, kStalkFull1, kStalkFull2, kStalkX1, kStalkY1, kStalkX2, kStalkY2};

// How a frame sprite of each role leaves: the speed at which its height
// changes (pixels per second, growing for the curtains), whether its width
// follows its height, and how it goes.
enum class Leave { kStays, kShrinks, kFades, kAtOnce };
struct RoleExit {
    double role;
    // Signed: -3000 takes about 50 pixels off the height per tick at 60 frames a second, while the
    // curtains' 3000 adds as much.
    double stretch;
    // When false the width stays as it was, so the sprite flattens instead of dwindling.
    bool keeps_shape;
    Leave leave;
};
// A role that is not listed here is left untouched by the change of stage. The curtains are kept,
// unseen, because update_intro_curtains sets the same sprites up again when the clock is 0.
constexpr RoleExit kRoleExits[] = {
    {kIntroCurtain, 3000, true, Leave::kStays},
    {kStageFrame, -3000, false, Leave::kShrinks},
    {kSwingingSprite, -1000, false, Leave::kShrinks},
    {kStageSprite9, 0, false, Leave::kAtOnce},
    {kStageSprite5, -2500, true, Leave::kFades},
    {kOrbiter, -3000, true, Leave::kFades},
};

// A range test over the kind numbers, so a new kind numbered between these two would burst with
// the stalks.
bool is_stalk_piece(const FrameObject& o) { return in_range(value(o, kObject162Kind), kKindStalk, kKindStalkRoot); }

// The smoke starts 32 pixels above the piece and drifts up at 100 to 199. The piece's place is
// read before it is destroyed, and any one piece clears the keys of both stalks.
void burst_stalk_piece(Frames& frames, Sprite& piece) {
    const std::string speed = int_to_string(100 + random(100));
    call_spawn_effects_all_object162(frames, kBackLayerName, piece.get_x(), piece.get_y() - 32,
                                     "Animation,Smoke 2,#MoveDir,-90,#MoveSpeed," + speed);
    piece.destroy();
    const Store w = working(frames);
    for (StoreKey key : kStalkKeys) w.remove(key);
}

// On the frame sprites of one role that shrink: gone at the fade's end, or
// once they have no height left.
void remove_shrunk_frames(Frames& frames, bool fade_over) {
    each_selected(frames.list(kObject202List), [fade_over](Sprite& s) {
        // A step can carry the height past zero, from 30 to -20 for instance, so the test takes
        // negative heights too.
        if (fade_over || s.get_scaled_height() <= 0) s.destroy();
    });
}

// On the frame sprites of one role that fade: gone at the fade's end.
void remove_faded_frames(Frames& frames, bool fade_over) {
    if (!fade_over) return;
    each_selected(frames.list(kObject202List), [](Sprite& s) {
        // Alpha goes to zero as well because a destroyed object can still turn up in a list, as
        // the check in clear_dream_objects allows for.
        s.blend_color.a = 0;
        s.destroy();
    });
}

void remove_stage_backdrops(Frames& frames) {
    if (nightmare_clock(frames) < kFadeEnds) return;
    for (int list : {kObject199List, kObject200List}) destroy_all(frames, list);
}

// Goes through the table role by role, so that the removal at the end of a round sees just the
// sprites of that role, with the heights this tick has given them.
void change_frame_sprites(Frames& frames, std::uint8_t alpha, bool fade_over) {
    for (const RoleExit& exit : kRoleExits) {
        select_where(frames, kObject202List, frame_role_is(exit.role), [&] {
            each_selected(frames.list(kObject202List), [&](Sprite& s) {
                if (exit.leave == Leave::kAtOnce) {
                    s.destroy();
                    return;
                }
                set_height(s, s.get_scaled_height() + exit.stretch * frame_delta);
                s.blend_color.a = alpha;
                if (exit.keeps_shape) {
                    set_width(s, s.get_image_width() * event_div(s.get_scaled_height(), s.get_image_height()));
                }
                // After the fade's end the fraction behind alpha is below zero, so the curtains
                // that stay are set to nothing outright.
                if (exit.leave == Leave::kStays && fade_over) s.blend_color.a = 0;
            });
            if (exit.leave == Leave::kShrinks) remove_shrunk_frames(frames, fade_over);
            if (exit.leave == Leave::kFades) remove_faded_frames(frames, fade_over);
        });
    }
}

}  // namespace nightmare_stalks_stage_4_cpp

void update_stage_4(Frames& frames) {
    using namespace nightmare_stalks_stage_4_cpp;
    const double clock = nightmare_clock(frames);
    if (clock < kHostFrom || clock >= kHostClock) return;
    // Moves the clock out of the window tested above, so the host is released once.
    working(frames).set(kNightmareClock, kHostClock);
    Sprite& host = release_dream_host(frames, kHostX, kHostY);
    set_value(host, kNpcDirection, -1);
}

void spawn_stage_4_motes(Frames& frames) {
    using namespace nightmare_stalks_stage_4_cpp;
    const Store w = working(frames);
    // The store value works as a countdown: a mote appears when it is no longer negative, and then
    // costs 10 to 34. From 3 with a cost of 20 it drops to -17, and 17 must be gained before the
    // next.
    if (w.number(kNightmareEffect1) < 0) return;
    w.subtract(kNightmareEffect1, 10 + random(25));
    const double height = view_height(frames);
    // With a view 1000 high, y falls from 1000 to 1871: inside the dream's view, which starts one
    // view height down, and clear of its last 128 pixels. The view has to be taller than that
    // margin.
    const int y = double_to_int(height + random(double_to_int(height - kMoteFreeBottom)));
    const int x = random(double_to_int(view_width(frames)));
    Sprite& mote = spawn_at(frames, create_Effects, x, y, kLayerFar);
    mote.force_frame(kMoteFrame);
    // Widths are even numbers from 4 to 16, and the next line scales the height to match, so the
    // mote keeps its image's proportions.
    set_width(mote, 4 + 2 * random(7));
    set_height(mote, mote.get_image_height() * event_div(mote.get_scaled_width(), mote.get_image_width()));
    set_value(mote, kEffectsResize, -2);
    set_value(mote, kEffectsOpacity, 40 - random(11));
    set_value(mote, kEffectsSubOpacity, 20);
    // The opacity, 30 to 40 percent, is applied at once so that the mote does not first show at
    // the one it was created with.
    set_opacity_percent(mote, value(mote, kEffectsOpacity));
}

// Made to run tick after tick while the stage goes out. The clock decides how far it has got, and
// is read again after the steps that may have moved it.
void end_nightmare_stage(Frames& frames) {
    using namespace nightmare_stalks_stage_4_cpp;
    const Store w = working(frames);
    if (once(frames, LevelMarker::kStageChangeSound, nightmare_clock(frames) < kFadeEnds)) {
        call_play_sound(frames, 119, 1, 0, -4);
    }
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (e.is_animation("Grey Leaf")) e.destroy();
    });
    each_instance<PatternBackdrop>(frames, kObject210List,
                                   [](PatternBackdrop& v) { set_value(v, kVeilFlashTicks, kVeilHeldFlash); });
    shake_camera(frames, kChangeShake);
    const double clock = nightmare_clock(frames);
    // Loses a tenth per clock unit after the request: 4 units in gives 0.6, and 10 units in gives
    // 0.
    const std::uint8_t alpha = fade_alpha((100 - (clock - kStageEndRequested) * 10) / 100);
    for (int list : {kObject199List, kObject200List}) {
        each_instance<PatternBackdrop>(frames, list, [alpha](PatternBackdrop& b) { b.blend_color.a = alpha; });
    }
    // The swaying overlays go at once, unlike the backdrops, which fade and are destroyed at
    // kFadeEnds.
    each_instance<PatternBackdrop>(frames, kTitlePatternList, [](PatternBackdrop& o) { o.destroy(); });
    remove_stage_backdrops(frames);
    change_frame_sprites(frames, alpha, clock >= kFadeEnds);
    if (nightmare_clock(frames) >= kShortChangeFrom && nightmare_clock(frames) < kNextStage &&
        nightmare_stage(frames) != kSlowChangeStage) {
        w.set(kNightmareClock, kNextStage);
    }
    // A fresh reading, so a clock thrown forward just above moves to the next stage on the same
    // tick.
    if (nightmare_clock(frames) >= kNextStage) {
        w.add(kNightmareSet, 1);
        // Restarting also takes the clock out of this branch; otherwise the stage number would
        // rise again on the next tick.
        w.set(kNightmareClock, kClockRestart);
    }
}

void clear_dream_objects(Frames& frames) {
    using namespace nightmare_stalks_stage_4_cpp;
    clear_dream_shots(frames);
    each_instance(frames, kObject162List, [&](Sprite& piece) {
        // Pieces already destroyed on this tick are passed over, so that none puffs twice.
        if (is_stalk_piece(piece) && !is_destroyed(piece)) burst_stalk_piece(frames, piece);
    });
}
