// The city boss fight's set-up: its keys, the arena's walls and, once per
// set-up, the creature's parts, tail, head overlay and ball pieces; the
// hit targets and the head bar of the first start phase; the props and
// Mina's fighter at the start signal.
#include <array>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/events/stronghold_city/mother_fight.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace city_setup_cpp {

constexpr double kArenaFloor = 592;
// Taken off the floor to get the ball's starting height: 592 - 240 = 352, since y grows downward.
constexpr double kBallAboveGround = 240;
// Inserted first, because the heights of the main point and the ball are worked out from
// kMotherGround.
constexpr StoreNumber kFightKeys[] = {
    {kMotherStart, 0},       {kMotherRide, 0},          {kMotherRideXOff, 0},      {kMotherRideYOff, 0},
    {kMotherGround, kArenaFloor}, {kMotherMainX, 4712},
};
// Inserted after the main point's height, which reads the floor.
constexpr StoreNumber kRigKeys[] = {
    {kMotherGoX, 0},
    {kMotherGoY, 0},
    {kMotherGoA, 0},
    {kMotherGoA2, 0},
    {kMotherJointX1, 0},
    {kMotherJointX2, 0},
    {kMotherJointY1, 0},
    {kMotherJointY2, 0},
    {kMotherMainD, -1},
    {kMotherGo, 0},
    {kMotherPushJointFront1, 0},
    {kMotherPushJointFront2, 0},
    {kMotherPushJointBack1, 0},
    {kMotherPushJointBack2, 0},
    {kMotherScroll, 1},
    {kMotherLimitL, 4112},
    {kMotherLimitR, 4848},
    {kMotherSummon, 1},
    {kMotherShot, 0},
    {kMotherSeeded, 0},
    {kMotherSeeded2, 4},
    {kMotherSlowdown, 0},
    {kMotherHeadBar, 0},
};
constexpr StoreNumber kAnimationKeys[] = {
    {kMotherTurn, 0},     {kMotherTailWag, 592},  {kMotherAnimation, 0}, {kMotherAnimVar1, 0},     {kMotherAnimVar2, 0},
    {kMotherAnimVar3, 0}, {kMotherAnimVar4, 0},   {kMotherJump1, 0},     {kMotherJump2, 0},        {kMotherJumpWasX, 0},
    {kMotherJumpWasY, 0}, {kMotherJumpGoX, 0},    {kMotherJumpGoY, 0},   {kMotherFollowTorso, 0},  {kMotherJumpHeight, 300},
    {kMotherBallX, 4250},
};
// Inserted after the ball's height, which reads the floor.
constexpr StoreNumber kBallKeys[] = {
    {kMotherBall, 0},      {kMotherBall2, 0},      {kMotherBall3, 0},
    {kMotherBallSizeX, 0}, {kMotherBallSizeY, 0}, {kMotherBallAngle, 0},
};

// The parts: 17 made one after another, 150 pixels apart from x 4000; the
// sixth gives way to the tail's 15 segments.
constexpr int kPartCount = 17;
// The tail loop counts j from 0 to 14, and all of these segments stand in for the single part
// numbered 6.
constexpr int kTailSegments = 15;
constexpr int kBallPieces = 16;
constexpr double kPartsX = 4000;
constexpr double kPartsSpacing = 150;
constexpr double kPartsY = 200;
constexpr int kTailFrame = 12;
constexpr double kTailAngleStep = 90;
constexpr double kTailHang = -135;
constexpr double kHeadOverlayX = 5950;
constexpr double kHeadOverlayY = 200;
// The ball pieces' size factors, one per piece.
constexpr const char* kBallFactors = "100,150,180,64,32,80,120,140,90,64,132,80,120,140,90,120";

// A ball piece's frame and its place in the ball (L, J, M).
struct BallLayout {
    int frame;
    // The reach is the distance from the centre along angle_l; it goes to kRigDistanceM, while the
    // angles go to kCityRigAngleL and kCityRigAngleJ.
    double angle_l, angle_j, reach;
};
// A row's position is its piece number, so inserting or reordering rows moves the pieces after it.
// Row 0 is a placeholder that keeps the numbering aligned; its values are not applied.
constexpr BallLayout kBallLayouts[] = {
    {0, 0, 0, 0},  // piece 0 sits on the centre (its frame is the plain one)
    {17, 50, -22, 0},    {17, 320, -45, 180}, {16, -110, 0, 110}, {16, 60, 160, 125},
    {17, 130, 0, 200},   {15, 120, 170, 200}, {16, 0, 315, 120},  {17, 215, 120, 150},
    {16, 180, 45, 108},  {6, 120, 175, 115},
};
// Comes to 11, so pieces 1 to 10 take a row of the table and pieces 11 to 15 are placed by
// formula.
constexpr int kLaidOutPieces = static_cast<int>(std::size(kBallLayouts));

