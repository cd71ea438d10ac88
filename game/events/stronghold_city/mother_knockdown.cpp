// The city boss's knock-down: the creature breaks apart with a flash, a
// burst of dust and sparks and a short slow motion, its parts are flung
// and fall until their second bounce, the boss hangs by the head until she
// is pulled down or the knock-down times out; then the parts are put
// together again and the boss remounts.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object88.h"
#include "game/events/stronghold_city/mother_fight.h"
#include "runtime/color.h"
#include "runtime/tick.h"

namespace mother_knockdown_cpp {

// The knock-down's clock: the summon flag from 100 while she still hangs.
// The remount ends the action at 40.
constexpr double kSummonAt = 100;
constexpr double kRemountEnd = 40;
// Slow motion for the burst, in real ticks.
constexpr double kBurstSlowMotion = 30;
constexpr Color kBrokenTint{210, 210, 210, 255};
// Mina's line when the body is summoned back, unless she has spoken.
constexpr double kSummonLine = 2744;

// A falling part gains 2000 pixels per second every second and lands on a
// line 16 pixels below the floor, losing half its speed each bounce; it
// lies still after the second.
constexpr double kPartGravity = 2000;
constexpr double kFloorSink = 16;
constexpr double kBounceFactor = -0.5;
constexpr double kRestingBounces = 2;
// The parts are flung up at 300 to 499 pixels per second and across at
// -300 to 299; the head goes straight up at 200; the parts from the rear
// to the head do not go sideways.
constexpr int kFlingUpSpread = 200;
constexpr double kFlingUpBase = -300;
constexpr int kFlingAcrossSpread = 600;
constexpr double kFlingAcrossLeft = 300;
constexpr double kHeadFlingUp = -200;
constexpr int kBrokenHeadFrame = 5;
// The body target never drops below 100 health at the knock-down.
constexpr double kBodyFloor = 100;
// The creature's easing once it is put together again.
constexpr double kReassembleEasing = 10;

constexpr const char* kFlashAtBreak = "#Type,16,AnimFrame,23,Width,1280,Height,720,#SubOpacity,500";
constexpr const char* kFlashAtRemount =
    "#Type,16,#Opacity,30,Opacity,30,AnimFrame,23,Width,1280,Height,720,#SubOpacity,50";
constexpr const char* kHeadBlast = "#Value2,15,#Value1,8,!String,Explosion 2,#Value8,500";
constexpr const char* kHeadSmoke = "#Value2,1,#Value5,300,#Value4,400,#Value9,0";
constexpr const char* kHealingMarker = "#Value2,16,#Value3,150";

// The parts that break apart: every kind above the legs' first pair and
// below the ball pieces.
bool is_flung_part(const FrameObject& part) {
    const double kind = value(part, kCityRigKind);
    return kind > kMotherLegA && kind < kMotherBallPiece;
}
bool is_unswung_part(const FrameObject& part) {
    const double kind = value(part, kCityRigKind);
    return kind >= kMotherRear && kind <= kMotherHead;
}
bool is_body_target(const FrameObject& npc) { return value(npc, kNpcType) == kMotherRiderTarget; }

void play_at_boss(Frames& frames, double sample, double ratio, double db) {
    call_play_sound_all_object69(frames, sample, ratio, mother_boss(frames).exact_x, db);
}
void flash(Frames& frames, const char* parameters) {
    const Sprite& origin = reference_object(frames);
    call_spawn_effects_all_object69(frames, kTopLayerName, origin.exact_x, origin.exact_y, parameters);
}

// A puff of dust somewhere along the creature's 460 pixels, at height y on
// that layer; the draws: its spin, then its speed, then its place.
void spawn_dust(Frames& frames, const char* layer, double y) {
    const int angle = random(400) - 200;
    const int speed = random(400) - 200;
    const int across = random(460);
    call_spawn_effects_all_object69(frames, layer, working(frames).number(kMotherMainX) - 230 + across, y,
                                    "Animation,Default2,AnimFrame,107,#Opacity,200,#SubOpacity,200,#MoveDir,-90,"
                                    "#Resize,-150,#MoveSpeed," +
                                        std::to_string(speed) + ",#Angle," + std::to_string(angle));
}

void spawn_knockdown_dust(Frames& frames) {
    spawn_dust(frames, kSpritesLayerName, working(frames).number(kMotherGround));
}
void spawn_reassembly_dust(Frames& frames) {
    spawn_dust(frames, kFrontLayerName, working(frames).number(kMotherGround) - 100);
}

void spawn_knockdown_spark(Frames& frames) {
    const Store w = working(frames);
    const int angle = random(400) - 200;
    const int gravity = -500 - random(800);
    const int direction = random(1000) - 500;
    const int across = random(200);
    call_spawn_effects_all_object69(frames, kFrontLayerName, w.number(kMotherMainX) - 100 + across,
                                    w.number(kMotherMainY),
                                    "Animation,Default2,AnimFrame,112,#Opacity,800,#SubOpacity,600,#MoveDir," +
                                        std::to_string(direction) + ",#Gravity," + std::to_string(gravity) +
                                        ",#MoveSpeed,-3000,#Angle," + std::to_string(angle));
}

void spawn_knockdown_debris(Frames& frames) {
    for (int i = 0; i < 5; ++i) spawn_knockdown_dust(frames);
    for (int i = 0; i < 9; ++i) spawn_knockdown_spark(frames);
    each_instance_where(frames, kNpcList, value_equals(kNpcType, kCityRockNpc),
                        [](Sprite& rock) { set_value(rock, kNpcHealth, 0); });
}

// Every part that breaks apart falls, moving across before it moves down,
// until it has bounced twice.
void drop_parts(Frames& frames) {
    narrow_each(frames, kPartList, is_flung_part, [&frames](Sprite& part) {
        tint_with(part, kBrokenTint);
        if (value(part, kCityRigBounces) >= kRestingBounces) return;
        add_value(part, kCityRigFlingY, kPartGravity * frame_delta);
        part.set_x(part.exact_x + value(part, kCityRigFlingX) * frame_delta);
        part.set_y(part.exact_y + value(part, kCityRigFlingY) * frame_delta);
        bounce_mother_part(frames, part);
    });
}

// The first tick of the knock-down.
void break_apart(Frames& frames) {
    const Store w = working(frames);
    w.set(kMotherAnimVar2, 1);
    w.set(kMotherShot, 1);
    each_instance(frames, kNMotherList, [](Sprite& boss) { restart_animation(boss, "Ear Hang"); });
    set_global(frames, kGlobalSlowMotion, kBurstSlowMotion);
    each_instance(frames, kNMotherList, [](Sprite& boss) { boss.set_layer(kLayerFront); });
    start_mother_knockdown(frames);
}

// The summon flag once she has hung 100 ticks, and with it Mina's line.
void raise_summon(Frames& frames) {
    const Store w = working(frames);
    w.set(kMotherSummon, 1);
    if (w.number(kMinaTalkDone) >= kMinaHasTalked) return;
    Sprite& line = spawn_at(frames, create_object_88, 0, 0, kLayerText);
    set_value(line, kTextLineId, kSummonLine);
}

// The end of the knock-down: the boss rides again, a second flash, and the
// creature is put together.
void end_knockdown(Frames& frames) {
    const Store w = working(frames);
    w.set(kMotherAnimation, kMotherRemount);
    w.set(kMotherAnimVar1, 0);
    w.set(kMotherAnimVar2, 0);
    w.set(kMotherAnimVar3, 0);
    each_instance(frames, kNMotherList, [](Sprite& boss) { restart_animation(boss, "Ride"); });
    flash(frames, kFlashAtRemount);
    play_at_boss(frames, 34, 0.85, -10);
    play_at_boss(frames, 90, 0.75, 0);
    reassemble_mother_parts(frames);
}

}  // namespace mother_knockdown_cpp

