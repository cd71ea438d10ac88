// The mountain creature fight's driver and the making of the creature: its
// eleven parts, its hit NPCs, its HUD items and its keys.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/creature_fight.h"
#include "game/events/tower_mountain/tower_mountain.h"
#include "game/events/vocabulary/vocabulary.h"

namespace creature_fight_cpp {

// Where its parts are made, and how many.
constexpr int kPartX = 1920;
constexpr int kPartY = 212;
// Also the size of kPieces, the upper bound of the row lookup and the number of pieces spawned, so
// a twelfth part needs a twelfth row.
constexpr int kPartCount = 11;
// The body's image points that are its eyes.
constexpr int kLeftEyePoint = 5;
// These two must stay equal to the eye points in creature_behaviour.cpp, which go on tracking the
// same eyes after they are seeded here.
constexpr int kRightEyePoint = 6;

// The parts by number: the frame each shows, its role, and the angles the
// body and the right arm start at; the tendon is greyed.
struct PieceRow {
    int frame;
    double role;
    // An angle or swing of 0 is not written to the piece, so the piece keeps whatever value it was
    // created with.
    double angle;
    double swing;
};
// The row's index is the part number, so the order is fixed: row 4, for example, gives part 4
// frame 7, the arm role and a swing of 180, with its angle left unwritten.
constexpr PieceRow kPieces[kPartCount] = {
    {6, kCreatureRoleArm, 0, 0},    {3, kCreatureRoleCore, 0, 0},   {1, kCreatureRoleCore, 180, 180},
    {2, kCreatureRoleCore, 0, 0},   {7, kCreatureRoleArm, 0, 180},  {4, kCreatureRoleChain, 0, 0},
    {4, kCreatureRoleChain, 0, 0},  {4, kCreatureRoleChain, 0, 0},  {5, kCreatureRoleChain, 0, 0},
    {9, kCreatureRoleLoose, 0, 0},  {8, kCreatureRoleLoose, 0, 0},
};
constexpr Color kTendonGrey{195, 195, 195, 255};

// The hit NPCs, made at the first scene actor: the contact box, the part
// at part 10, the second attacker's part (its health the key below) and
// the core.
struct HitPart {
    double type;
    int frame;  // 0 keeps the type's own
    double health;
    double width;
    double height;
    double see_me;
    double death_style;  // 0 keeps the type's own
    // 0 keeps the type's own, as with the frame and the death style.
    double light;
    const char* weaknesses;
    const char* weak_multi;  // null keeps the type's own
};
// Stands in a row's health field for "read kCreatureMaxHealthPoop instead"; it is compared exactly
// and is never used as a health.
constexpr double kFromHealthKey = -1;
constexpr HitPart kContactBox{kCreatureContactBox, 2, 1100, 280, 160, 0, 0, 0, kWeaknessesDeflectAll, nullptr};
constexpr HitPart kPart10Npc{kCreaturePart10Npc, 0, 660, 96, 96, 1, 2, 0, "1,1,0,1,1,1,1,0,1,1,1",
                             "0,1,0,0,1,0,0,0,0,0,0"};
constexpr HitPart kAttackerPart{kCreatureAttackerPart, 0, kFromHealthKey, 48, 128, 1, 0, 0, "1,1,1,1,1,1,1,0,1,1,1",
                                nullptr};
constexpr HitPart kCore{kCreatureCore, 0, 220, 64, 140, 1, 2, 1, "1,1,1,1,1,1,1,0,1,1,1", "0,0,0,0,5,0,0,0,0,0,0"};
// The second attacker's part is tougher while the mode switch is on.
constexpr double kAttackerHealth = 1300;
constexpr double kAttackerHealthRaised = 1450;

// The second attacker's bar: its back and its pale fill, off the view.
constexpr int kAttackerBarX = -200;
constexpr Color kBarPale{254, 254, 238, 255};

// The fight's keys, each inserted only while absent, in this order; the
// second attacker's line is the first scene actor's y, inserted last.
struct CreatureKey {
    StoreKey key;
    double value;
};
// Several starting values steer the first ticks: kCreatureWalls at 1 asks for the walls to be
// made, kCreatureScroll at 0 keeps the arena view off until the opening sets it to 1, and
// kCreatureRandom2 at 0 is a countdown already run out, so the first phase arms the walk at once.
constexpr CreatureKey kCreatureKeys[] = {
    {kCreatureActive, 0},         {kCreatureDir, -1},          {kCreatureArmBottomY, 558},
    {kCreatureArmTopY, 84},       {kCreatureArmRightX, 3250},  {kCreatureArmLeftX, 590},
    {kCreatureForceGround, 1},    {kCreatureBehave, 0},        {kCreatureAdd, 0},
    {kCreatureAdd2, 0},           {kCreatureSpeed, 0},         {kCreatureHurtable, 0},
    {kCreatureSpeedMax, 500},     {kCreatureDrip, 1},          {kCreatureTendon, 1},
    {kCreatureWalls, 1},          {kCreatureRandom2, 0},       {kCreatureScrollLeft, 1536},
    {kCreatureScrollRight, 2304}, {kCreatureScroll, 0},        {kDarkNut, 50},
    {kCreatureSilverAttack, 100}, {kCreatureSilverFollow, 1},  {kCreatureSilverBehave, 0},
    {kCreatureSilverBehave2, 0},  {kCreatureSilverAdd, 0},     {kCreatureSilverAdd2, 0},
    {kCreatureSilverAdd3, 0},     {kCreatureSilverDistance, 0}, {kCreatureSilverDirLock, 0},
    {kCreatureSilverDrops, 0},    {kCreatureSilverDrag, 0},    {kCreatureSilverDrag2, 0},
};

// Turns one row into an NPC at the first kDemoList instance, which must exist because its position
// is read straight away.
void make_hit_part(Frames& frames, const HitPart& row) {
    const FrameObject& actor = *frames.list(kDemoList).first_instance();
    Sprite& npc = spawn_at(frames, create_NPC, actor.get_x(), actor.get_y(), kLayerCollisions);
    set_value(npc, kNpcType, row.type);
    set_value(npc, kNpcDrop, 0);
    set_value(npc, kNpcEnabled, 0);
    if (row.frame != 0) npc.force_frame(row.frame);
    // For a row marked kFromHealthKey the key has to be in the store by now; maximum and current
    // health then start equal.
    const double health = row.health == kFromHealthKey ? working(frames).number(kCreatureMaxHealthPoop) : row.health;
    set_value(npc, kNpcMaxHealth, health);
    set_value(npc, kNpcHealth, health);
    set_width(npc, row.width);
    set_height(npc, row.height);
    // Read back after the two size calls, so the keys hold the size the NPC really has once
    // scaled.
    set_value(npc, kNpcWidth, npc.get_scaled_width());
    set_value(npc, kNpcHeight, npc.get_scaled_height());
    set_value(npc, kNpcSeeMe, row.see_me);
    if (row.death_style != 0) set_value(npc, kNpcDeathStyle, row.death_style);
    if (row.light != 0) set_value(npc, kNpcLight, row.light);
    set_string(npc, kNpcStrWeaknesses, row.weaknesses);
    if (row.weak_multi != nullptr) set_string(npc, kNpcStrWeakMulti, row.weak_multi);
}

Sprite& make_bar_item(Frames& frames, double kind, int frame) {
    Sprite& item = spawn_at(frames, create_object_220, kAttackerBarX, 0, kLayerHud);
    item.set_animation("Menu");
    set_value(item, kHudItemKind, kind);
    item.force_frame(frame);
    return item;
}

// A phase held as text counts as active whatever it says; a numeric phase counts unless it is 0.
bool creature_active(Frames& frames) {
    const Value& phase = frames.working().get_value(std::string(kCreatureActive.text));
    return phase.is_string() || working(frames).number(kCreatureActive) != 0;
}

}  // namespace creature_fight_cpp

