// The Inti machine of the isi boss room, every unpaused tick: its parts
// eased toward their targets and put together, its controllers and hit
// effect kept on their parts, the hit body's modes, the floor tiles that
// arm it, and the drum core that the player beats until it discharges.
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "runtime/color.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace isi_inti_machine_cpp {

// The machine's last visit, in which its blast starts the scene.
constexpr double kLastVisit = 30;
// The floor tiles that arm the machine: tileset "5", frame 1 while active,
// 2 once pressed, and the damage type of the hit boxes that press them.
constexpr const char* kSwitchTileset = "5";
constexpr int kActiveTile = 1;
constexpr int kPressedTile = 2;
constexpr double kPressingDamage = 3;
// The drum core's charge: beats up to kChargeTimerFrom, then a timer that
// jumps to the blast and runs on to the discharge.
constexpr double kChargeTimerFrom = 5;
// The jump in run_isi_inti_charge sets the charge to exactly this value, and the blast is found by
// an equality test. The timer then adds sixtieths, so the discharge follows 30 sixtieths, or half
// a second, after the blast.
constexpr double kBlast = 100;
constexpr double kDischarge = 130;
constexpr int kDrumLastFrame = 11;
constexpr const char* kDrumBeat = "2,roadblock";
constexpr double kSparkSeconds = 0.15;
constexpr const char* kSparkBurst = "#Opacity,200,#SubOpacity,1600,#Resize,1000,AnimFrame,7,Width*,0.25,Height*,0.25,Filter,16696846";

bool part_is(const FrameObject& part, double id) { return value(part, kPartKind) == id; }
auto part_of(double id) {
    return [id](const FrameObject& part) { return part_is(part, id); };
}

// ---------------------------------------------------------------------------
// Assembly.

// A part's place and angle as one text: "x,y,angle".
std::string position_text(const Sprite& part) {
    // The order and the commas are a contract with held_anchor, which reads the tokens back by
    // position: 1 for x, 2 for y, 3 for the angle.
    return number_to_string(part.exact_x) + "," + number_to_string(part.exact_y) + "," +
           number_to_string(static_cast<float>(part.get_angle()));
}
void hold_position_text(Frames& frames, const Sprite& part) {
    // There is just one such text, so each call overwrites the anchor before it. Everything that
    // hangs on one part must be placed before the next part is held.
    global_value(frames, kGlobalValueScratch24).set_string(position_text(part));
}

// The anchor read back from the held text: x and y as integers, the angle
// as a number (or as an integer too).
struct Anchor {
    double x;
    double y;
    double angle;
};
Anchor held_anchor(Frames& frames, bool integer_angle) {
    const std::string text = global_value(frames, kGlobalValueScratch24).text();
    const std::string angle = get_token(text, 3, token_delimiter);
    // Any fraction in x and y is dropped here, so parts hung on the anchor work from whole pixels.
    // An empty angle token counts as 0 and is not handed to parse_number.
    return {static_cast<double>(string_to_int(get_token(text, 1, token_delimiter))),
            static_cast<double>(string_to_int(get_token(text, 2, token_delimiter))),
            integer_angle ? static_cast<double>(string_to_int(angle)) : (angle.empty() ? 0.0 : parse_number(angle))};
}
void place_on_anchor(Frames& frames, double part, const Anchor& a, double distance, double extra_angle) {
    call_story_isi_routine_a(frames, part, a.x, a.y, a.angle, distance, extra_angle);
}

// Parts 6 or 7 swing toward the x of part 4 or 5 (global value 0) and hang
// under it.
void swing_isi_inti_arm_parts(Frames& frames) {
    // The caller must have run hold_part_x for the matching post just before, since this global is
    // the only link between the post and the parts that follow it.
    const double x = global(frames, kGlobalCounter);
    // The comparison uses the rounded x because run_isi_inti_body rounds these parts at the end of
    // the tick. With a post resting at 200.4 the part stands at 200, and a plain comparison would
    // turn it on every tick although nothing moves.
    narrow(frames, kPartList, [&](const Sprite& p) { return p.exact_x != round_half_up(x); }, [&] {
        ObjectList& parts = frames.list(kPartList);
        each_selected(parts, [&](Sprite& p) {
            // The turn goes against the direction of travel at 600 degrees a second. With x = 200,
            // a part at 190 and a frame of 1/60 s, the sign is 1 and the target falls by 10.
            add_value(p, kIntiAngleTarget, -sign_of(x - p.exact_x) * 600 * frame_delta);
        });
        // Copying the target straight into the angle skips the easing, so ease_parts finds no gap
        // to close for these parts on the next tick.
        each_selected(parts, [](Sprite& p) { set_value(p, kPartAngle, value(p, kIntiAngleTarget)); });
    });
    each_selected(frames.list(kPartList), [&](Sprite& p) {
        // The move comes after the turn, because the turn is worked out from the distance still to
        // go, and this line closes that distance at once.
        p.set_position(x, 128);
        p.set_visible(true);
    });
}

