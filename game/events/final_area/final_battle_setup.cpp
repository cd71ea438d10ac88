// The final battle's set-up: the eighteen parts of the Starworm 2 with the
// side links that replace four of them, its eyes, hit point and hidden hurt
// box, and the "w" keys its groups share; and the skip into its third part.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object193.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object69.h"
#include "game/events/final_area/final_area.h"
#include "runtime/text.h"

namespace final_battle_setup_cpp {

// Each numbered part and each side link is created at this same point. What tells them apart is
// the part number, parent, side, class and frame set on them afterwards.
constexpr double kPartX = 1280;
constexpr double kPartY = 360;
constexpr double kHitPointX = 3000;
constexpr const char* kPartAnimation = "Starworm 2";

constexpr double kCenterX = 1280;
constexpr double kCenterY = 912;
constexpr double kNoRed = 255;
constexpr double kFloorY = 1328;
constexpr double kBodyBelowCenter = 64;
constexpr const char* kFirstPool = "0,1,2,3,5";
constexpr const char* kFirstOrder = "0,1,2,5";

// The opening animations, by how far "final_battle" has come.
constexpr double kNoAnimation = -1;
// Chosen from the "final_battle" progress: up to 1 plays the first entrance, exactly 2 the second,
// and any other value above 1 leaves the animation at -1.
constexpr double kFirstEntrance = 9;
constexpr double kSecondEntrance = 10;

// The hurt box: a hidden enemy that carries the boss's health.
constexpr int kHurtBoxFrame = 2;
constexpr double kHurtBoxSize = 80;
constexpr double kBossHealth = 2400;
constexpr double kHurtBoxQuads = 30;
constexpr const char* kHurtBoxWeakMulti = "0,-0.4,0,0,0,0,0,0,0,0,-0.35";
constexpr ValueSetting kHurtBoxValues[] = {
    {kNpcType, kFinaleBossBody}, {kNpcWidth, kHurtBoxSize}, {kNpcHeight, kHurtBoxSize},
    {kNpcMaxHealth, kBossHealth},
};
constexpr ValueSetting kHurtBoxFlags[] = {
    {kNpcDeathStyle, 1}, {kNpcEnabled, 0}, {kNpcSeeMe, 1},   {kNpcDrop, 0},
    {kNpcVulnerable, 1}, {kNpcUsurper, 0}, {kNpcStompable, 0},
};

// The side links that stand for parts 7, 8, 11 and 12: how many, their
// first frame (they alternate with the next), their class.
struct SideLinks {
    double part;
    int count;
    int first_frame;
    double link_class;
    double side;
};
// A part number listed here never reaches the switch in set_up_battle_part. Five links from frame
// 8 show 8, 9, 8, 9, 8; six from frame 10 show 10 and 11 in turn.
constexpr SideLinks kSideLinks[] = {
    {kBattlePartRightOuterLinks, 5, 8, kRigClassOuterLink, 1},
    {kBattlePartLeftOuterLinks, 5, 8, kRigClassOuterLink, -1},
    {kBattlePartRightInnerLinks, 6, 10, kRigClassInnerLink, 1},
    {kBattlePartLeftInnerLinks, 6, 10, kRigClassInnerLink, -1},
};

// The hands hang from the head at this length and angle.
constexpr double kHandLength = 480;
// The two angles mirror each other about 90 degrees: 180 - 22.5 = 157.5. Change them together or
// the hands hang unevenly.
constexpr double kRightHandAngle = 22.5;
constexpr double kLeftHandAngle = 157.5;
constexpr int kHandFrame = 12;
constexpr int kTwinFrame = 13;

// The moon's tile that goes behind the boss.
constexpr const char* kMoonTileAnimation = "10";
constexpr int kMoonTileFrame = 92;

// The skip into the third part.
constexpr double kSkipScheduler = 5;
constexpr double kSkipClock = 795;
// Added to the centre's y: with the centre at 912 the body goes to 1332, four pixels past the
// floor line at 1328.
constexpr double kSkipBodyDrop = 420;
constexpr double kWreckedHand = 101;
constexpr double kSkipPhase = 2;
constexpr double kSkipHeadTilt = 22;
constexpr int kSkipHitPointFrame = 15;
constexpr double kOpponentX = 1280;
constexpr double kOpponentY = 10;

// Parts start on the back layer with the shared animation. Callers that need another frame, layer
// or animation set it on the returned sprite.
Sprite& new_part(Frames& frames, double x, double y) {
    Sprite& part = spawn_at(frames, create_object_69, x, y, kLayerBack);
    part.set_animation(kPartAnimation);
    return part;
}

// Puts in the keys the battle's groups share. The order matters where a key is worked out from an
// earlier one: the body's place reads the centre, and the order's length reads the order text.
void insert_battle_keys(Frames& frames) {
    const Store w = working(frames);
    w.insert(kBattleStart, 0);
    w.insert(kBattleCenter, kCenterX);
    w.insert(kBattleCenterY, kCenterY);
    w.insert(kBattleScroll, 0);
    w.insert(kBattleRed, kNoRed);
    w.insert(kBattleFloor, kFloorY);
    w.insert(kBattleHand, 0);
    // Read back from the centre keys, which must already be in: the body starts at x 1280 and y
    // 912 + 64 = 976.
    w.insert(kBattleBodyX, w.number(kBattleCenter));
    w.insert(kBattleBodyY, w.number(kBattleCenterY) + kBodyBelowCenter);
    for (StoreKey key : {kFromX, kFromY, kFromA, kFromXRight, kFromYRight, kFromXLeft, kFromYLeft, kBattleHangX,
                         kBattleHangY, kBattleShakes}) {
        w.insert(key, 0);
    }
    w.insert_text(kBattleOrderPool, kFirstPool);
    w.insert_text(kBattleOrder, kFirstOrder);
    w.insert(kBattleOrderPosition, 0);
    // Counted from the text just stored, so a change to the first order needs no second number
    // kept in step with it.
    w.insert(kBattleOrderLength, count_tokens_default(w.text(kBattleOrder)));
}

void create_battle_hurt_box(Frames& frames) {
    Sprite& box = spawn_at(frames, create_NPC, 0, 0, kLayerCollisions);
    box.force_frame(kHurtBoxFrame);
    apply_values(box, kHurtBoxValues);
    // Current health is copied from the maximum, so this has to follow the values that set it; the
    // box then starts with the full 2400.
    set_value(box, kNpcHealth, value(box, kNpcMaxHealth));
    apply_values(box, kHurtBoxFlags);
    // The sprite takes its size from the NPC values, so what is tested for overlap and what the
    // enemy's own numbers say are both 80 by 80.
    box.set_width(static_cast<float>(value(box, kNpcWidth)));
    box.set_height(static_cast<float>(value(box, kNpcHeight)));
    set_value(box, kNpcQuads, kHurtBoxQuads);
    set_string(box, kNpcStrWeaknesses, kWeaknessesOpen);
    set_string(box, kNpcStrWeakMulti, kHurtBoxWeakMulti);
}

// The animation key goes in as "none" first and is then replaced by an entrance if the progress
// calls for one. The hurt box is made here too, before the parts are created.
void set_up_final_battle_body_values(Frames& frames) {
    const Store w = working(frames);
    w.insert(kBattleAnim, kNoAnimation);
    for (StoreKey key : {kBattleAnimAdd, kBattleAnimVar1, kBattleAnimVar2, kBattleAnimVar3, kBattleAnimSine,
                         kBattleAnimLerp, kBattleAnimLerpX, kBattleAnimLerpY}) {
        w.insert(key, 0);
    }
    const double reached = progress(frames).number(kFinalBattle);
    if (reached <= 1) w.set(kBattleAnim, kFirstEntrance);
    if (reached == 2) w.set(kBattleAnim, kSecondEntrance);
    create_battle_hurt_box(frames);
}

// Called while part 10 is being set up, so the eyes and the hit point are made in the middle of
// the part loop. The hit point is a part as well, but it takes its number from its own constant
// and not from the loop's counter.
void create_battle_eyes_and_hit_point(Frames& frames) {
    Sprite& eyes = spawn_at(frames, create_object_162, 0, 0, kLayerBack);
    eyes.set_animation("Starworm Eyes");
    set_value(eyes, kObject162Kind, kKindStarwormEyes);
    Sprite& hit_point = new_part(frames, kHitPointX, kPartY);
    set_value(hit_point, kRigPartNumber, kBattlePartHitPoint);
    restart_animation(hit_point, "Starworm Hitpoint");
    set_value(hit_point, kRigParentPart, kBattlePartHead);
    // With both rates at 0 the hit point differs from the other parts, whose rates the set-up
    // leaves as they were created.
    set_value(hit_point, kRigEasingRate, 0);
    set_value(hit_point, kRigTurningRate, 0);
}

// The part's place is taken by a row of side links, each a little further
// along the line it is laid on.
void replace_with_side_links(Frames& frames, Sprite& part, const SideLinks& links) {
    // The placeholder goes first and must not be touched afterwards; the links are new instances
    // that share its part number, so a search by that number finds the whole row.
    part.destroy();
    // Scratch 3 flips between 0 and 1 to alternate the frames, and scratch 7 counts the links from
    // 1. Both globals are overwritten here, so a caller can't keep a value in them across this
    // call.
    set_global(frames, kGlobalScratch3, 0);
    set_global(frames, kGlobalScratch7, 1);
    for (int i = 0; i < links.count; ++i) {
        Sprite& link = new_part(frames, kPartX, kPartY);
        link.force_frame(double_to_int(global(frames, kGlobalScratch3)) + links.first_frame);
        set_value(link, kRigPartNumber, links.part);
        // The place along the line is the link's number over the count: five links get 0.2, 0.4,
        // 0.6, 0.8 and 1, so the last sits at the far end and none at 0.
        set_value(link, kRigAlong, event_div_single(global(frames, kGlobalScratch7), links.count));
        set_value(link, kRigSide, links.side);
        // A negative width mirrors the image, so the left rows reuse the right rows' frames.
        if (links.side < 0) link.set_width(-link.get_scaled_width());
        set_value(link, kRigPartClass, links.link_class);
        add_global(frames, kGlobalScratch7, 1);
        set_global(frames, kGlobalScratch3, 1 - global(frames, kGlobalScratch3));
    }
}

// Sets up a hand or its twin: side 1 is the right one and -1 the left, which also gets the
// mirrored image and the other resting angle.
void set_up_hand(Sprite& hand, double side) {
    hand.force_frame(kHandFrame);
    set_value(hand, kRigSide, side);
    set_value(hand, kRigPartClass, kRigClassHand);
    set_value(hand, kRigDistanceP, kHandLength);
    set_value(hand, kRigParentAngleR, side > 0 ? kRightHandAngle : kLeftHandAngle);
    if (side < 0) hand.set_width(-hand.get_scaled_width());
    set_value(hand, kRigParentPart, kBattlePartHandParent);
}

// Has to come after set_up_hand, which forces the ordinary hand's frame; this replaces it with the
// twin's. The twin keeps the hand's side, class, length and parent but starts unseen.
void hide_twin(Sprite& twin) {
    twin.force_frame(kTwinFrame);
    twin.set_layer(kLayerFront);
    twin.set_visible(false);
}

void set_up_battle_part(Frames& frames, Sprite& part, int i) {
    // The links are looked up before the switch, and the return is needed because the part has
    // been destroyed by then.
    for (const SideLinks& links : kSideLinks) {
        if (links.part == i) {
            replace_with_side_links(frames, part, links);
            return;
        }
    }
    switch (i) {
        case 1:
        case 2:
            part.force_frame(i);
            part.set_layer(kLayerFar);
            if (i == 1) {
                // Part 1 goes behind the Object193 whose mark is 0. Without one it keeps the place
                // it got when it changed layer.
                Sprite* strip = first_instance_where(frames, kObject193List, value_equals(kObject193Mark, 0));
                if (strip != nullptr) part.move_behind(*strip);
            }
            break;
        case 3:
            part.force_frame(i);
            part.move_to_back();
            break;
        case 4:
            part.force_frame(4);
            set_value(part, kRigParentPart, kBattlePartNeck);
            break;
        case 5:
        case 6:
            // Parts 5 and 6 share one frame: 5 is side 1 as drawn, 6 is side -1 with its width
            // negated.
            part.force_frame(5);
            set_value(part, kRigSide, i == 5 ? 1 : -1);
            if (i == 6) part.set_width(-part.get_scaled_width());
            set_value(part, kRigParentPart, kBattlePartNeck);
            break;
        case 9:
            part.force_frame(6);
            set_value(part, kRigParentPart, kBattlePartHead);
            break;
        case 10:
            part.force_frame(7);
            set_value(part, kRigParentPart, kBattlePart18);
            create_battle_eyes_and_hit_point(frames);
            break;
        case 13:
        case 14:
            set_up_hand(part, 1);
            if (i == 14) hide_twin(part);
            break;
        case 15:
        case 16:
            set_up_hand(part, -1);
            if (i == 16) hide_twin(part);
            break;
        case 17:
            // Number 17 is used up and its part dropped at once, so the next part still becomes
            // 18, the number part 10 names as its parent.
            part.destroy();
            break;
        case 18:
            part.force_frame(8);
            // Hidden but kept, since part 10 hangs from it. The link is by number, so it does not
            // matter that part 10 is created first.
            part.set_visible(false);
            break;
        default:
            break;
    }
}

}  // namespace final_battle_setup_cpp