void create_creature_hit_parts(Frames& frames) {
    using namespace creature_fight_cpp;
    make_hit_part(frames, kContactBox);
    make_hit_part(frames, kPart10Npc);
    const double mode = global(frames, kGlobalDifficulty);
    // The health key must be inserted before kAttackerPart is made, which reads it back. Mode 0
    // gives 1300 and a mode of 1 or more gives 1450; a key already present keeps its value.
    if (mode == 0) working(frames).insert(kCreatureMaxHealthPoop, kAttackerHealth);
    if (mode > 0) working(frames).insert(kCreatureMaxHealthPoop, kAttackerHealthRaised);
    make_hit_part(frames, kAttackerPart);
    make_hit_part(frames, kCore);
    make_bar_item(frames, kHudKindAttackerBarBack, 33);
    Sprite& fill = make_bar_item(frames, kHudKindAttackerBar, 37);
    tint_with(fill, kBarPale);
    set_height(fill, 4);
}

// Since insert leaves present keys alone, a value set before the creature is made survives this
// call.
void init_creature_keys(Frames& frames) {
    using namespace creature_fight_cpp;
    Store w = working(frames);
    for (const CreatureKey& k : kCreatureKeys) w.insert(k.key, k.value);
    w.insert(kCreatureSilverY, frames.list(kDemoList).first_instance()->get_y());
}