// The first part of that id hands its x (and, with `point`, its action
// point) to global values 0 and 3.
void hold_part_x(Frames& frames, double id) {
    narrow(frames, kPartList, part_of(id),
           [&] { set_global(frames, kGlobalCounter, first_selected_of(frames, kPartList).exact_x); });
}
void hold_action_point(Frames& frames, double id) {
    narrow(frames, kPartList, part_of(id), [&] {
        // Point 0 of the part's image is used, not its position, so a foot follows the leg's
        // current frame and angle. Both legs share the same two globals, so each hold must be
        // followed by its own placing before the next hold.
        const Sprite& p = first_selected_of(frames, kPartList);
        set_global(frames, kGlobalCounter, p.get_image_point_x(0));
        set_global(frames, kGlobalScratch3, p.get_image_point_y(0));
    });
}
void place_on_held_point(Frames& frames, double id) {
    narrow_each(frames, kPartList, part_of(id), [&](Sprite& p) {
        p.set_position(global(frames, kGlobalCounter), global(frames, kGlobalScratch3));
    });
}

void carry_drum_bodies(Frames& frames) {
    narrow(frames, kPartList, part_of(kIntiDrum), [&] {
        narrow(frames, kNpcList, value_equals(kNpcType, kIntiDrumBody), [&] {
            ObjectList& drums = frames.list(kPartList);
            each_selected_pair<Sprite, Sprite>(frames.list(kNpcList), drums, [](Sprite& body, Sprite& drum) {
                // The body sits one full image height below the drum's own point, so it shifts if
                // the drum's frames differ in height.
                body.set_position(drum.exact_x, drum.exact_y + drum.get_image_height());
            });
            const Sprite& drum = first_selected_of(frames, kPartList);
            set_global(frames, kGlobalCounter, drum.exact_x);
            set_global(frames, kGlobalScratch3, drum.exact_y);
        });
    });
}

// Runs from the hub outward. The hub's place is held first and the arms and hit part are hung on
// it, then the top takes over as anchor for its two sides. The swings and feet come last, as they
// read the positions of other parts. Moving a step up would make it use the last tick's places or
// the wrong anchor.
void assemble_isi_inti_parts(Frames& frames) {
    if (progress(frames).has(kIsiBoss)) {
        narrow_each(
            frames, kPartList, [](const Sprite& p) { return p.get_frame() == 1 && p.is_animation("Inti"); },
            [](Sprite& p) { p.destroy(); });
    }
    carry_drum_bodies(frames);
    narrow(frames, kPartList, part_of(kIntiHub), [&] { hold_position_text(frames, first_selected_of(frames, kPartList)); });
    // While this flag is present the arms keep their last place, but the hit part, the top and its
    // sides still follow the hub.
    if (!working(frames).has(kStopInti)) {
        place_on_anchor(frames, kIntiLeftArm, held_anchor(frames, false), 96, 165);
        place_on_anchor(frames, kIntiRightArm, held_anchor(frames, false), 96, 15);
    }
    place_on_anchor(frames, kIntiHitPart, held_anchor(frames, false), 2, 90);
    narrow(frames, kPartList, part_of(kIntiTop), [&] {
        ObjectList& parts = frames.list(kPartList);
        // This must be read before the held text is replaced two lines below: here the text still
        // describes the hub, and the top takes only its x while its height stays fixed at 128.
        const double x = held_anchor(frames, true).x;
        each_selected(parts, [&](Sprite& p) { p.set_position(x, 128); });
        // From here the anchor is the top itself, so the two sides below hang on the top and not
        // on the hub.
        hold_position_text(frames, first_selected_of(frames, kPartList));
        each_selected(parts, [](Sprite& p) { p.set_visible(true); });
    });
    place_on_anchor(frames, kIntiTopLeft, held_anchor(frames, true), 160, 180);
    place_on_anchor(frames, kIntiTopRight, held_anchor(frames, true), 160, 0);
    // The same global carries first the left and then the right post's x, so each hold has to stay
    // directly ahead of the swing that reads it.
    hold_part_x(frames, kIntiLeftPost);
    narrow(frames, kPartList, part_of(kIntiLeftSwing), [&] { swing_isi_inti_arm_parts(frames); });
    hold_part_x(frames, kIntiRightPost);
    narrow(frames, kPartList, part_of(kIntiRightSwing), [&] { swing_isi_inti_arm_parts(frames); });
    hold_action_point(frames, kIntiLeftLeg);
    place_on_held_point(frames, kIntiLeftFoot);
    hold_action_point(frames, kIntiRightLeg);
    place_on_held_point(frames, kIntiRightFoot);
}

// ---------------------------------------------------------------------------
// The hit body's modes.

