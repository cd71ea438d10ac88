// The forest's surface crawler (enemy type 22) and its body (Object8): a
// small crawler on a floor, ceiling or wall that rests and walks along it
// in short random bursts, turning back at walls and edges, and that while
// on screen now and then stops to fire a shock beam straight off its
// surface. Touching it hurts.
#include <string>

#include "game/definitions/values/object147.h"
#include "game/definitions/values/object8.h"
#include "game/events/forest/forest_enemies.h"

namespace crawler_cpp {

using namespace forest_enemies;

constexpr BodyKind kCrawlerBody{kForestCrawlerBodyList, create_object_8, kLayerSprites, BodyEnd::kWithHealth, kDyingInPlace, false};

constexpr const char* kCrawlerWeaknesses = "1,1,1,1,1,1,0,1,0,1,1";
constexpr ValueSetting kCrawlerSetUp[] = {
    {kNpcWidth, 32},   {kNpcHeight, 32},  {kNpcHealth, 25},     {kNpcMaxHealth, 25},
    {kNpcVulnerable, 1}, {kNpcUsurper, 1}, {kNpcDeathStyle, 1},
};
constexpr float kCrawlerSize = 32;
constexpr double kWalkSpeed = 80;

// Rest and walk timers move by 30 a second: a rest ends at 10 and starts
// at 5 less up to 20 (40 after a walk); a walk lasts 10 to 80.
constexpr double kTimerRate = 30;
constexpr double kRestEnd = 10;
constexpr double kRestStart = 5;
constexpr int kFirstRestDraw = 21;
constexpr int kRestDraw = 41;
constexpr double kWalkMin = 10;
constexpr int kWalkDraw = 71;

// The attack timer counts at 60 a second on screen: the attack at 50; the
// beam at 75, 320 pixels off its surface; the rest pose at 105 and the end
// at 130, the next wait 20 to 69 below 0 (20 to 39 on the higher
// difficulty).
constexpr double kAttackAt = 50;
constexpr double kBeamAt = 75;
constexpr double kBeamDone = 85;
constexpr double kPoseAt = 105;
constexpr double kAttackEnd = 130;
constexpr double kAttackWait = -20;
constexpr int kAttackDraw = 50;
constexpr int kAttackDrawHard = 20;
constexpr double kBeamReach = 320;

double state(const FrameObject& b) { return value(b, kForestCrawlerState); }
double direction(const FrameObject& b) { return value(b, kForestCrawlerDirection); }
void reverse(Sprite& b) { set_value(b, kForestCrawlerDirection, -direction(b)); }
// Along its surface the way it walks, and into its surface.
double walk_heading(const Sprite& b) { return static_cast<double>(b.get_angle()) + 90 - 90 * direction(b); }
double into_surface(const Sprite& b) { return static_cast<double>(b.get_angle()) + 90; }
void place_npc(Sprite& npc) { npc.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY))); }

void find_enemy_type_22_surface(Frames& frames, Sprite& body, Sprite& npc) {
    if (direction(body) == 0) set_value(body, kForestCrawlerDirection, -1);
    find_clinging_surface(frames, body, npc, {kForestCrawlerSurface, kForestCrawlerOffsetX, kForestCrawlerOffsetY});
}

void init_enemy_type_22(Frames& frames, Sprite& npc) {
    Sprite& body = make_body(frames, kCrawlerBody, npc);
    set_value(body, kForestCrawlerDirection, random(2));
    set_value(body, kForestCrawlerSpeed, kWalkSpeed);
    set_value(body, kForestCrawlerAttack, kAttackWait - random(kAttackDraw));
    set_value(body, kForestCrawlerTimer, kRestStart - random(kFirstRestDraw));
    body.move_to_back();
    apply_values(npc, kCrawlerSetUp);
    npc.set_width(kCrawlerSize);
    npc.set_height(kCrawlerSize);
    set_value(npc, kNpcSeeMe, 1);
    set_string(npc, kNpcStrWeaknesses, kCrawlerWeaknesses);
    find_enemy_type_22_surface(frames, body, npc);
}

void walk_enemy_type_22(Frames& frames, Sprite& body, Sprite& npc) {
    const double speed = value(body, kForestCrawlerSpeed);
    if (step_clinging_npc(frames, npc, walk_heading(body), speed, into_surface(body), place_npc)) reverse(body);
}