// Takes the part number from kGlobalCounter and raises it by one at the end, so each call sets up
// the next part; the counter must start at 0.
void place_creature_piece(Frames& frames, Sprite& piece) {
    using namespace creature_fight_cpp;
    const double number = global(frames, kGlobalCounter);
    // Guards the table index: a number outside 0 to 10 gets no row, yet the piece is still shown,
    // placed and counted.
    if (in_range(number, 0, kPartCount - 1)) {
        const PieceRow& row = kPieces[double_to_int(number)];
        piece.force_frame(row.frame);
        set_value(piece, kCreatureRole, row.role);
        if (row.angle != 0) set_value(piece, kCreatureAngle, row.angle);
        if (row.swing != 0) set_value(piece, kCreatureSwingAngle, row.swing);
        if (number == kCreatureTendonPart) tint_with(piece, kTendonGrey);
    }
    piece.set_visible(true);
    // Each new piece goes behind those made before it, so part 0 ends in front of the other parts
    // and part 10 behind them.
    piece.move_to_back();
    // The placed position starts at the spawn point; the wall pull, the arm limits and the death
    // throes later change these keys.
    set_value(piece, kCreaturePlacedX, piece.exact_x);
    set_value(piece, kCreaturePlacedY, piece.exact_y);
    add_global(frames, kGlobalCounter, 1);
}

void make_eyethunk_creature(Frames& frames) {
    using namespace creature_fight_cpp;
    create_creature_hit_parts(frames);
    init_creature_keys(frames);
    // n only counts the rounds; the part number comes from the counter, which place_creature_piece
    // advances.
    for (int n = 0; n < kPartCount; ++n) {
        Sprite& piece = spawn_at(frames, create_object_69, kPartX, kPartY, kLayerSprites);
        piece.set_animation("Eyethunk");
        set_value(piece, kCreaturePartNumber, global(frames, kGlobalCounter));
        piece.set_visible(false);
        place_creature_piece(frames, piece);
    }
}

// Creates the four eye keys at the body's image points, so that the tracking in the behaviour
// step, which changes only keys that are present, has something to move.
void seed_creature_eyes(Frames& frames) {
    using namespace creature_fight_cpp;
    narrow(frames, kPartList, value_equals(kCreaturePartNumber, kCreatureBody), [&] {
        const Sprite& body = static_cast<const Sprite&>(*frames.list(kPartList).first_selected());
        Store w = working(frames);
        w.insert(kRedEye1X, body.get_image_point_x(kLeftEyePoint));
        w.insert(kRedEye1Y, body.get_image_point_y(kLeftEyePoint));
        w.insert(kRedEye2X, body.get_image_point_x(kRightEyePoint));
        w.insert(kRedEye2Y, body.get_image_point_y(kRightEyePoint));
    });
}