constexpr const char* kAllOpen = "1,1,1,1,1,1,1,1,1";
// Like its counterpart this has nine entries, one digit each. Both differ from the empty string
// that run_hit_body writes at the start of each tick, before a mode may replace it.
constexpr const char* kAllClosed = "0,0,0,0,0,0,0,0,0";
constexpr double kBodyBelowHub = 128;
constexpr int kBrokenHitFrame = 109;

void tint_machine(Frames& frames, const Color& c) {
    // This goes over all parts and controllers, whatever is selected at the time. The drums are
    // painted too, but run_isi_inti_body paints them white again later in the same tick, before
    // their own logic runs.
    each_instance<FrameObject>(frames, kPartList, [&](FrameObject& p) { tint_with(p, c); });
    each_instance<FrameObject>(frames, kBossControllerList, [&](FrameObject& ctl) { tint_with(ctl, c); });
}

void each_hit_effect(Frames& frames, void (*fn)(Sprite&)) {
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        // The callback is a plain function pointer, so a lambda passed here cannot capture
        // anything.
        if (value(e, kEffectsType) == kIntiHitEffect) fn(e);
    });
}

// The selected bodies hang under the hubs, the i-th under the i-th.
void hang_bodies_under_hubs(Frames& frames) {
    narrow(frames, kPartList, part_of(kIntiHub), [&] {
        each_selected_pair<Sprite, Sprite>(frames.list(kNpcList), frames.list(kPartList), [](Sprite& body, Sprite& hub) {
            body.set_position(hub.exact_x, hub.exact_y + kBodyBelowHub);
        });
    });
}

void set_weaknesses(Frames& frames, const char* weaknesses) {
    // Works on the bodies selected by the caller, so it belongs inside the narrowing made by
    // run_hit_body.
    each_selected(frames.list(kNpcList), [&](Sprite& body) { set_string(body, kNpcStrWeaknesses, weaknesses); });
}

void run_isi_inti_mode0(Frames& frames) {
    hang_bodies_under_hubs(frames);
    narrow(frames, kPartList, part_of(kIntiHitPart),
           [&] { set_global(frames, kGlobalCounter, value(first_selected_of(frames, kPartList), kIntiValue17)); });
    const Store w = working(frames);
    // In the middle both conditions hold and the second write wins, so the order of these two
    // lines matters. The shock is set by discharge_isi_inti, which runs after the hit body, so its
    // effect on the body shows from the next tick.
    if (w.number(kIntiShock) > 0) set_weaknesses(frames, "");
    if (w.number(kIntiShock) > 0 && w.number(kIntiInMiddle) == 1) set_weaknesses(frames, kAllClosed);
}

void flash_isi_inti_hurt(Frames& frames) {
    each_hit_effect(frames, [](Sprite& e) { tint_with(e, Color{255, 0, 0, 255}); });
    // The red band can span more than one tick. The marker keeps the same damage from being added
    // to the sum again while it lasts.
    if (once(frames, LevelMarker::kIntiHurtSpell, true)) {
        working(frames).add(kIntiSides, value(first_selected_of(frames, kNpcList), kNpcLastDamage));
    }
}

void run_isi_inti_mode1(Frames& frames) {
    narrow(
        frames, kNpcList,
        [](const FrameObject& body) { return value(body, kNpcVulnerable) <= -10 && value(body, kNpcVulnerable) > -15; },
        [&] {
            tint_machine(frames, Color{255, 0, 0, 255});
            flash_isi_inti_hurt(frames);
        });
    narrow(frames, kNpcList, [](const FrameObject& body) { return value(body, kNpcHealth) <= 0; }, [&] {
        // Mode 2 has no branch in run_isi_inti_modes, so from the next tick the body is no longer
        // moved, tinted or given weaknesses here. In the current tick it is still hung under the
        // hub below.
        working(frames).set(kIntiMode, 2);
        each_hit_effect(frames, [](Sprite& e) { e.force_frame(kBrokenHitFrame); });
    });
    hang_bodies_under_hubs(frames);
}

void run_isi_inti_modes(Frames& frames) {
    // The mode is read once, so a change made inside a mode function takes effect on the next tick
    // and two modes cannot run in one tick.
    const double mode = working(frames).number(kIntiMode);
    if (mode == 0) run_isi_inti_mode0(frames);
    if (mode == 1) {
        set_weaknesses(frames, kAllOpen);
        // White has to come before run_isi_inti_mode1, which may paint the red over it. The other
        // way round the red would be wiped at once.
        tint_machine(frames, Color::white());
        run_isi_inti_mode1(frames);
    }
}

// ---------------------------------------------------------------------------
// The floor tiles.

bool is_active_tile(const Sprite& tile) { return tile.is_animation(kSwitchTileset) && tile.get_frame() == kActiveTile; }

