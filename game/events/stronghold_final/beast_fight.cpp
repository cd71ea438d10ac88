// The beast fight's root: its sub-groups in their order with their gates,
// the fight's set-up on its first tick (its keys, the arena wall, the first
// form's body target, parts and cores), the second form built when the
// first one's death asks for it, the ground impact of a rise, and the
// royal's speech markers that follow him or the beast.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object88.h"
#include "game/events/stronghold_final/stronghold_final.h"

namespace beast_fight_cpp {

// ---------------------------------------------------------------------------
// The fight's keys, each made only when absent, so that what an earlier
// fight of the area left stays.

constexpr StoreNumber kStartKeys[] = {
    {kMeStart, 0},        {kMeLessRepeat, -1},  {kMeForceAdds, 0},  {kMeThornVary, 0},   {kMeCenter, 1856},
    {kMeGround, 576},     {kMeScroll, 0},       {kMeMove1, 0},      {kMeMove2, 0},       {kMeMove3, 0},
    {kMeMove4, 0},
};
// The wall and the parts read their places from the store, so these keys have to be in before
// anything is built: kWormBodyY and kWormHandY give the heights of the body and hand parts in
// place_first_form_part.
constexpr StoreNumber kRestKeys[] = {
    {kWormBodyX, 1986},   {kWormBodyY, 560},    {kWormBodyX2, 2246}, {kWormBodyBreath, 200}, {kWormHandX, 2350},
    {kWormHandY, 420},    {kMeHandSound1, 0},   {kMeHandSound2, 0},  {kMeThrob, 480},        {kMeClimbSpeed, 80},
};
// kWormAnimLerp starts at 0, and run_ivory_beast_boom does nothing until it is exactly 1.
constexpr StoreNumber kPoseKeys[] = {
    {kFromX, 0},         {kFromY, 0},        {kFromA, 0},       {kWormAnim, 0},      {kWormAnimNew, 0},
    {kWormAnimAdd, 0},   {kWormAnimSine, 0}, {kWormAnimSine2, 0}, {kAnimGoop, 0},     {kAnimTwitch, 50},
    {kWormAnimVal, 0},   {kWormAnimLerp, 0},
};
// The first lightning comes 100 to 199 ticks after the start.
constexpr int kThunderSpread = 100;
// Added to random(kThunderSpread), which gives 0 to 99. The countdown loses sixtieths() each tick,
// so the wait is about 1.7 to 3.3 seconds.
constexpr double kThunderLeast = 100;

// ---------------------------------------------------------------------------
// The arena wall and the first form's body target.

constexpr double kWallWidth = 128;
constexpr double kWallHeight = 720;
// Counted from kMeCenter, where the wall stands: with the starting 1856 the target is placed at x
// 1920.
constexpr double kBodyTargetRightOfWall = 64;

constexpr const char* kBodyTargetWeakMulti = "0,0,0,0,0,0,0,0,0,0,-0.3";
constexpr ValueSetting kBodyTargetValues[] = {
    {kNpcType, kBeastBodyTarget}, {kNpcEnabled, 0}, {kNpcDeathStyle, 2}, {kNpcMaxHealth, 1000}, {kNpcDrop, 0},
    {kNpcQuads, 0},               {kNpcWidth, 128}, {kNpcHeight, 520},   {kNpcUsurper, 0},
};

// An NPC's health at its maximum and its size its "width" by "height".
void fill_and_size(Sprite& npc) {
    // Both the health and the size come from values already on the NPC, so apply_values and any
    // per-row changes must come before this call; a maximum changed afterwards would leave the
    // current health at the old figure.
    set_value(npc, kNpcHealth, value(npc, kNpcMaxHealth));
    set_width(npc, value(npc, kNpcWidth));
    set_height(npc, value(npc, kNpcHeight));
}

// Needs kMeCenter in the store. The wall's x comes from that key, but its y is the view's top at
// the moment of the set-up.
void build_arena_wall(Frames& frames) {
    const Store w = working(frames);
    Sprite& wall = spawn_at(frames, create_object_246, w.number(kMeCenter), reference_object(frames).get_y(),
                            kLayerCollisions);
    set_value(wall, kSolidBlockTag, kSolidBlockPoundFloor);
    set_value(wall, kSolidBlockFightMark, kSolidBlockBeastFight);
    set_width(wall, kWallWidth);
    set_height(wall, kWallHeight);
    // The work position is copied from the wall itself once it stands, so the two agree from the
    // start.
    set_value(wall, kSolidBlockWorkX, wall.get_x());
    set_value(wall, kSolidBlockWorkY, wall.get_y());
}

// Stands at ground height, and needs kMeCenter and kMeGround in the store. The settings give only
// a maximum health, so fill_and_size has to come last to fill the current health to 1000 and make
// the sprite 128 by 520.
void build_body_target(Frames& frames) {
    const Store w = working(frames);
    Sprite& target = spawn_at(frames, create_NPC, w.number(kMeCenter) + kBodyTargetRightOfWall,
                              w.number(kMeGround), kLayerCollisions);
    apply_values(target, kBodyTargetValues);
    set_string(target, kNpcStrWeaknesses, kWeaknessesPassAll);
    set_string(target, kNpcStrWeakMulti, kBodyTargetWeakMulti);
    fill_and_size(target);
}

// ---------------------------------------------------------------------------
// The first form's fourteen parts, ids 2 to 15, each hung on the body
// unless its row says otherwise, at its distance (P) and angle (R).

constexpr double kFirstFormFirstId = 2;
// With the counter set to 1 beforehand and raised before each use, fourteen parts give the ids 2
// to 15.
constexpr int kFirstFormParts = 14;
constexpr double kOffStageX = -600;
constexpr double kOffStageY = 360;
constexpr double kPlacedAtX = -1200;

// A zero in the last three fields means "leave as it is", so a row can't use them to set a real 0.
// The distance and angle are written even when they are 0, as for part 14.
struct FirstFormRow {
    double id;
    double distance;
    double angle;
    double parent;      // 0: the body
    double late_rank;   // 0: none
    double part_class;  // 0: plain
};
// Parts 2 and 6 have no row and keep the distance and angle they were created with. Parts 3, 10
// and 12 hang on part 13, which itself hangs on the body, so moving 13 concerns all three; their
// late ranks put 12 first, then 3, then 10.
constexpr FirstFormRow kFirstFormRows[] = {
    {3, 133, -60, 13, 2, kBeastClassTip},  {4, 115, -140, 0, 0, 0},
    {5, 89, -67, 0, 0, 0},                 {7, 397, -66, 0, 0, 0},
    {8, 14, -180, 0, 0, 0},                {9, 53, 70, 0, 0, 0},
    {10, 57, -115, 13, 3, kBeastClassTip}, {11, 325, -50, 0, 0, kBeastClassLimb},
    {12, 115, -78, 13, 1, kBeastClassTip}, {13, 325, -50, 0, 0, kBeastClassLimb},
    {14, 0, 0, 0, 0, kBeastClassHand},     {15, 277, -61, 0, 0, 0},
};
// The player is drawn just in front of this part.
constexpr double kPartBehindPlayer = 8;

// A part placed directly at (kPlacedAtX, y), its target there.
void place_directly(Sprite& part, double y) {
    // Position and goal are set together, so that the part starts with no distance left between
    // where it is and where it should go.
    part.set_position(kPlacedAtX, y);
    set_value(part, kRigGoalX, kPlacedAtX);
    set_value(part, kRigGoalY, y);
}

// Finds the part's settings by its kRigPartNumber, so the number must be set first. The parent
// must also be set to the body beforehand, because a row only overrides it and most rows don't.
void place_first_form_part(Frames& frames, Sprite& part) {
    const Store w = working(frames);
    const double id = value(part, kRigPartNumber);
    if (id == kBeastHandPart) {
        place_directly(part, w.number(kWormHandY));
        set_value(part, kRigPartClass, kBeastClassHand);
    }
    if (id == kBeastBodyPart) place_directly(part, w.number(kWormBodyY));
    // Ids without a row simply fall through. Each id may appear once: the loop doesn't stop at a
    // match, so a second row for the same id would overwrite the first.
    for (const FirstFormRow& row : kFirstFormRows) {
        if (row.id != id) continue;
        set_value(part, kRigDistanceP, row.distance);
        set_value(part, kRigParentAngleR, row.angle);
        if (row.parent != 0) set_value(part, kRigParentPart, row.parent);
        if (row.late_rank != 0) set_value(part, kRigLateRank, row.late_rank);
        if (row.part_class != 0) set_value(part, kRigPartClass, row.part_class);
    }
    // This happens while part 8 is being made, so parts 9 to 15 don't exist yet when the player is
    // moved.
    if (id == kPartBehindPlayer) player_sprite(frames).move_front(part);
}

// Makes one part per call and takes its id from kGlobalCounter, so the calls depend on the
// caller's starting value and nothing else may change the counter between them. The id also serves
// as the frame number of the animation.
void create_first_form_part(Frames& frames) {
    add_global(frames, kGlobalCounter, 1);
    const double id = global(frames, kGlobalCounter);
    Sprite& part = spawn_at(frames, create_object_69, kOffStageX, kOffStageY, kLayerSprites);
    part.set_animation("Ivory Beast");
    part.force_frame(double_to_int(id));
    set_value(part, kRigPartNumber, id);
    set_value(part, kRigParentPart, kBeastBodyPart);
    set_value(part, kRigInPlay, kBeastFirstForm);
    place_first_form_part(frames, part);
}

// ---------------------------------------------------------------------------
// The three cores: a spot on a part and the hit body under it.

constexpr int kCoreCount = 3;
constexpr const char* kCoreWeakMulti = "0,0,0,0,0,0,0,0,0,0,-0.4";
constexpr const char* kSmallCoreWeakMulti = "0,0,0,1,0,0,0,0,0,0,-0.3";
constexpr ValueSetting kCoreNpcValues[] = {
    {kNpcType, kBeastCoreNpc}, {kNpcEnabled, 0}, {kNpcDeathStyle, 2}, {kNpcMaxHealth, 800}, {kNpcDrop, 0},
    {kNpcQuads, 0},            {kNpcSeeMe, 1},   {kNpcWidth, 120},    {kNpcHeight, 120},    {kNpcUsurper, 0},
};

// see_me is read only in a row with a max_health; in a row where that is 0 it has no effect and
// the core keeps the 1 from kCoreNpcValues.
struct CoreRow {
    double host;
    double angle;
    double distance;
    double pulse;
    const char* spot_animation;  // null: the spot keeps "Beast Spot"
    double max_health;           // 0: as created
    double see_me;
    double size;                 // 0: as created
};
// The first core keeps 800 health and 120 by 120. The second gets 350 health, a see_me of 0 and
// the common size. The third gets 200 health, 60 by 60 and its own animation.
constexpr CoreRow kCoreRows[kCoreCount] = {
    {6, -135, 160, 120, nullptr, 0, 1, 0},
    {5, -70, 190, 240, nullptr, 350, 0, 0},
    {11, -55, 220, 0, "Beast Spot 2", 200, 1, 60},
};

// n counts from 1 and must stay within 1 to kCoreCount, as it indexes the table directly. The core
// must already carry the common values, since the row replaces just some of them and fill_and_size
// then reads the result.
void configure_ivory_beast_core(Sprite& spot, Sprite& core, int n) {
    const CoreRow& row = kCoreRows[n - 1];
    set_value(spot, kBeastCoreHost, row.host);
    set_value(spot, kBeastCoreAngle, row.angle);
    set_value(spot, kBeastCoreDistance, row.distance);
    set_value(spot, kBeastCorePulse, row.pulse);
    if (row.spot_animation != nullptr) spot.set_animation(row.spot_animation);
    if (row.max_health != 0) {
        set_value(core, kNpcMaxHealth, row.max_health);
        set_value(core, kNpcSeeMe, row.see_me);
        set_string(core, kNpcStrWeakMulti, kSmallCoreWeakMulti);
    }
    if (row.size != 0) {
        set_value(core, kNpcWidth, row.size);
        set_value(core, kNpcHeight, row.size);
    }
    fill_and_size(core);
}

// The spot and its hit body are separate objects tied by the same number n, kept in
// kBeastCoreNumber on one and kNpcVariable on the other. The counter must be 0 on entry: the
// numbers are then 1 to 3 and match the rows, which are picked by the loop index.
void create_ivory_beast_cores(Frames& frames) {
    for (int i = 0; i < kCoreCount; ++i) {
        add_global(frames, kGlobalCounter, 1);
        const double n = global(frames, kGlobalCounter);
        Sprite& spot = spawn_at(frames, create_object_162, 0, 0, kLayerBack);
        set_value(spot, kObject162Kind, kObject162KindBeastCore);
        set_value(spot, kBeastCoreNumber, n);
        spot.set_animation("Beast Spot");
        spot.move_to_back();
        Sprite& core = spawn_at(frames, create_NPC, 0, 0, kLayerCollisions);
        apply_values(core, kCoreNpcValues);
        set_value(core, kNpcVariable, n);
        set_string(core, kNpcStrWeaknesses, kWeaknessesOpen);
        set_string(core, kNpcStrWeakMulti, kCoreWeakMulti);
        configure_ivory_beast_core(spot, core, i + 1);
    }
}

// The order matters: the keys come first because the wall, the target and the parts read them. A
// key left by an earlier fight wins over the starting value here, so the arena is then built
// around the old one. Inserting kMeStart is what keeps run_ivory_beast_fight from calling this
// again.
void set_up_ivory_beast_fight(Frames& frames) {
    call_show_boss_bar(frames, 3, 0);
    const Store w = working(frames);
    for (const StoreNumber& k : kStartKeys) w.insert(k.key, k.value);
    w.insert_text(kMeString, "");
    for (const StoreNumber& k : kRestKeys) w.insert(k.key, k.value);
    w.insert(kThundar, random(kThunderSpread) + kThunderLeast);
    for (const StoreNumber& k : kPoseKeys) w.insert(k.key, k.value);
    // The counter is raised before each use, so starting at 1 makes the first part number 2.
    set_global(frames, kGlobalCounter, 1);
    build_arena_wall(frames);
    build_body_target(frames);
    for (int i = 0; i < kFirstFormParts; ++i) create_first_form_part(frames);
    // Without this reset the counter would still be 15 and the cores would be numbered 16 to 18.
    set_global(frames, kGlobalCounter, 0);
    create_ivory_beast_cores(frames);
}

// ---------------------------------------------------------------------------
// The second form: its body and fifteen parts, which the reassembly grows
// out of the first form's remains.

constexpr int kSecondFormParts = 15;
// Current and maximum health are both listed, because this body doesn't go through fill_and_size.
constexpr ValueSetting kSecondBodyValues[] = {
    {kNpcType, kBeastSecondBody}, {kNpcEnabled, 0}, {kNpcDeathStyle, 2}, {kNpcDeathPause, 0}, {kNpcHealth, 800},
    {kNpcMaxHealth, 800},         {kNpcDrop, 0},    {kNpcQuads, 30},     {kNpcSeeMe, 1},      {kNpcWidth, 80},
    {kNpcHeight, 80},             {kNpcUsurper, 0},
};
struct SecondFormRow {
    double id;
    double distance;
    double angle;
};
// Parts 2, 6 and 8 have no row and keep the distance and angle they were created with. The parts
// from kBeastSecondArmFirst on get theirs from the arm constants below.
constexpr SecondFormRow kSecondFormRows[] = {
    {1, 60, -150}, {3, 35, -135}, {4, 48, -85}, {5, 5, 90}, {7, 100, -15}, {9, 56, -32}, {10, 0, 0},
};
// The arm parts all show this frame, at their distance and angle, and
// step down from 5 to 1.
constexpr int kArmFrame = 11;
constexpr double kArmDistance = 82;
constexpr double kArmAngle = 87;
// The step is this less the id: part 11 gets 16 - 11 = 5 and part 15 gets 16 - 15 = 1.
constexpr double kArmStepBase = 16;

// Called after the part has its number, parent and first frame. The body part takes its present
// position as its goal, and the arm parts replace the frame that matched their id with the shared
// one, so calling this before the frame is forced would lose that.
void place_second_form_part(Sprite& part) {
    const double id = value(part, kRigPartNumber);
    for (const SecondFormRow& row : kSecondFormRows) {
        if (row.id != id) continue;
        set_value(part, kRigDistanceP, row.distance);
        set_value(part, kRigParentAngleR, row.angle);
    }
    if (id == kBeastBodyPart) {
        set_value(part, kRigGoalX, part.get_x());
        set_value(part, kRigGoalY, part.get_y());
    }
    if (id >= kBeastSecondArmFirst) {
        set_value(part, kRigDistanceP, kArmDistance);
        set_value(part, kRigParentAngleR, kArmAngle);
        part.force_frame(kArmFrame);
        set_value(part, kBeastArmStep, kArmStepBase - id);
        part.move_to_back();
    }
}

}  // namespace beast_fight_cpp

