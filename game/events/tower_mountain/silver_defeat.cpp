// The tower boss fight's end in stage 3, and what it does every tick in
// every stage: the boss held between the walls and turned, his picture on
// him, and his life on the boss bar.
#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_silver.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/robin.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/silver_fight.h"
#include "game/events/tower_mountain/silver_steps.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

namespace silver_defeat_cpp {

// Runs the stage-3 ending off one clock, kSilverDeath, and also places the boss and feeds his life
// bar on each tick. The clock leaves 0 when a boss's health is gone, then leads through the anger,
// the exit dash and a clean-up that empties the working store. While he lives, his picture is set
// from the boss's own position; once the clock runs, the sinking step moves it toward the stored
// spot and line instead. The driver therefore calls the placing for living bosses only, and the
// bar after everything else.
constexpr double kStageThree = 3;

// The defeat's clock, growing by 60 a second: the anger from 100, the exit
// as a dash from 200 (the boss hidden), the end at 260.
constexpr double kAngerAt = 100;
// A mark ends its step's window: the clock jumps to it, so the step runs on one tick only. A clock
// of 100.5 becomes 110, which leaves 90 more, or 1.5 seconds, until the exit at 200. The window
// has to stay wider than one tick's growth, or a tick could step over it.
constexpr double kAngerMark = 110;
constexpr double kExitAt = 200;
constexpr double kExitMark = 210;
constexpr double kEndAt = 260;
// The picture eases to his spot at 15 times the tick's share of the gap
// and sinks at 300 pixels a second onto his line.
constexpr double kEaseRate = 15;
constexpr double kSinkSpeed = 300;
constexpr int kAngerFrame = 3;
// The companions run off 52 pixels to each side of his spot at the end.
constexpr double kCompanionOffset = 52;
constexpr double kCompanionRunSpeed = 350;
template <typename Fn>
void each_picture(Frames& frames, Fn&& fn) {
    each_instance(frames, kSilverList, fn);
}
template <typename Fn>
void each_companion(Frames& frames, Fn&& fn) {
    each_instance(frames, kDemoList, [&](Sprite& actor) {
        if (is_companion(actor)) fn(actor);
    });
}

void start_defeat(Frames& frames) {
    call_play_sound_all_npc(frames, 78, 0.9, 0, 0);
    call_play_sound_all_npc(frames, 63, 0.9, 0, 0);
    const Sprite& view = reference_object(frames);
    call_spawn_effects_all_npc(frames, "Text", view.exact_x, view.exact_y, kSilverViewFlash);
    shake_camera(frames, 30);
    set_global(frames, kGlobalHitPause, 25);
    each_picture(frames, [](Sprite& picture) { restart_animation(picture, "Stumble"); });
    set_value(player_sprite(frames), kRobinIdle, 0);
    // Closes the test for 0 in run_silver_defeat, so the defeat starts once, and lets the clock
    // grow from this same tick.
    working(frames).set(kSilverDeath, 1);
    call_update_music_all_npc(frames, 0, 1, 2, 0);
    each_companion(frames, [](Sprite& actor) {
        set_actor_animation(actor, "Default");
        set_value(actor, kDemoNextAnim, 0);
        set_value(actor, kDemoAnimStart, 0);
    });
}

// The picture eases toward his spot and sinks, but never below his line.
void sink_picture(Frames& frames) {
    const Store w = working(frames);
    const double spot_x = w.number(kSilverSpot);
    const double line = w.number(kSilverLine);
    each_picture(frames, [&](Sprite& picture) {
        const double x = picture.exact_x;
        const double y = picture.exact_y;
        // At a tick of 1/60 second the share is 15/60, a quarter of the gap. With the line at 500,
        // a picture at 400 moves down 25 by easing and 5 by sinking, to 430.
        picture.set_position(x + kEaseRate * frame_delta * (spot_x - x),
                             y + kEaseRate * frame_delta * (line - y) + kSinkSpeed * frame_delta);
        // The driver whitens the pictures only for a living boss, so the red of his last hit has
        // to be taken off here.
        tint_with(picture, Color::white());
    });
    // The constant sinking would carry the picture past the line: from 498 with the line at 500 it
    // reaches 503.5 and is set back to 500.
    each_picture(frames, [&](Sprite& picture) {
        if (picture.get_y() > line) picture.set_y(line);
    });
}

// Requiring a shown picture rules out a match once fly_off has hidden it.
bool shows_anger_frame(const Sprite& picture) {
    return picture.is_animation("Anger") && picture.get_frame() == kAngerFrame && shown(picture);
}

void roar(Frames& frames) {
    const Sprite* angry = first_instance_where(frames, kSilverList, shows_anger_frame);
    // The roar waits for the picture's frame, not for the clock, and the position is read only
    // after the test that a picture was found.
    if (!once(frames, LevelMarker::kSilverAngerRoar, angry != nullptr)) return;
    const double x = angry->exact_x;
    call_play_sound_all_n_silver(frames, 92, 1.4, x, 0);
    call_play_sound_all_n_silver(frames, 23, 1.4, x, -4);
    shake_camera(frames, 8);
}

// He leaves as a dash straight up from where his picture stands, to 200
// pixels above the frame's top.
void fly_off(Frames& frames) {
    // Moves the clock out of the exit's window before the next tick, leaving 50 more, a little
    // under a second, until the end.
    working(frames).set(kSilverDeath, kExitMark);
    each_picture(frames, [](Sprite& picture) { picture.set_visible(false); });
    const Sprite& picture = first_sprite(frames, kSilverList);
    const double x = picture.get_x();
    call_start_silver_dash(frames, x, picture.get_y(), x + 2, -200, 0);
}

void end_fight(Frames& frames) {
    // Has to be read before the working store is cleared further down, which removes the spot too.
    const double spot_x = working(frames).number(kSilverSpot);
    each_companion(frames, [&](Sprite& actor) {
        // With the spot at 2700, the left companion's target is 2648 and the other's 2752.
        const double side = value(actor, kDemoId) == kLeftCompanion ? -1 : 1;
        set_value(actor, kDemoMoveX, spot_x + side * kCompanionOffset);
    });
    each_companion(frames, [&](Sprite& actor) {
        set_value(actor, kDemoSpeedX, kCompanionRunSpeed);
        set_actor_animation(actor, "Run");
        set_value(actor, kDemoNextAnim, 0);
        set_value(actor, kDemoAnimStart, 0);
        // Uses the target from the pass above: an actor at 2700 bound for 2648 gets -1.
        set_value(actor, kDemoDirection, sign_of(value(actor, kDemoMoveX) - actor.exact_x));
    });
    each_picture(frames, [](Sprite& picture) { picture.destroy(); });
    frames.working().clear();
    // Inserted after the clear, which would otherwise remove it along with the fight's keys.
    working(frames).insert(kBoogey, 0);
    set_flag(frames, LevelFlag::kSilverFight, false);
    // Applies only at exactly 0, where the fight's extra life is off as well.
    if (global(frames, kGlobalDifficulty) == 0) set_value(reference_object(frames), kReferenceHealth, 100);
}

// The i-th picture follows the i-th selected boss, counting round them.
template <typename Fn>
void each_picture_with_boss(Frames& frames, Fn&& fn) {
    // At least one boss must be selected, because the result is dereferenced directly. With a
    // single boss, each picture is paired with him.
    ObjectList& bosses = frames.list(kNpcList);
    int i = 0;
    each_picture(frames, [&](Sprite& picture) { fn(picture, *bosses.get_nth_selected(i++)); });
}

void shake_hurt_pictures(Frames& frames) {
    narrow(frames, kNpcList, [](const Sprite& boss) { return in_hurt_window(boss); },
           [&] {
               each_picture_with_boss(frames, [](Sprite& picture, const FrameObject& boss) {
                   shake_on_owner(picture, boss, kBodyShake);
               });
               // The red goes on all the pictures while a boss is in his hurt window, not just on
               // the one paired with him.
               each_picture(frames, [](Sprite& picture) { tint_with(picture, Color{255, 0, 0, 255}); });
           });
}

}  // namespace silver_defeat_cpp