void trigger_isi_tile_press(Frames& frames) {
    if (value(player_controller(frames), kMotherCharacter) != 0) drop_isi_button_blocks(frames);
    narrow(
        frames, kPartList, [](const Sprite& p) { return part_is(p, kIntiDrum) && p.get_frame() == 1; },
        [&] {
            // A drum is armed only while it stands on frame 1. That is the frame an idle drum is
            // held on at the end of run_isi_inti_drum, so one in the middle of a beat is left as
            // it is.
            each_selected(frames.list(kPartList), [](Sprite& drum) { set_value(drum, kIntiDrumArmed, 1); });
            const Sprite& drum = first_selected_of(frames, kPartList);
            call_play_sound_all_object219_object69_randoms(frames, 34, 1.45, drum.exact_x, -8);
            call_spawn_effects_all_object219_object69_randoms(
                frames, "Front", drum.exact_x, drum.exact_y,
                "#Opacity,200,#SubOpacity,1600,#Resize,2300,AnimFrame,7,Width*,0.5,Height*,0.5,Filter,16696846");
        });
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (is_floor_tile_glow(e)) e.destroy();
    });
}

// The tile with the hit boxes that overlap it selected.
void press_isi_floor_tile(Frames& frames, Sprite& tile) {
    // The caller has already selected the boxes that overlap this tile, so this keeps those of the
    // right damage type. A box of another type may touch the tile without pressing it.
    narrow(frames, kRandomsList, value_equals(kRandomsDamageType, kPressingDamage), [&] {
        // Leaving frame 1 is also what stops a repeat: is_active_tile no longer matches, so the
        // same box cannot press this tile again on the next tick.
        tile.force_frame(kPressedTile);
        call_play_sound_all_object219_randoms(frames, 64, 1.8, tile.exact_x, -4);
        call_play_sound_all_object219_randoms(frames, 13, 1, tile.exact_x, 0);
        // Halfway between the two side edges: with edges at 100 and 132 the burst appears at x =
        // 116.
        const float middle = static_cast<float>(tile.get_box_edge(2) + tile.get_box_edge(0)) * 0.5f;
        call_spawn_effects_all_object219_randoms(frames, "Front", middle, tile.get_box_edge(1) + 10, kSparkBurst);
        tint_with(tile, Color::white());
        // Removing the age ends the blinking, since blink_isi_floor_tiles returns when it is
        // absent. The white tint above clears any grey left from the current blink.
        working(frames).remove(kFlashTileAge);
        trigger_isi_tile_press(frames);
    });
}

void arm_isi_inti_core(Frames& frames) {
    // Arms the same frame 1 drums as a real press would, but without the sound, the burst or the
    // dropped blocks, which suits a machine that is switched on without being hit.
    each_instance(frames, kPartList, [](Sprite& p) {
        if (part_is(p, kIntiDrum) && p.get_frame() == 1) set_value(p, kIntiDrumArmed, 1);
    });
}

// The active tiles show grey for the last 5 of every 25 sixtieths.
void flash_isi_floor_tiles(Frames& frames) {
    Store w = working(frames);
    ObjectList& tiles = frames.list(kTileList);
    if (w.number(kFlashTileAge) >= 20) each_selected(tiles, [](Sprite& t) { tint_with(t, Color{102, 102, 102, 255}); });
    if (w.number(kFlashTileAge) >= 25) {
        // Subtracting 25 instead of setting 0 keeps the remainder, so the blink does not drift
        // with the frame rate. An age of 25.5 goes grey on the line above, then back to white
        // here, and carries on from 0.5.
        w.subtract(kFlashTileAge, 25);
        each_selected(tiles, [](Sprite& t) { tint_with(t, Color::white()); });
    }
}

void press_isi_floor_tiles(Frames& frames) {
    narrow_each(frames, kTileList, is_active_tile, [&](Sprite& tile) {
        // The selection of boxes is made anew for each tile, so one tile's overlap does not count
        // for another.
        select_where(frames, kRandomsList, [&](const FrameObject& box) { return tile.overlaps(box); },
                     [&] { press_isi_floor_tile(frames, tile); });
    });
}

void check_isi_floor_tiles(Frames& frames) {
    // The flag is removed inside the narrowing, so the request stays pending until an active tile
    // is found. The tiles are then set to pressed without effects.
    narrow(frames, kTileList, is_active_tile, [&] {
        each_selected(frames.list(kTileList), [](Sprite& tile) { tile.force_frame(kPressedTile); });
        working(frames).remove(kCheckIfOn);
        arm_isi_inti_core(frames);
    });
}

void blink_isi_floor_tiles(Frames& frames) {
    narrow(frames, kTileList, is_active_tile, [&] {
        Store w = working(frames);
        // The presence of the age is the on switch for the blink. Its value may be 0 and the tiles
        // still blink.
        if (!w.has(kFlashTileAge)) return;
        w.add(kFlashTileAge, sixtieths());
        // White is the default for the tick, and the flash afterwards paints grey over it from age
        // 20 on.
        each_selected(frames.list(kTileList), [](Sprite& tile) { tint_with(tile, Color::white()); });
        flash_isi_floor_tiles(frames);
    });
}