// Builds the hit body first and the parts after it, numbered from 1 here and not from 2 as in the
// first form. The parts carry kBeastSecondForm in kRigInPlay, which is how on_form tells them from
// first form parts that may still exist.
void create_ivory_beast_second_form(Frames& frames) {
    using namespace beast_fight_cpp;
    call_show_boss_bar(frames, 1, 0);
    Sprite& body = spawn_at(frames, create_NPC, 0, 0, kLayerCollisions);
    apply_values(body, kSecondBodyValues);
    // Takes whatever the shared counter holds on entry, so it must be read before the reset below.
    set_value(body, kNpcVariable, global(frames, kGlobalCounter));
    set_string(body, kNpcStrWeaknesses, kWeaknessesOpen);
    set_string(body, kNpcStrWeakMulti, kCoreWeakMulti);
    set_global(frames, kGlobalCounter, 0);
    for (int i = 0; i < kSecondFormParts; ++i) {
        add_global(frames, kGlobalCounter, 1);
        const double id = global(frames, kGlobalCounter);
        Sprite& part = spawn_at(frames, create_object_69, 0, 0, kLayerFront);
        part.set_animation("Ivory Beast 2");
        part.force_frame(double_to_int(id));
        set_value(part, kRigPartNumber, id);
        set_value(part, kRigParentPart, kBeastBodyPart);
        set_value(part, kRigInPlay, kBeastSecondForm);
        place_second_form_part(part);
    }
}