// The hit targets, all on "Collisions".
constexpr ValueSetting kRiderTarget[] = {
    {kNpcType, kMotherRiderTarget}, {kNpcEnabled, 0}, {kNpcWidth, 80},      {kNpcHeight, 96},     {kNpcSeeMe, 0},
    {kNpcVulnerable, 1},            {kNpcDirection, 1}, {kNpcHealth, 5000}, {kNpcMaxHealth, 5000}, {kNpcDeathStyle, 2},
    {kNpcQuads, 0},                 {kNpcUsurper, 0}, {kNpcDrop, 0},       {kNpcUsurperLive, 1},
};
constexpr ValueSetting kBodyBox[] = {
    {kNpcType, kMotherBodyBox}, {kNpcEnabled, 0},      {kNpcWidth, 320},     {kNpcHeight, 320},
    {kNpcVulnerable, 1},        {kNpcHealth, 1500},    {kNpcMaxHealth, 1500}, {kNpcUsurper, 0},
};
constexpr ValueSetting kHeadTarget[] = {
    {kNpcType, kMotherHeadTarget}, {kNpcEnabled, 0},    {kNpcWidth, 48},       {kNpcHeight, 128},
    {kNpcSeeMe, 1},                {kNpcVulnerable, 1}, {kNpcHealth, 1110},    {kNpcMaxHealth, 1110},
    {kNpcUsurper, 0},
};
constexpr const char* kHeadWeakMulti = "0,0,0,1.5,0,1.5,0,0,0,0,-0.35";
// Used for both x and y, so the body box and the head target start at (-250, -250), outside the
// arena.
constexpr double kTargetParked = -250;

// The head bar: its frame and its fill, parked left of the view.
constexpr double kHudParkX = -200;
constexpr int kHeadBarFrameFrame = 33;
constexpr int kHeadBarFillFrame = 37;
constexpr float kHeadBarFillHeight = 4;

void insert_all(const Store& w, std::span<const StoreNumber> keys) {
    for (const StoreNumber& k : keys) w.insert(k.key, k.value);
}

// Parts start hidden. The animation is chosen here, before the callers force a frame of it.
Sprite& make_part(Frames& frames, double x, double y) {
    Sprite& part = spawn_at(frames, create_object_69, x, y, kLayerSprites);
    part.set_animation("Mother");
    part.set_visible(false);
    return part;
}

// The number of the part or ball piece being made. It lives in a global counter that must be 0
// before each run of parts or pieces, and it moves on only when one is finished.
int part_index(Frames& frames) { return double_to_int(global(frames, kGlobalCounter)); }

// Makes one tail segment, taking its place j from kGlobalScratch3, which the caller zeroes before
// the loop and which is advanced here at the end.
void create_mother_chain_segment(Frames& frames) {
    const int j = double_to_int(global(frames, kGlobalScratch3));
    Sprite& segment = make_part(frames, double_to_int(working(frames).number(kMotherMainX)), 0);
    // Frames 12 and 13 alternate along the tail, while the angle steps through 0, 90, 180 and 270:
    // segment 6 gets frame 12 and angle 180.
    segment.force_frame(kTailFrame + j % 2);
    set_value(segment, kCityRigAngleJ, (j % 4) * kTailAngleStep);
    set_value(segment, kCityRigKind, kMotherTailSegment);
    // The counter stands still while the tail is made, so all the segments share index 6; the
    // group index j is what tells them apart.
    set_value(segment, kCityRigIndex, global(frames, kGlobalCounter));
    set_value(segment, kCityRigGroupIndex, j);
    set_value(segment, kCityRigAngleL, kTailHang);
    // Each new segment goes behind those made before it, so the start of the tail is drawn over
    // its end.
    segment.move_to_back();
    add_global(frames, kGlobalScratch3, 1);
}

void create_mother_head_overlay(Frames& frames) {
    Sprite& overlay = spawn_at(frames, create_Effects, kHeadOverlayX, kHeadOverlayY, kLayerSprites);
    set_value(overlay, kEffectsType, kMotherHeadOverlayEffect);
    overlay.set_animation("Mother Head");
    overlay.set_visible(false);
}