void animate_mother_knockdown(Frames& frames) {
    using namespace mother_knockdown_cpp;
    const Store w = working(frames);
    auto clock = [&w] { return w.number(kMotherAnimVar1); };
    auto phase = [&w] { return w.number(kMotherAnimVar3); };
    if (phase() == 0) w.add(kMotherAnimVar1, sixtieths());
    if (w.number(kMotherAnimVar2) == 0) break_apart(frames);
    drop_parts(frames);
    if (phase() > 0) narrow(frames, kNpcList, is_body_target, [&] { update_mother_fall(frames); });
    narrow(frames, kNpcList, is_body_target, [&] {
        narrow(frames, kPartList, mother_part_of_kind(kMotherHead), [&] { update_mother_hang(frames); });
    });
    if (clock() >= kSummonAt && phase() == 0 && w.number(kMotherSummon) == 0) raise_summon(frames);
    if (clock() >= kMotherKnockdownEnd) end_knockdown(frames);
}

void start_mother_knockdown(Frames& frames) {
    using namespace mother_knockdown_cpp;
    each_instance(frames, kTextList, [](Sprite& text) { close_dialogue_box(text); });
    flash(frames, kFlashAtBreak);
    play_at_boss(frames, 29, 0.75, -2);
    play_at_boss(frames, 63, 0.65, -4);
    call_play_sound_all_object69(frames, 78, 0.9, 0, 0);
    shake_camera(frames, 40, 10);
    spawn_knockdown_debris(frames);
    select_where(frames, kNpcList, is_body_target, [&] {
        each_selected(frames.list(kNpcList),
                      [](Sprite& body) { set_string(body, kNpcStrWeaknesses, kWeaknessesOpen); });
        shield_mother_body(frames);
    });
    ObjectList& parts = frames.list(kPartList);
    narrow(frames, kPartList, mother_part_of_kind(kMotherHead), [&] {
        each_selected(parts, [](Sprite& head) { head.force_frame(kBrokenHeadFrame); });
        const FrameObject& head = *parts.first_selected();
        call_spawn_randoms_all_object69(frames, kFrontLayerName, head.exact_x, head.exact_y, kHeadBlast);
        call_spawn_randoms_all_object69(frames, kFrontLayerName, head.exact_x, head.exact_y, kHeadSmoke);
    });
    // Every part's upward fling is drawn before any part's sideways one.
    narrow(frames, kPartList, is_flung_part, [&] {
        each_selected(parts, [](Sprite& part) { set_value(part, kCityRigBounces, 0); });
        each_selected(parts, [](Sprite& part) {
            set_value(part, kCityRigFlingY, kFlingUpBase - random(kFlingUpSpread));
        });
        each_selected(parts, [](Sprite& part) {
            set_value(part, kCityRigFlingX, 0);
            part.set_angle(0);
        });
        each_selected(parts, [](Sprite& part) {
            set_value(part, kCityRigFlingX, random(kFlingAcrossSpread) - kFlingAcrossLeft);
        });
    });
    narrow_each(frames, kPartList, is_unswung_part, [](Sprite& part) { set_value(part, kCityRigFlingX, 0); });
    narrow_each(frames, kPartList, mother_part_of_kind(kMotherHead), [](Sprite& head) {
        set_value(head, kCityRigFlingX, 0);
        set_value(head, kCityRigFlingY, kHeadFlingUp);
    });
}