void attack_enemy_type_22(Frames& frames, Sprite& body) {
    if (value(body, kForestCrawlerAttack) == 0) {
        restart_animation(body, "Shock");
        call_spawn_effects_all_npc(frames, "Sprites", body.exact_x, body.exact_y, "Back,AnimFrame,12,#SubOpacity,1600");
        call_spawn_effects_all_npc(frames, "Sprites", body.exact_x, body.exact_y,
                                   "Back,AnimFrame,7,Width*,0.2,Height*,0.2,#Resize,1600,#SubOpacity,600");
        call_play_sound_all_npc(frames, 65, (2250 - random(150)) / 1000.0, body.exact_x, -9);
    }
    add_value(body, kForestCrawlerAttack, sixtieths());
    const double t = value(body, kForestCrawlerAttack);
    if (t >= kBeamAt && t < kBeamDone) {
        set_value(body, kForestCrawlerAttack, kBeamDone);
        const double a = static_cast<double>(body.get_angle()) - 90;
        const double x = body.exact_x + kBeamReach * cos_degrees(a);
        const double y = body.exact_y + kBeamReach * sin_degrees(a);
        call_spawn_randoms_all_npc(frames, "Front", box_centre_x(body), box_centre_y(body),
                                   "#Value12,1,#Value2,13,#Value4,10,#Directional,20,#DamageType,0,#Value6," +
                                       number_to_string(x) + ",#Value7," + number_to_string(y));
        call_play_sound_all_npc(frames, 65, 1.2, body.exact_x, -8);
    }
    if (value(body, kForestCrawlerAttack) >= kPoseAt) {
        body.set_animation("Default");
        body.force_frame(1);
    }
    if (value(body, kForestCrawlerAttack) >= kAttackEnd) {
        set_value(body, kForestCrawlerState, kForestCrawlerResting);
        const int draw = global(frames, kGlobalDifficulty) > 0 ? kAttackDrawHard : kAttackDraw;
        set_value(body, kForestCrawlerAttack, kAttackWait - random(draw));
        set_value(body, kForestCrawlerTimer, kRestStart - random(kFirstRestDraw));
    }
}

// The bodies of the whole list in the given state, in list order.
std::vector<Sprite*> bodies_in(Frames& frames, double s) {
    std::vector<Sprite*> found;
    each_instance(frames, kForestCrawlerBodyList, [&](Sprite& b) {
        if (state(b) == s) found.push_back(&b);
    });
    return found;
}

void rest_and_walk(Frames& frames) {
    const std::vector<Sprite*> resting = bodies_in(frames, kForestCrawlerResting);
    for (Sprite* b : resting) add_value(*b, kForestCrawlerTimer, kTimerRate * frame_delta);
    std::vector<Sprite*> rested;
    for (Sprite* b : resting) {
        if (value(*b, kForestCrawlerTimer) >= kRestEnd) rested.push_back(b);
    }
    for (Sprite* b : rested) set_value(*b, kForestCrawlerTimer, kWalkMin + random(kWalkDraw));
    for (Sprite* b : rested) set_value(*b, kForestCrawlerState, kForestCrawlerWalking);
    for (Sprite* b : rested) set_value(*b, kForestCrawlerDirection, random(2));
    for (Sprite* b : rested) {
        if (direction(*b) == 0) set_value(*b, kForestCrawlerDirection, -1);
        b->set_animation("Walk");
    }

    const std::vector<Sprite*> walking = bodies_in(frames, kForestCrawlerWalking);
    for (Sprite* b : walking) add_value(*b, kForestCrawlerTimer, -kTimerRate * frame_delta);
    {
        NarrowingByValue owners(frames, kNpcList, kNpcId);
        for (Sprite* b : walking) {
            owners.narrow(value(*b, kEnemyBodyNpcId), [&] { walk_enemy_type_22(frames, *b, first_selected_of(frames, kNpcList)); });
        }
    }
    std::vector<Sprite*> walked;
    for (Sprite* b : walking) {
        if (value(*b, kForestCrawlerTimer) <= 0) walked.push_back(b);
    }
    for (Sprite* b : walked) set_value(*b, kForestCrawlerTimer, kRestStart - random(kRestDraw));
    for (Sprite* b : walked) {
        set_value(*b, kForestCrawlerState, kForestCrawlerResting);
        b->set_animation("Default");
    }
}

}  // namespace crawler_cpp

void update_enemy_type_22(Frames& frames) {
    using namespace crawler_cpp;
    if (!flag(frames, LevelFlag::kShockwoodCrawlers)) return;
    set_up_marked_enemies(frames, [&](Sprite& npc) { init_enemy_type_22(frames, npc); });
    rest_and_walk(frames);
    // Each pass over the bodies finds their owners by one index of the NPC
    // selection (the owner narrowed for each body, at a cost of n log n).
    each_instance_with_matches(frames, kForestCrawlerBodyList, kEnemyBodyNpcId, kNpcList, kNpcId, [&](Sprite& b) {
        const Sprite& npc = first_selected_of(frames, kNpcList);
        if (state(b) == kForestCrawlerAttacking || value(npc, kNpcOnScreen) != 1) return;
        add_value(b, kForestCrawlerAttack, sixtieths());
        if (value(b, kForestCrawlerAttack) < kAttackAt) return;
        set_value(b, kForestCrawlerState, kForestCrawlerAttacking);
        set_value(b, kForestCrawlerAttack, 0);
    });
    each_instance(frames, kForestCrawlerBodyList, [&](Sprite& b) {
        if (state(b) == kForestCrawlerAttacking) attack_enemy_type_22(frames, b);
    });
    each_instance_with_matches(frames, kForestCrawlerBodyList, kEnemyBodyNpcId, kNpcList, kNpcId,
                               [&](Sprite& b) { end_body(frames, kCrawlerBody, b, first_selected_of(frames, kNpcList)); });
    each_selected(frames.list(kNpcList), [&](const Sprite& npc) { hurt_player_by_enemy_type_16(frames, npc); });
    each_instance_with_matches(frames, kForestCrawlerBodyList, kEnemyBodyNpcId, kNpcList, kNpcId, [&](Sprite& b) {
        place_on_owner(b, first_selected_of(frames, kNpcList), value(b, kForestCrawlerOffsetX), value(b, kForestCrawlerOffsetY));
    });
}