// A part's kind, place in its group and frame by its index g.
void classify_mother_part(Frames& frames, Sprite& part) {
    const int g = part_index(frames);
    // Sets the kind, the place p in the group and a frame counted from the group's first: part 8
    // is the second of its leg, p = 1, and shows frame 10.
    auto limb = [&part](double kind, int p, int first_frame) {
        set_value(part, kCityRigKind, kind);
        set_value(part, kCityRigGroupIndex, p);
        part.force_frame(p + first_frame);
    };
    if (g <= 2) {
        limb(kMotherLegA, g, 9);
    } else if (g <= 5) {
        limb(kMotherLegB, g - 3, 6);
    } else if (g == 6) {
        // The part itself goes, but its number stays used up, so the parts after it still count
        // from 7.
        part.destroy();
        set_global(frames, kGlobalScratch3, 0);
        for (int j = 0; j < kTailSegments; ++j) create_mother_chain_segment(frames);
    } else if (g <= 9) {
        limb(kMotherLegA, g - 7, 9);
    } else if (g <= 13) {
        // Kind and frame both come from the number: parts 10 to 13 get kinds 3 to 6 and frames 2
        // to 5. The numeric values of these kinds must therefore stay in step with the order of
        // creation.
        set_value(part, kCityRigKind, g - 7);
        part.force_frame(g - 8);
        if (g == 13) create_mother_head_overlay(frames);
    } else {
        limb(kMotherLegB, g - 14, 6);
    }
    // Runs for the destroyed part too; without it the next part would again be number 6 and build
    // a second tail.
    add_global(frames, kGlobalCounter, 1);
}

// Part g starts at x 4000 + 150g, so the last, g = 16, is at 6400. The facing is read from
// kMotherMainD, which must already be in the store.
void create_mother_part(Frames& frames) {
    const int g = part_index(frames);
    Sprite& part = make_part(frames, g * kPartsSpacing + kPartsX, kPartsY);
    set_value(part, kCityRigIndex, g);
    set_value(part, kCityRigFacing, working(frames).number(kMotherMainD));
    classify_mother_part(frames, part);
}

void place_mother_ball_piece(Frames& frames, Sprite& piece) {
    const int g = part_index(frames);
    if (g >= 1 && g < kLaidOutPieces) {
        const BallLayout& layout = kBallLayouts[g];
        piece.force_frame(layout.frame);
        set_value(piece, kCityRigAngleL, layout.angle_l);
        set_value(piece, kCityRigAngleJ, layout.angle_j);
        set_value(piece, kRigDistanceM, layout.reach);
    } else if (g >= kLaidOutPieces) {
        // Odd pieces are turned 80 degrees further and pulled in by 40. Piece 11 gets angles 1290
        // and 850 and reach 125; piece 12 gets 1320, 840 and 180. The angles are stored without
        // wrapping to 360.
        const int odd = g % 2;
        set_value(piece, kCityRigAngleL, odd * 80 + g * 110);
        set_value(piece, kCityRigAngleJ, odd * 80 + g * 70);
        set_value(piece, kRigDistanceM, g * 15 - odd * 40);
    }
    if (g == 1) piece.set_visible(false);
    add_global(frames, kGlobalCounter, 1);
    // The counter has just moved on, so piece g asks for token g + 1: 1 for the first piece, 16
    // for the last. Advancing it after this line would shift every factor by one piece.
    const std::string factor =
        get_token_default(global_value(frames, kGlobalValueScratch24).get_string(), part_index(frames));
    set_value(piece, kCityRigReachN, string_to_int(factor));
}

void create_mother_ball_piece(Frames& frames) {
    const int g = part_index(frames);
    Sprite& piece = make_part(frames, g * kPartsSpacing + kPartsX, kPartsY);
    set_value(piece, kCityRigKind, kMotherBallPiece);
    set_value(piece, kCityRigIndex, g);
    // A default of frame 12 or 13, which the table replaces for pieces 1 to 10; piece 0 and the
    // pieces placed by formula keep it.
    piece.force_frame(kTailFrame + g % 2);
    place_mother_ball_piece(frames, piece);
}

// Applies the numeric settings only; callers add the weakness strings through the returned
// reference.
Sprite& make_target(Frames& frames, double x, double y, std::span<const ValueSetting> values) {
    Sprite& target = spawn_at(frames, create_NPC, x, y, kLayerCollisions);
    apply_values(target, values);
    return target;
}

Sprite& make_head_bar_item(Frames& frames, double kind, int frame) {
    Sprite& item = spawn_at(frames, create_object_220, kHudParkX, 0, kLayerHud);
    item.set_animation("Menu");
    set_value(item, kHudItemKind, kind);
    item.force_frame(frame);
    return item;
}

}  // namespace city_setup_cpp