// ---------------------------------------------------------------------------
// The drum core.

int drum_spark_frame() { return random(3) + 68; }

// A spark off the first selected drum, every 0.15 s however many drums
// are armed.
void spark_isi_inti_drum(Frames& frames) {
    if (!every(frames, LevelTimer::kIntiDrumSparks, kSparkSeconds)) return;
    const Sprite& drum = first_selected_of(frames, kPartList);
    const int h = drum.get_image_height();
    const int w = drum.get_image_width();
    const int dy = random(2 * h);
    const int dx = random(2 * w);
    // The ranges are twice the image size and start one size before the drum's point, so the
    // sparks spread evenly around it. For a drum at x = 300 and 40 wide, dx = 0 gives 260 and dx =
    // 40 gives 300.
    Sprite& spark = spawn_at(frames, create_Effects, drum.exact_x - w + dx, drum.exact_y - h + dy, kLayerFront);
    spark.force_frame(drum_spark_frame());
    set_value(spark, kEffectsOpacity, 200);
    set_value(spark, kEffectsSubOpacity, 1600);
    spark.set_angle(static_cast<float>(random(4) * 90));
}

// With the drums selected: a beat plays each drum that has not blasted and
// charges those that are armed.
void hit_isi_inti_drum(Frames& frames) {
    narrow(
        frames, kPartList,
        [](const FrameObject& d) { return value(d, kIntiDrumBlasted) == 0 && value(d, kIntiDrumCharge) < kBlast; },
        [&] {
            ObjectList& drums = frames.list(kPartList);
            call_play_sound_all_object69(frames, 36, 1.1, 0, -8);
            each_selected(drums, [](Sprite& d) {
                // The mark lasts for the rest of this tick and becomes kDrumPlaying early in the
                // next. Either way the drum is not idle, which holds back the jump to the blast
                // until the beat has played out.
                set_value(d, kIntiDrumBeat, kDrumJustBeaten);
                d.resume_animation();
                d.set_animation_speed(35);
            });
            each_selected(drums, [](Sprite& d) {
                // An unarmed drum still sounds and moves, but gains no charge.
                if (value(d, kIntiDrumArmed) == 1) add_value(d, kIntiDrumCharge, 1);
            });
        });
}

void spark_isi_inti_charge(Frames& frames) {
    ObjectList& drums = frames.list(kPartList);
    // The blue lasts one tick, because run_isi_inti_body paints the drums white before their logic
    // runs. The drum therefore flickers faster as sparks come more often.
    each_selected(drums, [](Sprite& d) { tint_with(d, Color{14, 198, 254, 255}); });
    const Sprite& drum = first_selected_of(frames, kPartList);
    const int h = drum.get_image_height();
    const int w = drum.get_image_width();
    // The random numbers are drawn into locals first. Drawn inside the call, their order would be
    // left to the compiler, as C++ does not fix the order in which arguments are evaluated.
    const int angle = random(4) * 90;
    const int frame = drum_spark_frame();
    const int dy = random(2 * h);
    const int dx = random(2 * w);
    call_spawn_effects_all_object69(frames, kCollisionsLayerName, drum.exact_x - w + dx, drum.exact_y - h + dy,
                                    "#Opacity,200,#SubOpacity,1600,AnimFrame," + std::to_string(frame) + ",Angle," +
                                        std::to_string(angle));
}

// The pointer is dereferenced directly, so callers need at least one controller in the list.
const FrameObject& first_controller(Frames& frames) { return *frames.list(kBossControllerList).first_instance(); }

void blast_isi_inti(Frames& frames) {
    const Sprite& drum = first_selected_of(frames, kPartList);
    const double x = drum.exact_x;
    const double y = drum.exact_y;
    call_play_sound_all_object69(frames, 34, 0.55, x, -6);
    call_spawn_effects_all_object69(
        frames, kCollisionsLayerName, x, y,
        "#Opacity,200,#SubOpacity,1600,#Resize,2400,AnimFrame,7,Width*,0.5,Height*,0.5,Filter,16696846");
    const FrameObject& controller = first_controller(frames);
    call_spawn_randoms_all_object69(
        frames, kFrontLayerName, x, y,
        "#Type,5,#Value2,10,!String,Blue Puff,#Value6,1.5,#Value3,-90,#Value4,333,#DamageType,1,#Value5," +
            number_to_string(point_distance(x, y, controller.exact_x, controller.exact_y)));
    each_selected(frames.list(kPartList), [](Sprite& d) { set_value(d, kIntiDrumBlasted, 1); });
    if (isi_step(frames) == kLastVisit) {
        call_start_cutscene_all_object69(frames, 2);
        // What counts is that the key is present, not its 0: run_isi_inti_body tests it with has
        // and then stops checking the floor tiles for presses.
        working(frames).insert(kNoPower, 0);
    }
}