void run_mountain_creature_boss_fight(Frames& frames) {
    using namespace creature_fight_cpp;
    Store w = working(frames);
    if (w.has(kMakeEyethunk)) {
        // Removed before the making, so one request builds one creature; the counter is zeroed
        // next because the pieces number themselves from it.
        w.remove(kMakeEyethunk);
        set_global(frames, kGlobalCounter, 0);
        make_eyethunk_creature(frames);
    }
    // Comes after the making, which supplies the body, and before the behaviour, which tracks the
    // eyes; from the dying phase on, missing eyes are not made again.
    if (!w.has(kRedEye1X) && w.number(kCreatureActive) < kCreatureDying) seed_creature_eyes(frames);
    // The death may end the fight inside this call and clear the store, so the checks below read
    // the phase and the scroll key afresh instead of keeping earlier copies.
    run_creature_behaviour(frames);
    if (creature_active(frames)) run_second_attacker(frames);
    // The walls are made inside this step too, so they also wait for the scroll key and for the
    // developer view to be off.
    if (w.number(kCreatureScroll) == 1 && global(frames, kGlobalDeveloperView) == 0) run_creature_arena_view(frames);
    // The end of the fight leaves kCreatureDeathOver in kGlobalCounter for this step, so the
    // counter may be zeroed for the boss bar only afterwards.
    update_creature_body(frames);
    narrow(frames, kHudItemList,
           is_boss_bar_item,
           [&] {
               set_global(frames, kGlobalCounter, 0);
               set_global(frames, kGlobalScratch3, 0);
               update_creature_boss_bar(frames);
           });
}

// The mountain's queries of a part, by number 1.
namespace creature_fight_cpp {

// finish_creature_fight lowers kDarkCaveFight, which closes the queries once the fight is over.
bool queries_open(Frames& frames) {
    return flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kDarkCaveFight}) &&
           working(frames).number(kMountain) == 1;
}

// Runs fn on the first part whose number equals parameter 1. While the queries are closed fn is
// not run, and the result globals keep their former values.
template <typename Fn>
void with_queried_part(Frames& frames, Fn&& fn) {
    if (!queries_open(frames)) return;
    narrow(frames, kPartList, value_equals(kCreaturePartNumber, frames.params.number(1)),
           [&] { fn(static_cast<const Sprite&>(*frames.list(kPartList).first_selected())); });
}

}  // namespace creature_fight_cpp

// Answers through globals, x in kGlobalCounter and y in kGlobalScratch3. The part's own position
// is written first and stands when parameter 2 is below 1.
void run_get_eboss_part_point(Frames& frames) {
    using namespace creature_fight_cpp;
    with_queried_part(frames, [&](const Sprite& part) {
        set_global(frames, kGlobalCounter, part.get_x());
        set_global(frames, kGlobalScratch3, part.get_y());
        const double point = frames.params.number(2);
        if (point < 1) return;
        // Point 1 means image point 0, because 0 already asks for the part's position; higher
        // numbers pass through, so 5 reads image point 5.
        const int image_point = point == 1 ? 0 : double_to_int(point);
        set_global(frames, kGlobalCounter, part.get_image_point_x(image_point));
        set_global(frames, kGlobalScratch3, part.get_image_point_y(image_point));
    });
}

// Answers with the part's angle in kGlobalScratch7, leaving the two globals of the point query
// untouched.
void run_get_eboss_part_value(Frames& frames) {
    using namespace creature_fight_cpp;
    with_queried_part(frames, [&](const Sprite& part) { set_global(frames, kGlobalScratch7, value(part, kCreatureAngle)); });
}
