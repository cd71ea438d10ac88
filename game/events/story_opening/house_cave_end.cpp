// The end of the cave (house room 23), scene "avslut_cave", in two phases.
// While "panning" holds, a red backdrop scrolls sideways, six large props
// sweep across the view on a wave with debris circling them, strips scroll
// along the top and the bottom, and explosions and rumble fill the room.
// "silencing" removes that set and starts the crack phase: a column of
// cracks grows down the view, each crack asking for the next once it has
// moved far enough, while fragments fall beside it, until "goroom" leaves
// for room 24.
#include <algorithm>
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object214.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "runtime/backdrop.h"
#include "runtime/random.h"
#include "runtime/tick.h"
#include "runtime/value.h"

namespace house_cave_end_cpp {

using namespace room_tests;

constexpr double kSceneCutscene = 1;

constexpr int kPanningCount = 6;
constexpr double kPanningSpacing = 470;
// Six spacings: a panning object that leaves the view on the right comes
// back in from the left, so the six keep sweeping across.
constexpr double kPanningJump = kPanningCount * kPanningSpacing;
// Stands for "nothing due". The delay falls by 60 per second, so 1000 lasts about 16.7 seconds,
// while an object needs only 2820 / 1600, about 1.8 seconds, from one jump to the next. A jump
// therefore replaces this value long before it could run out. Slower props would need a larger
// number.
constexpr double kNoDebrisYet = 1000;
// The backdrop offset is brought back by this much once it has run as far as -256. The step goes
// unseen only as long as the pattern, at its drawn scale, repeats within this distance.
constexpr double kPanningWrap = 256;
constexpr double kStripWrap = 256;
constexpr float kStripOffsetY = 192.0f;
// Keep this no larger than kCrackGone. A crack destroyed before it has moved this far would not
// ask for a successor, and the column would stop growing. At 4000 pixels per second the 256 pixels
// take 0.064 seconds.
constexpr double kCrackStep = 256;     // a crack this far down asks for the next
constexpr double kCrackGone = 512;     // and is gone this far down
constexpr double kCrackSpeed = 4000;   // pixels per second down the column
// At 25 per second a crack goes from 0 to full size in 0.04 seconds, in which it moves 160 pixels,
// so it is fully grown before it has covered a whole kCrackStep.
constexpr double kCrackGrowth = 25;    // of "variable2" per second

constexpr int kRumbleSound = 32;
constexpr int kCrackSound = 63;
// Shared by the repeating noise of both phases: the rumble of the panning and the crack noise that
// follows it.
constexpr double kRumbleChannel = 43;

constexpr const char* kNextRoom = "99,house,24+,1,0,1";

// Gives 0.50 to 0.80 in steps of 0.01. The float divisor matters, as an integer division would
// make every result 0.
float low_ratio() { return static_cast<float>(50 + random(31)) / 100.0f; }

// Expects kGlobalCounter to be 0 on entry, which run_room sees to. The counter serves as the index
// of each prop and ends at 6, so a different start would shift both the positions and the stored
// indices.
void build_cave_end_scene(Frames& frames) {
    for (int i = 0; i < kPanningCount; ++i) {
        const double n = global(frames, kGlobalCounter);
        // The six start at x = 0, 470, 940 and so on up to 2350. The y of 0 is provisional:
        // update_cave_panning works out the height on the wave from x.
        Sprite& panning = spawn_at(frames, create_object_162, n * kPanningSpacing, 0, kLayerSprites);
        set_value(panning, kObject162Kind, kObject162KindCavePanning);
        set_value(panning, kObject162PanningIndex, n);
        panning.force_frame(71);
        set_value(panning, kObject162PanningDebrisDelay, kNoDebrisYet);
        // Each later prop stands further right and goes behind those made before it, the same
        // order that order_panning_objects keeps up afterwards.
        panning.move_to_back();
        add_global(frames, kGlobalCounter, 1);
    }
    const int width = double_to_int(view_width(frames));
    const int height = double_to_int(view_height(frames));
    auto& backdrop = spawn_at(frames, create_object_9, 0, 720, kLayerFar);
    backdrop.set_pattern_scale(2.0f, 2.0f);
    backdrop.set_width(width);
    backdrop.set_height(height);
    backdrop.blend_color.set(238, 96, 96, backdrop.blend_color.a);

    // The strips overlap the backdrop's edges. With a view 720 high the backdrop covers y 720 to
    // 1440, the top strip 656 to 912 and the bottom one 1248 to 1504, so each reaches 64 pixels
    // past its edge.
    auto& top = spawn_at(frames, create_object_214, 0, 656, kLayerFront);
    top.set_pattern_angle(180.0f);
    top.set_pattern_scale(2.0f, 2.0f);
    top.set_pattern_offset(0.0f, kStripOffsetY);
    top.set_width(width);
    top.set_height(256);
    // The sign decides which way the scroll value runs. The two strips count in opposite
    // directions, which is why wrap_cave_strips tests both limits.
    set_value(top, kObject214Direction, -1);
    auto& bottom = spawn_at(frames, create_object_214, 0, view_height(frames) - 192 + 720, kLayerFront);
    bottom.set_pattern_scale(2.0f, 2.0f);
    bottom.set_pattern_offset(0.0f, kStripOffsetY);
    bottom.set_width(width);
    bottom.set_height(256);
    set_value(bottom, kObject214Direction, 1);

    Sprite& shade = spawn_at(frames, create_Effects, 0, 0, kLayerFront);
    shade.force_frame(kEffectsWhiteFrame);
    shade.set_width(static_cast<float>(view_width(frames)));
    shade.set_height(static_cast<float>(view_height(frames)));
    shade.blend_color.set(24, 16, 24, shade.blend_color.a);
}

void destroy_selected_with_value(Frames& frames, int list, int k, double x) {
    narrow_each(frames, list, value_equals(k, x), [](Sprite& o) { o.destroy(); });
}

// Finds its targets by stored kind and type, not by kept pointers, so debris and falling pieces
// made at any moment of the panning are caught as well. A new sort of piece needs its own type
// listed here.
void remove_cave_end_scene(Frames& frames) {
    destroy_selected_with_value(frames, kObject162List, kObject162Kind, kObject162KindCavePanning);
    destroy_selected_with_value(frames, kObject162List, kObject162Kind, kObject162KindCaveDebris);
    destroy_selected_with_value(frames, kEffectsList, kEffectsType, kCaveDebrisEffect);
    destroy_selected_with_value(frames, kEffectsList, kEffectsType, kCaveFallingDebrisEffect);
    destroy_selected_with_value(frames, kEffectsList, kEffectsCutscene, kSceneCutscene);
}

template <typename Fn>
void each_strip(Frames& frames, Fn&& fn) {
    each_instance<PatternBackdrop>(frames, kObject214List, fn);
}

// The panning objects selected.
void pulse_cave_panning(Frames& frames) {
    narrow_each(
        frames, kObject162List, [](const Sprite& p) { return value(p, kObject162PanningPhaseOffset) >= 1; },
        [](Sprite& p) { add_value(p, kObject162PanningPhaseOffset, -1); });
    if (every(frames, LevelTimer::kCavePanningRumble, 0.16)) {
        call_play_sound_on_channel_all_object162(frames, kRumbleSound, low_ratio(), 0, -7, kRumbleChannel);
    }
    if (every(frames, LevelTimer::kCavePanningBlasts, 0.12)) {
        const int y = random(double_to_int(view_height(frames)));
        const int x = random(double_to_int(view_width(frames)));
        Sprite& blast = spawn_at(frames, create_Effects, x, y, kLayerSprites);
        blast.set_animation("Explosion 2");
        set_value(blast, kEffectsMoveDir, 0);
        // Between 1400 and 1599, a little slower than the 1600 of the props, so the blasts drift
        // along with them.
        set_value(blast, kEffectsMoveSpeed, 1400 + random(200));
    }
}

// P's debris selected. A piece sparks once, on the first pass after it
// was made; all of P's debris go before P jumps back to the left.
void spark_panning_debris(Frames& frames, const Sprite& panning) {
    ObjectList& effects = frames.list(kEffectsList);
    narrow(frames, kEffectsList, value_equals(kEffectsVariable5, 0), [&] {
        // Sound and sparks come from the first new piece only, even if several are new in the same
        // pass. Marking all of them with 1 keeps the others from sparking later.
        auto& first = static_cast<Sprite&>(*effects.first_selected());
        each_selected(effects, [](Sprite& d) { set_value(d, kEffectsVariable5, 1); });
        call_play_sound_all_effects_object162(frames, kCrackSound, 0.68, first.get_x(), -6);
        call_spawn_randoms_all_effects_object162(frames, kFrontLayerName, first.exact_x, first.exact_y,
                                                 "#Value2,21,#Value4,2,#Value5,1");
    });
    // This is the same edge that update_panning_object tests for the jump, and it has to be
    // checked while the prop is still on the right. After the jump the test would fail and the old
    // debris would be carried over to the left.
    if (panning.get_x() >= view_width(frames) + kPanningSpacing) {
        each_selected(effects, [](Sprite& d) { d.destroy(); });
    }
}

// Places the prop's debris first, then handles the jump, then the debris delay. New debris is thus
// placed around its prop on the following pass.
void update_panning_object(Frames& frames, Sprite& panning) {
    const double owner = value(panning, kObject162Id);
    const double edge = view_width(frames) + kPanningSpacing;
    narrow(
        frames, kEffectsList,
        [&](const Sprite& e) { return value(e, kEffectsVariable) == owner && value(e, kEffectsType) == kCaveDebrisEffect; },
        [&] {
            // Each piece keeps its own start angle, radius and quarter turn, and the prop's angle
            // is added to them, so the debris swings as the prop tilts. With a prop angle of 10, a
            // start angle of 80 and a radius of 100, the piece sits 100 pixels along the 90 degree
            // direction.
            const double angle = panning.get_angle();
            each_selected(frames.list(kEffectsList), [&](Sprite& d) {
                const double radius = value(d, kEffectsVariable3);
                const double at = angle + value(d, kEffectsVariable2);
                d.set_position(panning.get_x() + radius * cos_degrees(at), panning.get_y() + radius * sin_degrees(at));
                d.set_angle(static_cast<float>(angle + value(d, kEffectsVariable4) * 90));
                d.move_front(panning);
            });
            spark_panning_debris(frames, panning);
        });
    if (panning.get_x() >= edge) {
        // With a view 1280 wide the edge is 1750, and a prop there goes to 1750 - 2820 = -1070.
        // The last of the other five is then at -600, so the gap of 470 is kept. Subtracting the
        // jump, instead of setting a fixed x, preserves any overshoot.
        panning.set_x(panning.get_x() - kPanningJump);
        panning.move_to_front();
        // Makes debris due 10 to 79 units after the jump, which at 60 per second is about 0.17 to
        // 1.3 seconds.
        set_value(panning, kObject162PanningDebrisDelay, 10 + random(70));
    }
    if (value(panning, kObject162PanningDebrisDelay) <= 0) {
        // Starts at x = -200, outside the view, because its place around the prop is only worked
        // out on the next pass.
        Sprite& debris = spawn_at(frames, create_Effects, -200, 0, layer_index_of(panning));
        set_value(debris, kEffectsType, kCaveDebrisEffect);
        debris.set_animation("Default3");
        debris.force_frame(28);
        set_value(debris, kEffectsVariable, owner);
        set_value(debris, kEffectsVariable2, random(360));
        set_value(debris, kEffectsVariable3, random(128));
        set_value(debris, kEffectsVariable4, random(4));
        // Back to the "nothing due" value, so a prop gets one piece of debris per crossing.
        set_value(panning, kObject162PanningDebrisDelay, kNoDebrisYet);
    }
}

// The panning objects selected: drawn with the rightmost furthest back,
// then each one updated in selection order.
void order_panning_objects(Frames& frames) {
    std::vector<Sprite*> selected;
    each_selected(frames.list(kObject162List), [&](Sprite& p) { selected.push_back(&p); });
    std::vector<Sprite*> by_x = selected;
    // Sorts a copy, as the updates below must follow the selection order. Sending the props to the
    // back from left to right leaves the rightmost one behind all the others, since it is sent
    // last.
    std::stable_sort(by_x.begin(), by_x.end(), is_left_of);
    for (Sprite* p : by_x) p->move_to_back();
    for (Sprite* p : selected) update_panning_object(frames, *p);
}

// The selected debris: each call lowers their burst clocks and throws one
// piece off the first of them.
void spawn_cave_debris(Frames& frames) {
    // Needs at least one selected piece, because the first one is dereferenced directly. The
    // position goes through kGlobalCounter, so whatever that held before is overwritten.
    ObjectList& effects = frames.list(kEffectsList);
    each_selected(effects, [](Sprite& d) { add_value(d, kEffectsVariable7, -2.2); });
    const FrameObject& first = *effects.first_selected();
    set_global(frames, kGlobalCounter, first.get_x());
    set_global(frames, kGlobalScratch3, first.get_y());
    Sprite& piece = spawn_at(frames, create_Effects, global(frames, kGlobalCounter), global(frames, kGlobalScratch3),
                             kLayerSprites);
    set_value(piece, kEffectsType, kCaveFallingDebrisEffect);
    piece.force_frame(44);
    piece.set_width(piece.get_scaled_width() * 4);
    piece.set_height(piece.get_scaled_height() * 4);
    piece.set_angle(static_cast<float>(random(360)));
    set_value(piece, kEffectsResize, -100);
    set_value(piece, kEffectsOpacity, 110);
    set_value(piece, kEffectsSubOpacity, 200);
    set_value(piece, kEffectsMoveDir, 80 + random(55));
    set_value(piece, kEffectsMoveSpeed, 1000 + random(600));
}

// The debris selected.
void burst_cave_debris(Frames& frames) {
    narrow(frames, kEffectsList, [](const Sprite& d) { return value(d, kEffectsVariable7) >= 0; }, [&] {
        // The number of calls follows the instance count of the props list, and so does the pause
        // between bursts. With six instances the clocks drop by 6 * 2.2 = 13.2, which at 60 per
        // second takes 0.22 seconds to make up. The selection is made once, so the later calls
        // still go through after the clocks have fallen below 0.
        const int props = frames.list(kObject162List).instance_count();
        for (int i = 0; i < props; ++i) spawn_cave_debris(frames);
    });
}

void wrap_cave_strips(Frames& frames) {
    each_strip(frames, [](PatternBackdrop& s) {
        if (value(s, kObject214Scroll) <= -kStripWrap) add_value(s, kObject214Scroll, kStripWrap);
        if (value(s, kObject214Scroll) >= kStripWrap) add_value(s, kObject214Scroll, -kStripWrap);
    });
}

// The order matters: props move first, then their height and tilt are derived from the new x, and
// only then is debris placed around them. Clocks and falling pieces follow, and the strips are
// wrapped last.
void update_cave_panning(Frames& frames) {
    Store w = working(frames);
    const double dt = frame_delta;
    if (w.number(kPanning) <= -kPanningWrap) w.add(kPanning, kPanningWrap);
    const auto panning = value_equals(kObject162Kind, kObject162KindCavePanning);
    ObjectList& props = frames.list(kObject162List);
    narrow(frames, kObject162List, panning, [&] {
        each_selected(props, [&](Sprite& p) { p.set_x(p.get_x() + 1600 * dt); });
        Sprite& view = camera(frames);
        // Written again on each pass, so the shaking is kept up for as long as a panning object
        // exists.
        set_value(view, kScrollShake, 5);
        set_value(view, kScrollShakeVel, random(10));
        each_strip(frames, [&](PatternBackdrop& s) {
            add_value(s, kObject214Scroll, -800 * dt * value(s, kObject214Direction));
        });
        each_selected(props, [&](Sprite& p) { add_value(p, kObject162PanningPhaseOffset, dt); });
        pulse_cave_panning(frames);
    });
    narrow(frames, kObject162List, panning, [&] {
        const double width = view_width(frames);
        const double height = view_height(frames);
        each_selected(props, [&](Sprite& p) {
            // One full wave spans two view widths and also runs on by one cycle per second through
            // the offset. In a view of 1280 by 720, a prop at x = 640 with offset 0 has phase
            // 0.25, so its sine is 1 and its y is 128 + 360 + 720 = 1208.
            const double phase = event_div_single(p.get_x(), 2 * width) + value(p, kObject162PanningPhaseOffset);
            set_value(p, kObject162PanningPhase, phase);
            p.set_position(p.get_x(), 128 * sin_degrees(phase * 360) + 0.5 * height + 720);
            // The tilt swings between -7 and 29 degrees and trails the height by 55 degrees of the
            // wave.
            p.set_angle(static_cast<float>(11 - 18 * sin_degrees(phase * 360 - 55)));
            add_value(p, kObject162PanningDebrisDelay, -60 * dt);
        });
        order_panning_objects(frames);
    });
    ObjectList& effects = frames.list(kEffectsList);
    narrow(frames, kEffectsList, value_equals(kEffectsType, kCaveDebrisEffect), [&] {
        each_selected(effects, [&](Sprite& d) { add_value(d, kEffectsVariable7, 60 * dt); });
        burst_cave_debris(frames);
    });
    // The pieces get the sideways speed of the props on top of their own direction and speed.
    // kEffectsVariable is a running clock here, whereas on circling debris it holds the owner's
    // id, so a search by owner must also test the type.
    narrow_each(frames, kEffectsList, value_equals(kEffectsType, kCaveFallingDebrisEffect), [&](Sprite& piece) {
        add_value(piece, kEffectsVariable, 60 * dt);
        piece.set_x(piece.get_x() + 1600 * dt);
    });
    each_strip(frames, [](PatternBackdrop& s) {
        // The offset is set from the scroll value before wrapping. Both coordinates are set
        // together, so the fixed y has to be passed again each time.
        s.set_pattern_offset(static_cast<float>(value(s, kObject214Scroll)), kStripOffsetY);
    });
    wrap_cave_strips(frames);
}

void spawn_flicker(Frames& frames) {
    // One draw, from 10 to 39, is used for both opacity entries in the text below, so the two
    // start out equal.
    set_global(frames, kGlobalScratch11, 10 + random(30));
    const std::string g = number_to_string(global(frames, kGlobalScratch11));
    const Sprite& reference = reference_object(frames);
    call_spawn_effects(frames, kFrontLayerName, reference.exact_x, reference.exact_y,
                       "AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity," + g + ",Opacity," + g +
                           ",145,Back,#SubOpacity,200");
}

// Falling cracks and fragments are drawn larger, each by its own factor
// from 2 to 4, keeping the image's proportions.
void enlarge(Sprite& piece) {
    const float factor = static_cast<float>(20 + random(21)) / 10.0f;
    set_width(piece, piece.get_scaled_width() * factor);
    // Relies on the width having been set just before. An image of 100 by 50 with factor 3 is
    // first made 300 wide, and its height then becomes 50 * 300 / 100 = 150.
    set_height(piece, piece.get_image_height() * event_div(piece.get_scaled_width(), piece.get_image_width()));
}

void fall_fast(Sprite& piece) {
    set_value(piece, kEffectsMoveDir, 90);
    set_value(piece, kEffectsMoveSpeed, 4000);
    set_value(piece, kEffectsDeath, 25);
}

// The cracks selected: a crack that has moved a step down asks for the
// next; the next one starts two image heights above the crack farthest
// from the column's foot.
void chain_end_cracks(Frames& frames) {
    const bool asked = narrow_each(
        frames, kEffectsList,
        [](const Sprite& c) { return value(c, kEffectsVariable6) >= kCrackStep && value(c, kEffectsVariable4) == 0; },
        [](Sprite& c) { set_value(c, kEffectsVariable4, 1); });
    if (asked) working(frames).set(kCracks, 1);
    narrow_each(
        frames, kEffectsList, [](const Sprite& c) { return value(c, kEffectsVariable6) >= kCrackGone; },
        [](Sprite& c) { c.destroy(); });
}

void update_end_cracks(Frames& frames) {
    ObjectList& cracks = frames.list(kEffectsList);
    const double dt = frame_delta;
    const double foot_x = 0.5 * view_width(frames);
    const double foot_y = view_height(frames);
    const double offset = working(frames).number(kCracks2);
    each_selected(cracks, [&](Sprite& c) {
        set_value(c, kEffectsVariable2, std::clamp(value(c, kEffectsVariable2) + kCrackGrowth * dt, 0.0, 1.0));
    });
    each_selected(cracks, [](Sprite& c) {
        const double growth = value(c, kEffectsVariable2);
        // Size and opacity both follow the growth. An image 256 high at growth 0.5 is drawn 256 by
        // 256 at 50 percent. kEffectsVariable is 1 or -1 and sets only the sign of the width.
        const double size = 2.0 * c.get_image_height() * growth;
        set_width(c, size * value(c, kEffectsVariable));
        set_height(c, size);
        c.blend_color.set_opacity_percent(static_cast<float>(growth * 100));
    });
    // Position is set before the distance advances, so a crack is drawn from last pass's distance.
    each_selected(cracks, [&](Sprite& c) { c.set_y(value(c, kEffectsVariable6) + foot_y + offset); });
    each_selected(cracks, [&](Sprite& c) { add_value(c, kEffectsVariable6, kCrackSpeed * dt); });
    chain_end_cracks(frames);
    const Sprite* farthest = nullptr;
    double farthest_distance = -1;
    each_selected(cracks, [&](const Sprite& c) {
        const double dx = c.get_x() - foot_x;
        const double dy = c.get_y() - foot_y;
        const double distance = dx * dx + dy * dy;
        if (distance > farthest_distance) {
            farthest = &c;
            farthest_distance = distance;
        }
    });
    // Hands the distance of the farthest crack to run_end_cracks, which starts the next one above
    // it in the same pass.
    set_global(frames, kGlobalCounter, value(*farthest, kEffectsVariable6));
}

void run_end_cracks(Frames& frames) {
    Store w = working(frames);
    const double width = view_width(frames);
    if (every(frames, LevelTimer::kEndCracksFalling, 0.1)) {
        const int x = random(double_to_int(width));
        Sprite& crack = spawn_at(frames, create_Effects, x, -64, kLayerFront);
        crack.set_animation("End Cracks");
        crack.force_frame(3);
        fall_fast(crack);
        enlarge(crack);
    }
    if (every(frames, LevelTimer::kEndCrackFragments, 0.14)) {
        const int spread = 256 + random(256);
        // Gives -1 or 1, so a fragment falls 256 to 511 pixels to the left or right of the middle
        // and leaves the column itself clear.
        const int side = 2 * random(2) - 1;
        Sprite& fragment = spawn_at(frames, create_Effects, 0.5 * width + side * spread, -64, kLayerFront);
        fragment.set_animation("Default3");
        fragment.force_frame(29);
        fall_fast(fragment);
        fragment.blend_color.set(75, 75, 75, fragment.blend_color.a);
        enlarge(fragment);
    }
    // The timer is asked first, so it keeps running while kStopNoise holds the sound back.
    if (every(frames, LevelTimer::kEndCrackRumble, 0.16) && !w.has(kStopNoise)) {
        call_play_sound_on_channel(frames, kCrackSound, low_ratio(), 0, -12, kRumbleChannel);
    }
    narrow(frames, kEffectsList, value_equals(kEffectsType, kEndCrackEffect), [&] { update_end_cracks(frames); });
    // Must come after update_end_cracks, which may raise the flag and also stores the top used
    // here. Clearing it first makes one request produce one crack.
    if (w.number(kCracks) == 1) {
        w.set(kCracks, 0);
        const double top = global(frames, kGlobalCounter);
        Sprite& crack = spawn_at(frames, create_Effects, 0.5 * width, top, kLayerFront);
        set_value(crack, kEffectsType, kEndCrackEffect);
        crack.set_animation("End Cracks");
        crack.force_frame(1 + random(2));
        // Zero width and zero alpha hide the crack until update_end_cracks has given it its real
        // place and size on the next pass.
        crack.set_width(0.0f);
        crack.blend_color.a = 0;
        set_value(crack, kEffectsVariable, 2 * random(2) - 1);
        // A full-grown crack is two image heights tall, so this offset makes neighbours meet. If
        // the farthest has moved 256 and the image is 128 high, the new one starts at 0.
        set_value(crack, kEffectsVariable6, top - 2.0 * crack.get_image_height());
    }
}

void run_room(Frames& frames) {
    Store w = working(frames);
    if (room_entry(frames)) {
        call_load_scene_scripts_1(frames, "avslut_cave");
        call_start_cutscene_with_option(frames, 1, 0);
        call_set_music_channels(frames, 0, 60, 2, 0);
        set_value(player_sprite(frames), kRobinOffY, 128);
        w.insert(kPanning, 0);
        set_global(frames, kGlobalCounter, 0);
        build_cave_end_scene(frames);
    }
    // Comes before the test of kPanning, so the panning code no longer runs in the pass that
    // removes its objects. Removing kSilencing makes the switch happen once.
    if (w.has(kSilencing)) {
        w.remove(kPanning);
        w.remove(kSilencing);
        // kCracks has two meanings: its presence keeps the crack phase running, and a value of 1
        // asks for a crack. Starting at 1 brings the first crack, as there is none yet to ask for
        // it.
        w.insert(kCracks, 1);
        w.insert(kCracks2, 0);
        remove_cave_end_scene(frames);
    }
    if (w.has(kPanning)) {
        w.add(kPanning, -400 * frame_delta);
        const auto offset = static_cast<float>(w.number(kPanning));
        // The red backdrop.
        each_instance<PatternBackdrop>(frames, type_list("Object9"),
                                       [&](PatternBackdrop& b) { b.set_pattern_offset(offset, 0.0f); });
        update_cave_panning(frames);
    }
    // Belongs to neither phase, so the flicker goes on through both.
    if (every(frames, LevelTimer::kCaveEndFlicker, 0.28)) spawn_flicker(frames);
    if (w.has(kCracks)) {
        // The default top for a pass without any crack, which is the case for the first one.
        // Without the reset it would start from whatever the panning code last left in the
        // counter.
        set_global(frames, kGlobalCounter, 0);
        run_end_cracks(frames);
    }
    if (w.has(kGoRoom)) {
        // Removed before the request, so one "goroom" asks for the transition once instead of on
        // every pass.
        w.remove(kGoRoom);
        request_room_transition(frames, kNextRoom);
    }
}

}  // namespace house_cave_end_cpp

void run_house_cave_end_room(Frames& frames) { house_cave_end_cpp::run_room(frames); }