void flash_discharge(Frames& frames) {
    const Sprite& view = reference_object(frames);
    call_spawn_effects_all_object69(frames, kHudLayerName, view.exact_x, view.exact_y,
                                    "AnimFrame,23,#Opacity,40,#SubOpacity,200,#Type,16,Back,Width," +
                                        number_to_string(global(frames, kGlobalPlayWidth)) + ",Height," +
                                        number_to_string(global(frames, kGlobalPlayHeight)));
}

void discharge_isi_inti(Frames& frames) {
    const double x = first_selected_of(frames, kPartList).exact_x;
    Store w = working(frames);
    // This test and the one for the last visit are independent, so both sets of effects play if
    // both hold.
    if (w.number(kIntiInMiddle) == 1) {
        call_play_sound_all_object69(frames, 54, 0.8, x, -10);
        call_play_sound_all_object69(frames, 65, 0.7, x, -10);
        flash_discharge(frames);
        shake_camera(frames, 15, 15);
        w.set(kIntiShock, 1);
    }
    if (isi_step(frames) == kLastVisit) {
        call_play_sound_all_object69(frames, 54, 0.8, x, -6);
        call_play_sound_all_object69(frames, 65, 0.7, x, -2);
        flash_discharge(frames);
        const FrameObject& controller = first_controller(frames);
        call_spawn_randoms_all_object69(
            frames, kFrontLayerName, controller.exact_x, controller.exact_y,
            "#Type,5,#Value2,10,#Value6,1.5,#Value3,0,#Value4,600,#Value5,224,#DamageType,1,!String,Blue Puff");
        call_spawn_randoms_all_object69(
            frames, kFrontLayerName, controller.exact_x, controller.exact_y,
            "#Type,5,#Value2,10,#Value6,1.5,#Value3,-180,#Value4,600,#Value5,224,#DamageType,1,!String,Blue Puff");
        shake_camera(frames, 30, 25);
    }
}

// A narrowing of the drums by their charge.
template <typename Test>
auto charge_where(Test test) {
    // The test is captured by copy, so the returned predicate stays valid after this function has
    // ended.
    return [test](const FrameObject& d) { return test(value(d, kIntiDrumCharge)); };
}

// The spark timer runs down by `cost` where the charge is in its band.
void spend_spark_timer(Frames& frames, bool (*in_band)(double), double cost) {
    narrow(
        frames, kPartList,
        [&](const FrameObject& d) { return in_band(value(d, kIntiDrumCharge)) && value(d, kIntiDrumSparkTimer) >= cost; },
        [&] {
            // Taking off the cost and not clearing the timer keeps the remainder: at charge 3 a
            // timer of 10.2 drops to 0.2. The cost is thus the spacing of sparks in sixtieths.
            each_selected(frames.list(kPartList), [&](Sprite& d) { add_value(d, kIntiDrumSparkTimer, -cost); });
            // Serves as a flag for run_isi_inti_charge. It is raised to 1 however many drums paid,
            // so there is at most one spark a tick, and run_isi_inti_drum clears it beforehand.
            set_global(frames, kGlobalCounter, 1);
        });
}

void run_isi_inti_charge(Frames& frames) {
    narrow(frames, kPartList, charge_where([](double c) { return c >= kChargeTimerFrom; }), [&] {
        ObjectList& drums = frames.list(kPartList);
        // The step comes before the jump so that a drum sent to 100 is still at exactly 100 when
        // the blast is tested below. On the next tick the step takes it past 100, which keeps the
        // blast from repeating.
        each_selected(drums, [](Sprite& d) { add_value(d, kIntiDrumCharge, sixtieths()); });
        narrow_each(
            frames, kPartList,
            [](const FrameObject& d) { return value(d, kIntiDrumCharge) < kBlast && value(d, kIntiDrumBeat) == kDrumIdle; },
            [](Sprite& d) { set_value(d, kIntiDrumCharge, kBlast); });
    });
    // The three bands do not overlap and the charge is not changed between them, so a drum pays at
    // most once a tick. Sparks come every 10, then 4, then 2 sixtieths as the charge grows, and
    // the last band also covers the wait between blast and discharge.
    spend_spark_timer(frames, [](double c) { return c < 4; }, 10);
    spend_spark_timer(frames, [](double c) { return c >= 4 && c < 6; }, 4);
    spend_spark_timer(frames, [](double c) { return c >= 6; }, 2);
    if (global(frames, kGlobalCounter) == 1) spark_isi_inti_charge(frames);
    narrow(frames, kPartList, charge_where([](double c) { return c == kBlast; }), [&] { blast_isi_inti(frames); });
    narrow(frames, kPartList, charge_where([](double c) { return c >= kDischarge; }), [&] {
        each_selected(frames.list(kPartList), [](Sprite& d) {
            // Clearing these values returns the drum to its unarmed state, so a floor tile has to
            // arm it again before beats can charge it.
            for (int k : {kIntiDrumBlasted, kIntiDrumCharge, kIntiValue17, kIntiDrumValue15, kIntiDrumArmed}) {
                set_value(d, k, 0);
            }
        });
        discharge_isi_inti(frames);
    });
}