void set_up_final_battle(Frames& frames) {
    using namespace final_battle_setup_cpp;
    // Any parts left in the list go before the new ones are made, so no two sets share the same
    // numbers.
    each_instance(frames, kPartList, [](Sprite& part) { part.destroy(); });
    set_value(player_sprite(frames), kRobinIdle, 1);
    insert_battle_keys(frames);
    set_global(frames, kGlobalCounter, 0);
    set_up_final_battle_body_values(frames);
    for (int i = 0; i < kBattlePartCount; ++i) {
        // The counter is raised before it is read, so numbers run from 1 to kBattlePartCount.
        // Setting up a part must leave this global alone, or the numbering would slip.
        add_global(frames, kGlobalCounter, 1);
        const double number = global(frames, kGlobalCounter);
        Sprite& part = new_part(frames, kPartX, kPartY);
        set_value(part, kRigPartNumber, number);
        set_up_battle_part(frames, part, double_to_int(number));
    }
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (tile.is_animation(kMoonTileAnimation) && tile.get_frame() == kMoonTileFrame) tile.set_layer(kLayerFar);
    });
}

// Works on a battle that has already been set up: it changes existing keys, reads the centre and
// floor from them, and alters the parts that are present without making any.
void skip_to_final_battle_phase_3(Frames& frames) {
    using namespace final_battle_setup_cpp;
    const Store w = working(frames);
    w.set(kBattleB, kSkipScheduler);
    w.insert(kBattleB2, 0);
    w.set(kBattleAnimAdd, kSkipClock);
    w.set(kBattleBodyY, w.number(kBattleCenterY) + kSkipBodyDrop);
    w.set(kBattleHand, kWreckedHand);
    w.set(kBattlePhase, kSkipPhase);
    each_instance(frames, kPartList, [](Sprite& part) {
        set_value(part, kRigEasingRate, 0);
        set_value(part, kRigTurningRate, 0);
    });
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    set_value(camera(frames), kScrollSkipRoom, 1);
    set_value(camera(frames), kScrollForceX, kCenterX);
    Sprite& controller = player_controller(frames);
    // The player's controller is put at the arena's centre on the floor line, 1280 and 1328 with
    // the set-up's values.
    set_value(controller, kMotherX, w.number(kBattleCenter));
    set_value(controller, kMotherY, w.number(kBattleFloor));
    create_cockrobin_opponent(frames);
    each_instance(frames, kPartList, [](Sprite& part) {
        if (is_battle_part(part, kBattlePartHead)) set_value(part, kRigAngleOffsetL, kSkipHeadTilt);
        // The right hand is treated as wrecked: its twin is removed for good, while the hand
        // itself stays in the list and is only hidden.
        if (is_battle_part(part, kBattlePartRightTwin)) part.destroy();
        if (is_battle_part(part, kBattlePartRightHand)) part.set_visible(false);
        if (is_battle_part(part, kBattlePartHitPoint)) {
            // The hit point gives up its own animation for a frame of the parts' shared one, so
            // the animation must be changed before the frame is forced.
            part.set_animation(kPartAnimation);
            part.force_frame(kSkipHitPointFrame);
        }
    });
}

// Makes two separate instances at the same spot: the fighter, drawn just behind the player, and
// the scene actor that scripts find by its id, facing left.
void create_cockrobin_opponent(Frames& frames) {
    using namespace final_battle_setup_cpp;
    Sprite& opponent = spawn_at(frames, create_N_Cockrobin, kOpponentX, kOpponentY, kLayerSprites);
    opponent.move_behind(player_sprite(frames));
    Sprite& actor = spawn_at(frames, create_Demo, kOpponentX, kOpponentY, kLayerCollisions);
    set_value(actor, kDemoId, kLastBossActor);
    set_value(actor, kDemoDirection, -1);
    set_value(actor, kDemoUid, -1);
}