namespace beast_fight_cpp {

// ---------------------------------------------------------------------------
// A rise's ground impact, only when the rise's step is complete: four hit
// boxes along the ground and four puffs of smoke.

constexpr double kImpactOffsets[] = {250, 450, 650, 850};
// Passed unchanged with each of the four hit boxes; their x alone differs. With the view's left
// edge at 1000 they land at 1250, 1450, 1650 and 1850, all at ground height.
constexpr const char* kImpactHitBox = "#Value2,3";
constexpr int kSmokePuffs = 4;
constexpr double kSmokeLeft = 250;
// random gives 0 to 599, so the smoke appears 250 to 849 pixels right of the view's left edge,
// over the same stretch as the hit boxes. The speeds likewise run from 150 to 299.
constexpr int kSmokeSpread = 600;
constexpr int kSmokeSpeedSpread = 150;
constexpr int kSmokeLeastSpeed = 150;

// The caller has already removed kMeBoom, so a request that arrives while kWormAnimLerp is not
// exactly 1 is dropped, not kept for a later tick.
void run_ivory_beast_boom(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kWormAnimLerp) != 1) return;
    const double ground = w.number(kMeGround);
    const double left = reference_object(frames).get_x();
    for (double offset : kImpactOffsets) call_spawn_randoms(frames, kSpritesLayerName, left + offset, ground, kImpactHitBox);
    for (int i = 0; i < kSmokePuffs; ++i) {
        const int speed = random(kSmokeSpeedSpread) + kSmokeLeastSpeed;
        const double x = reference_object(frames).get_x() + kSmokeLeft + random(kSmokeSpread);
        call_spawn_effects(frames, kSpritesLayerName, x, ground,
                           "Animation,Smoke 2,#MoveDir,-90,Width*,3,Height*,3,#MoveSpeed," + std::to_string(speed));
    }
}