// With the drum cores selected.
void run_isi_inti_drum(Frames& frames) {
    ObjectList& drums = frames.list(kPartList);
    // The look follows the armed value every tick, so other code only needs to set that value and
    // not the animation.
    narrow_each(frames, kPartList, value_equals(kIntiDrumArmed, 0), [](Sprite& d) { d.set_animation("Inti Drum"); });
    narrow(frames, kPartList, value_equals(kIntiDrumArmed, 1), [&] {
        each_selected(drums, [](Sprite& d) { d.set_animation("Inti Drum 2"); });
        spark_isi_inti_drum(frames);
    });
    // This must precede the check for a new beat. Placed after it, a fresh mark would turn into
    // kDrumPlaying in the tick in which it was set.
    narrow_each(frames, kPartList, value_equals(kIntiDrumBeat, kDrumJustBeaten),
                [](Sprite& d) { set_value(d, kIntiDrumBeat, kDrumPlaying); });
    Sprite& player = player_sprite(frames);
    if (string(player, kRobinStrInteract) == kDrumBeat) {
        // The request is cleared as it is taken, so one interaction counts as one beat and not one
        // for each tick.
        set_string(player, kRobinStrInteract, "");
        hit_isi_inti_drum(frames);
    }
    narrow(frames, kPartList, [](const Sprite& d) { return d.get_frame() == kDrumLastFrame; }, [&] {
        each_selected(drums, [](Sprite& d) {
            d.force_frame(1);
            // Turning idle here, ahead of the charge step, lets a drum with enough charge jump to
            // the blast in this same tick.
            set_value(d, kIntiDrumBeat, kDrumIdle);
        });
        call_play_sound_all_object69(frames, 41, 1.4, 0, -3);
    });
    // The charge builds only while the player's move is kStateBolt; otherwise anything below 100
    // falls back to 0. From 100 on, the blast and the discharge run their course whatever the
    // player does.
    if (value(player_controller(frames), kMotherMove1) != kStateBolt) {
        narrow_each(frames, kPartList, charge_where([](double c) { return c < kBlast; }),
                    [](Sprite& d) { set_value(d, kIntiDrumCharge, 0); });
    }
    narrow(frames, kPartList, charge_where([](double c) { return c > 0; }), [&] {
        each_selected(drums, [](Sprite& d) { add_value(d, kIntiDrumSparkTimer, sixtieths()); });
        // The flag must be cleared before the spark timers are spent, because this global is also
        // used for positions earlier in the tick and could hold 1 by chance.
        set_global(frames, kGlobalCounter, 0);
        run_isi_inti_charge(frames);
    });
    // Keeps resting drums on frame 1, which trigger_isi_tile_press and arm_isi_inti_core require
    // before they arm one.
    narrow_each(frames, kPartList, value_equals(kIntiDrumBeat, kDrumIdle), [](Sprite& d) { d.force_frame(1); });
}

// ---------------------------------------------------------------------------
// The body.

constexpr double kEasingRate = 12;
constexpr double kControllerReach = 16;

void ease_parts(Frames& frames) {
    narrow(frames, kPartList, [](const FrameObject& p) { return value(p, kPartKind) >= 0; }, [&] {
        ObjectList& parts = frames.list(kPartList);
        // Each tick closes a share of the remaining gap, so parts start fast and settle slowly. At
        // 60 ticks a second the share is 0.2: an angle going from 0 to 90 moves 18 degrees, then
        // 14.4.
        const auto rate = static_cast<float>(frame_delta * kEasingRate);
        auto ease_angle = [&](Sprite& p, int k, int target) {
            const auto a = static_cast<float>(value(p, k));
            const auto b = static_cast<float>(value(p, target));
            set_value(p, k, rotate_angle_toward(a, b, angle_between(a, b) * rate));
        };
        each_selected(parts, [&](Sprite& p) { ease_angle(p, kPartAngle, kIntiAngleTarget); });
        each_selected(parts, [&](Sprite& p) { ease_angle(p, kPartRingAngle, kIntiRingAngleTarget); });
        each_selected(parts, [&](Sprite& p) {
            add_value(p, kPartRingRadius, (value(p, kIntiRadiusTarget) - value(p, kPartRingRadius)) * frame_delta * kEasingRate);
        });
    });
}

void turn_to_own_angle(Sprite& p) { p.set_angle(static_cast<float>(value(p, kPartAngle))); }