// The steps fall through in order and read the clock afresh, so a death is noticed, the clock
// grows and the picture starts to sink within one tick. The end comes last because it clears the
// keys that the other steps read.
void run_silver_defeat(Frames& frames) {
    using namespace silver_defeat_cpp;
    Store w = working(frames);
    if (w.number(kSilverDeath) == 0) {
        narrow(frames, kNpcList, [](const Sprite& npc) { return value(npc, kNpcHealth) <= 0 && is_silver_boss(npc); },
               [&] { start_defeat(frames); });
    }
    if (w.number(kSilverDeath) >= 1) {
        w.add(kSilverDeath, sixtieths());
        sink_picture(frames);
    }
    if (w.number(kSilverDeath) >= kAngerAt && w.number(kSilverDeath) < kAngerMark) {
        each_picture(frames, [](Sprite& picture) { restart_animation(picture, "Anger"); });
        w.set(kSilverDeath, kAngerMark);
    }
    roar(frames);
    if (w.number(kSilverDeath) >= kExitAt && w.number(kSilverDeath) < kExitMark) fly_off(frames);
    if (w.number(kSilverDeath) >= kEndAt) end_fight(frames);
}

void place_silver_sprites(Frames& frames) {
    using namespace silver_defeat_cpp;
    const Store w = working(frames);
    ObjectList& bosses = frames.list(kNpcList);
    // He turns to the player only while standing or walking; an attack or a stagger keeps the
    // direction it has. Stage 3 is left out, so its direction is not changed here unless it is 0.
    if (progress(frames).number(kWatchmanBattle) != kStageThree && w.number(kSilverBehave) <= 0) {
        const double player = player_x(frames);
        each_selected(bosses, [&](Sprite& boss) { set_value(boss, kNpcDirection, sign_of(player - boss.exact_x)); });
    }
    // A direction of 0, as when both stand at the same x, would make the picture's width 0 below.
    each_selected(bosses, [](Sprite& boss) {
        if (value(boss, kNpcDirection) == 0) set_value(boss, kNpcDirection, 1);
    });
    if (w.has(kSilverLeftWall)) {
        const double wall = w.number(kSilverLeftWall);
        each_selected(bosses, [&](Sprite& boss) {
            if (value(boss, kNpcX) < wall) set_value(boss, kNpcX, wall);
        });
    }
    // Set-up inserts both walls as 0, and update_silver_timers fills them in earlier in the tick.
    // Placing him before that would pull him to x 0 through this test.
    if (w.has(kSilverRightWall)) {
        const double wall = w.number(kSilverRightWall);
        each_selected(bosses, [&](Sprite& boss) {
            if (value(boss, kNpcX) > wall) set_value(boss, kNpcX, wall);
        });
    }
    // Only the sprite's position is rounded; kNpcX keeps its fraction. Walking at 30 pixels a
    // second adds 0.5 on a 1/60 second tick, and rounding the stored value would distort that
    // speed.
    each_selected(bosses, [](Sprite& boss) { boss.set_x(round_half_up(value(boss, kNpcX))); });
    each_selected(bosses, [](Sprite& boss) { boss.set_y(round_half_up(value(boss, kNpcY))); });
    each_picture_with_boss(frames, [](Sprite& picture, const FrameObject& boss) {
        picture.set_position(round_half_up(value(boss, kNpcX)), round_half_up(value(boss, kNpcY)));
    });
    each_picture_with_boss(frames, [](Sprite& picture, const FrameObject& boss) {
        // Doubles the image's size and lets the direction give the sign: an image 40 wide becomes
        // 80 or -80.
        set_width(picture, 2.0 * picture.get_image_width() * value(boss, kNpcDirection));
    });
    // Comes after the placing, which would overwrite the shake's offset.
    shake_hurt_pictures(frames);
}

void update_silver_life_bar(Frames& frames) {
    using namespace silver_defeat_cpp;
    ObjectList& items = frames.list(kHudItemList);
    // Stages 1 and 2 count his life in the working keys, not in the NPC's health, so the bar reads
    // the keys there.
    if (progress(frames).number(kWatchmanBattle) != kStageThree) {
        const Store w = working(frames);
        each_selected(items, [&](Sprite& item) {
            set_value(item, kBossBarHealth, w.number(kSilverLife));
            set_value(item, kBossBarMaxHealth, w.number(kSilverLifeMax));
        });
        return;
    }
    // There is no health test here, so a boss at 0 still reports his health to the bar.
    narrow(frames, kNpcList, is_silver_boss, [&] {
        ObjectList& bosses = frames.list(kNpcList);
        each_selected_pair(items, bosses, [](Sprite& item, Sprite& boss) {
            set_value(item, kBossBarHealth, value(boss, kNpcHealth));
        });
        each_selected_pair(items, bosses, [](Sprite& item, Sprite& boss) {
            set_value(item, kBossBarMaxHealth, value(boss, kNpcMaxHealth));
        });
    });
}