void shield_mother_body(Frames& frames) {
    using namespace mother_knockdown_cpp;
    narrow_each(frames, kNpcList, [](const FrameObject& body) { return value(body, kNpcHealth) < kBodyFloor; },
                [](Sprite& body) {
                    set_string(body, kNpcStrWeaknesses, kWeaknessesPassAll);
                    set_value(body, kNpcHealth, kBodyFloor);
                });
}

void bounce_mother_part(Frames& frames, Sprite& part) {
    using namespace mother_knockdown_cpp;
    const double line = working(frames).number(kMotherGround) + kFloorSink;
    const int bottom = part.get_box_edge(3);
    if (bottom <= line) return;
    add_value(part, kCityRigBounces, 1);
    set_value(part, kCityRigFlingY, value(part, kCityRigFlingY) * kBounceFactor);
    part.set_y(line - std::abs(bottom - part.exact_y));
    call_play_sound_all_object69(frames, 23, 1, part.exact_x, -5);
}

void reassemble_mother_parts(Frames& frames) {
    using namespace mother_knockdown_cpp;
    each_instance_where(frames, kNpcList, is_body_target,
                        [](Sprite& body) { set_string(body, kNpcStrWeaknesses, kWeaknessesDeflectAll); });
    each_instance_where(frames, kPartList, is_flung_part, [](Sprite& part) {
        set_value(part, kCityRigEasing, kReassembleEasing);
        set_value(part, kCityRigBounces, 0);
        set_value(part, kCityRigFlingY, 0);
        set_value(part, kCityRigFlingX, 0);
    });
    for (int i = 0; i < 5; ++i) spawn_reassembly_dust(frames);
}

void animate_mother_remount(Frames& frames) {
    using namespace mother_knockdown_cpp;
    const Store w = working(frames);
    if (w.number(kMotherAnimVar1) >= kRemountEnd) {
        call_cityone_routine_all_object69(frames);
        w.set(kMotherBusy, 0);
    }
    if (w.number(kMotherShot) == 1) {
        w.set(kMotherShot, 0);
        const Sprite& boss = mother_boss(frames);
        call_spawn_randoms_all_object69(frames, kFrontLayerName, boss.exact_x, boss.exact_y - 40, kHealingMarker);
    }
}