// The controllers that ride on a hub stand 16 pixels off it, square to its
// angle, and turn with it.
void carry_controllers(Frames& frames) {
    narrow(frames, kBossControllerList, value_equals(kIntiControllerRider, kIntiControllerOnHub), [&] {
        narrow(frames, kPartList, part_of(kIntiHub), [&] {
            ObjectList& controllers = frames.list(kBossControllerList);
            ObjectList& hubs = frames.list(kPartList);
            each_selected_pair<Sprite, Sprite>(controllers, hubs, [](Sprite& c, Sprite& hub) {
                // The 90 degrees turn the hub's angle into the direction out of its upper side. At
                // hub angle 0 this gives cos 0 and sin -1, so the controller stands 16 pixels
                // above; its own x offset is added without being turned.
                const double a = hub.get_angle() - 90.0;
                c.set_position(cos_degrees(a) * kControllerReach + hub.exact_x + value(c, kIntiControllerOffsetX),
                               sin_degrees(a) * kControllerReach + hub.exact_y);
            });
            each_selected(controllers, [](Sprite& c) { c.move_to_front(); });
            each_selected_pair<Sprite, Sprite>(controllers, hubs,
                                               [](Sprite& c, Sprite& hub) { c.set_angle(hub.get_angle()); });
        });
    });
}

// The hit effect shows on part 10, just in front of it.
void carry_hit_effects(Frames& frames) {
    narrow(frames, kPartList, part_of(kIntiHitPart), [&] {
        narrow(frames, kEffectsList, value_equals(kEffectsType, kIntiHitEffect), [&] {
            ObjectList& effects = frames.list(kEffectsList);
            ObjectList& parts = frames.list(kPartList);
            each_selected_pair<Sprite, Sprite>(effects, parts, [](Sprite& e, Sprite& p) {
                // The effect's own value lifts it above the part, as y grows downward.
                e.set_position(p.exact_x, p.exact_y - value(e, kEffectsVariable3));
            });
            each_selected_pair<Sprite, Sprite>(effects, parts, [](Sprite& e, Sprite& p) { e.move_front(p); });
            each_selected_pair<Sprite, Sprite>(effects, parts, [](Sprite& e, Sprite& p) { e.set_angle(p.get_angle()); });
        });
    });
}

void run_hit_body(Frames& frames) {
    narrow(frames, kNpcList, value_equals(kNpcType, kIntiHitBody), [&] {
        each_selected(frames.list(kNpcList), [](Sprite& body) {
            // Weaknesses are cleared every tick and a mode must grant them again, so a body in a
            // mode without a branch has none.
            set_string(body, kNpcStrWeaknesses, "");
            set_value(body, kNpcDeathStyle, 2);
        });
        set_global(frames, kGlobalCounter, 0);
        run_isi_inti_modes(frames);
    });
}

}  // namespace isi_inti_machine_cpp

void run_isi_inti_body(Frames& frames) {
    using namespace isi_inti_machine_cpp;
    // Easing comes first so that the hub's new angle is set before the assembly reads it.
    // Otherwise everything hung on the hub would trail it by one tick.
    ease_parts(frames);
    narrow(frames, kPartList, part_of(kIntiHub), [&] {
        ObjectList& hubs = frames.list(kPartList);
        each_selected(hubs, turn_to_own_angle);
        each_selected(hubs, [](Sprite& hub) { hub.set_visible(true); });
    });
    assemble_isi_inti_parts(frames);
    narrow_each(frames, kPartList, [](const FrameObject& p) { return !part_is(p, kIntiHub); }, [](Sprite& p) {
        // The hub is left out so that it keeps its fractional position, while the parts placed
        // around it are snapped to whole pixels. Rounding must follow the assembly, which sets
        // these positions anew.
        p.set_position(round_half_up(p.exact_x), round_half_up(p.exact_y));
    });
    // This and the next call cover frames 4 to 6 and 8 to 10. Frame 7 lies between them and is not
    // turned here.
    narrow_each(
        frames, kPartList, [](const Sprite& p) { return p.get_frame() > 3 && p.get_frame() < 7; }, turn_to_own_angle);
    narrow_each(
        frames, kPartList, [](const Sprite& p) { return p.get_frame() > 7 && p.get_frame() < 11; }, turn_to_own_angle);
    carry_controllers(frames);
    carry_hit_effects(frames);
    run_hit_body(frames);
    const Store w = working(frames);
    // Tiles are handled before the drums, so a drum armed by a press already counts as armed when
    // its logic runs below in the same tick.
    if (!w.has(kNoPower) && w.number(kCutsceneNo) != 3) press_isi_floor_tiles(frames);
    if (w.has(kCheckIfOn)) check_isi_floor_tiles(frames);
    blink_isi_floor_tiles(frames);
    narrow(frames, kPartList, part_of(kIntiDrum), [&] {
        // This undoes both the red of a hurt machine and the blue of the last spark, before the
        // drum logic may tint the drums again.
        each_selected(frames.list(kPartList), [](Sprite& drum) { tint_with(drum, Color::white()); });
        run_isi_inti_drum(frames);
    });
}