void init_mother_fight(Frames& frames) {
    using namespace city_setup_cpp;
    const Store w = working(frames);
    insert_all(w, kFightKeys);
    // Reads the floor back from the store, so the fight keys must go in before this.
    w.insert(kMotherMainY, w.number(kMotherGround) - kMotherMainAboveGround);
    insert_all(w, kRigKeys);
    init_mother_animation_keys(frames);
    // Each wall stands half a view beyond its limit, which is the edge of a view centred on that
    // limit. With a view 640 wide they would be at 4848 + 320 = 5168 and 4112 - 320 = 3792.
    const double half_view = static_cast<float>(view_width(frames) * 0.5);
    for (double x : {w.number(kMotherLimitR) + half_view, w.number(kMotherLimitL) - half_view}) {
        Sprite& wall = spawn_at(frames, create_object_246, x, 0, kLayerCollisions);
        set_height(wall, view_height(frames));
    }
    // The flag is raised before the parts are made, so they are built only while it is still 0.
    // The counter must be zeroed here because create_mother_parts numbers its first run from
    // whatever it holds.
    if (w.number(kMotherStart) == 0) {
        w.set(kMotherStart, 1);
        set_global(frames, kGlobalCounter, 0);
        create_mother_parts(frames);
    }
}

void init_mother_animation_keys(Frames& frames) {
    using namespace city_setup_cpp;
    const Store w = working(frames);
    insert_all(w, kAnimationKeys);
    // Needs kMotherGround in the store, so this function cannot run ahead of the fight keys.
    w.insert(kMotherBallY, w.number(kMotherGround) - kBallAboveGround);
    insert_all(w, kBallKeys);
}

void create_mother_parts(Frames& frames) {
    using namespace city_setup_cpp;
    for (int i = 0; i < kPartCount; ++i) create_mother_part(frames);
    // The parts leave the counter at 17; the ball pieces number themselves from 0 again. The
    // factor list must also be in its scratch global before the first piece, as each one reads its
    // token from there.
    set_global(frames, kGlobalCounter, 0);
    global_value(frames, kGlobalValueScratch24).set_string(kBallFactors);
    for (int i = 0; i < kBallPieces; ++i) create_mother_ball_piece(frames);
}

// Unlike the body box and the head target, this one starts at the boss's own position, so the boss
// must exist by now.
void create_mother_rider_target(Frames& frames) {
    using namespace city_setup_cpp;
    const Sprite& boss = mother_boss(frames);
    Sprite& target = make_target(frames, boss.exact_x, boss.exact_y, kRiderTarget);
    set_string(target, kNpcStrWeaknesses, kWeaknessesDeflectAll);
    set_string(target, kNpcStrWeakMulti, kWeaknessesDeflectAll);
}

void create_mother_fight_targets(Frames& frames) {
    using namespace city_setup_cpp;
    Sprite& box = make_target(frames, kTargetParked, kTargetParked, kBodyBox);
    set_string(box, kNpcStrWeaknesses, kWeaknessesDeflectAll);
    // The head differs from the body box in its open weaknesses and in having its own list of
    // multipliers.
    Sprite& head = make_target(frames, kTargetParked, kTargetParked, kHeadTarget);
    set_string(head, kNpcStrWeaknesses, kWeaknessesOpen);
    set_string(head, kNpcStrWeakMulti, kHeadWeakMulti);
    make_head_bar_item(frames, kHudKindHeadBarFrame, kHeadBarFrameFrame);
    Sprite& fill = make_head_bar_item(frames, kHudKindHeadBarFill, kHeadBarFillFrame);
    tint_with(fill, kHeadBarFillTint);
    fill.set_height(kHeadBarFillHeight);
}

void start_mother_fight_cast(Frames& frames) {
    using namespace city_setup_cpp;
    each_instance(frames, kObject162List, [](Sprite& prop) {
        if (value(prop, kObject162Kind) == kMotherFightProp) prop.set_visible(true);
    });
    each_instance(frames, kDemoList, [](Sprite& actor) {
        if (value(actor, kDemoId) == kCityMotherActor) set_value(actor, kDemoUid, 0);
    });
    // Without a Mina actor no fighter is made, but the props are already shown and the mother
    // actor's uid already cleared.
    if (first_instance_where(frames, kDemoList, value_equals(kDemoId, kCityMinaActor)) == nullptr) return;
    spawn_mother_ally_fighter(frames, kMinaList, kMinaAgent);
    // Restarts the animation on every instance in the list, not just the fighter spawned above.
    each_instance(frames, kMinaList, [](Sprite& sprite) { restart_animation(sprite, "Equip"); });
    each_instance(frames, kDemoList, [](Sprite& actor) {
        if (value(actor, kDemoId) == kCityMinaActor) set_value(actor, kDemoUid, 0);
    });
}