// ---------------------------------------------------------------------------
// The royal's speech markers (the texts of lines 3206 to 3210) hang above
// him; those of lines 3208 and 3209 hang beside the beast's parts instead.

constexpr double kFirstMarkerLine = 3206;
constexpr double kFirstBeastLine = 3208;
constexpr double kLastBeastLine = 3209;
constexpr double kAboveRoyal = 180;
constexpr double kLeftOfPart = 100;
constexpr double kAbovePart = 60;

// Works in two passes. The first puts every marker of the range above a royal, and the second
// moves those of the two beast lines to the parts. The second must come later, as it overwrites
// the same two values.
void update_ivory_beast_markers(Frames& frames) {
    const Sprite& view = reference_object(frames);
    const auto line_within = [](double low, double high) {
        return [low, high](const FrameObject& t) { return in_range(value(t, kTextLineId), low, high); };
    };
    const ObjectList& royals = frames.list(kRoyalList);
    narrow(frames, kTextList, line_within(kFirstMarkerLine, kBeastRoyalTiredLine), [&] {
        // k counts the selected markers, so successive markers are paired with successive royals
        // in list order.
        int k = 0;
        each_selected<FrameObject>(frames.list(kTextList), [&](FrameObject& marker) {
            const FrameObject& royal = *nth_instance_round(royals, k++);
            const float half_width = static_cast<float>(0.5 * value(marker, kTextWidest));
            // The markers are placed in view coordinates, hence the view's position is taken off.
            // A royal at x 2000, a text 200 wide and a view at 1400 give 2000 - 100 - 1400 = 500,
            // which centres the text on him.
            set_value(marker, kTextViewX, royal.get_x() - half_width - view.get_x());
            set_value(marker, kTextViewY, royal.get_y() - kAboveRoyal - view.get_y());
        });
    });
    // With no part at all the markers keep the places above the royal.
    const ObjectList& parts = frames.list(kPartList);
    if (parts.empty()) return;
    narrow(frames, kTextList, line_within(kFirstBeastLine, kLastBeastLine), [&] {
        int k = 0;
        each_selected<FrameObject>(frames.list(kTextList), [&](FrameObject& marker) {
            const FrameObject& part = *nth_instance_round(parts, k++);
            // The whole width is taken off here, so the text ends 100 pixels left of the part: a
            // part at 2000, a text 200 wide and a view at 1400 give 2000 - 200 - 100 - 1400 = 300.
            set_value(marker, kTextViewX, part.get_x() - value(marker, kTextWidest) - kLeftOfPart - view.get_x());
            set_value(marker, kTextViewY, part.get_y() - kAbovePart - view.get_y());
        });
    });
}

// ---------------------------------------------------------------------------
// The root's gates.

double phase(Frames& frames) { return working(frames).number(kMeBehave1); }
// The two gates are exact opposites, so one form's groups are open at any time. They read the
// phase afresh at each call, so a change made by one group already counts for the groups after it
// in the same tick.
bool first_form_phase(Frames& frames) { return phase(frames) < kBeastReassembly; }
bool second_form_phase(Frames& frames) { return phase(frames) >= kBeastReassembly; }

// group() with the parts of that form selected, when any is and the gate
// holds.
void on_form(Frames& frames, double form, bool gate, void (*group)(Frames&)) {
    if (!gate) return;
    narrow(frames, kPartList, value_equals(kRigInPlay, form), [&] { group(frames); });
}

}  // namespace beast_fight_cpp

// Runs the whole fight once per tick, and the sequence is part of the behaviour. Each form is
// visited twice, for its poses and later for its chain, so that the moves, effects and elevator in
// between come before the chain. kBrainSlug and kMeBoom are one-time requests: their presence is
// the signal, and removing them first makes each act once.
void run_ivory_beast_fight(Frames& frames) {
    using namespace beast_fight_cpp;
    const Store w = working(frames);
    update_ivory_beast_phase(frames);
    if (w.has(kBrainSlug)) {
        w.remove(kBrainSlug);
        create_ivory_beast_second_form(frames);
    }
    // On the first tick update_ivory_beast_phase has already run by now, so it must not count on
    // the start keys being there.
    if (!w.has(kMeStart)) set_up_ivory_beast_fight(frames);
    on_form(frames, kBeastFirstForm, first_form_phase(frames), run_ivory_beast_poses);
    on_form(frames, kBeastSecondForm, second_form_phase(frames), run_ivory_beast_second_form);
    if (w.has(kMeBoom)) {
        w.remove(kMeBoom);
        run_ivory_beast_boom(frames);
    }
    update_ivory_beast_markers(frames);
    if (first_form_phase(frames)) run_ivory_beast_move(frames);
    update_beast_fight_effects(frames);
    // The elevator is switched on by the mere presence of kElevatin, whose value is its speed.
    // Even a negative value counts: it climbs each tick, and the shaft stands still until it
    // reaches 0.
    if (w.has(kElevatin) && phase(frames) < kBeastEnd) run_beast_elevator(frames);
    if (global(frames, kGlobalDeveloperMode) == 1) run_beast_developer_keys(frames);
    on_form(frames, kBeastFirstForm, first_form_phase(frames), chain_beast_first_form);
    on_form(frames, kBeastSecondForm, second_form_phase(frames), chain_beast_second_form);
    // The cores sit at an angle and distance from a host part, so this comes after both chain
    // groups.
    update_beast_cores_and_body(frames);
    // The counter and the scratch value are shared with other code, among it the set-up above, so
    // both are cleared right before the health bar uses them.
    narrow(frames, kHudItemList, is_boss_bar_item, [&] {
        set_global(frames, kGlobalCounter, 0);
        set_global(frames, kGlobalScratch3, 0);
        update_beast_health_bar(frames);
    });
    // strike_thunder is called on every tick while the key exists, not just when the countdown has
    // run out, so the decision to strike rests with it.
    if (w.has(kThundar)) {
        w.subtract(kThundar, sixtieths());
        strike_thunder(frames);
    }
    // The aftermath runs with the royal's actor selected, and not at all when no such actor
    // exists, even if kRoyStuff is set.
    narrow(frames, kDemoList, value_equals(kDemoId, kBeastRoyalActor), [&] {
        if (w.has(kRoyStuff)) run_royal_aftermath(frames);
    });
}
