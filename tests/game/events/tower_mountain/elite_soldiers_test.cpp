/*
 * Checks the tower's elite soldiers, each a body in the NPC list with a picture in a list of its
 * own, joined by the body's id. A test places a body and runs the group once to set it up; the
 * picture can be found only after the next commit. It then writes a state, clock or target into
 * the picture, runs the group for one tick and reads both sprites and the effects made. The states
 * run from patrol through alert and chase to the wait before a shot or a baton attack, with block,
 * slide and defeat cutting in. Loops over cases destroy both sprites and commit before the next
 * round, because the ids are used again.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_elite.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/routines.h"
#include "game/events/tower_mountain/enemy_kinds.h"
#include "runtime/random.h"
#include "tests/game/events/tower_mountain/tower_mountain_fixture.h"

namespace elite_soldiers_test {

using tower_mountain_test::TowerMountainFixture;

using level_frame::Sounds;

// The ground is one floor from x 0 to 2560 with its top at 600, so a body placed at y 600 stands
// on it. The player waits at 900, which puts him to the left of the many elites placed at 1400.
// Tests that need a gap or a ledge work with the floor's right end.
class EliteSoldiersTest : public ::testing::Test, public TowerMountainFixture {
protected:
    EliteSoldiersTest() {
        // The still animations need enough frames for the poses the tests force and read: a
        // picture goes up to frame 18 at the end of the baton, and an effect up to frame 32 for
        // the block mark and the wave.
        level_frame::install_test_content({
            {kNpcList, level_frame::still_animations({"Default"}, 20)},
            {kEliteList, level_frame::still_animations({"Default", "Walk", "Jump", "Fall", "Block", "Shoot", "Baton",
                                                        "Slide", "Hurt"},
                                                       20)},
            {kEffectsList, level_frame::still_animations({"Default", "Default2", "Smoke 1"}, 40)},
        });
        player->set_position(900, kFloorTop);
        floor = make(kObstacleList, 0, static_cast<int>(kFloorTop), kLayerCollisions);
        floor->set_width(2560);
        floor->set_height(100);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_value(*controller, kLevelControllerWidth, 2);  // two views, 2560 pixels
        // The room's name becomes the tail of the kill key, which the defeat tests expect to end
        // in "tower+16+".
        set_string(*controller, kLevelControllerStrRoom, "16+");
        set_global(frames, kGlobalPanDivisor, 1);  // a soldier's sounds come from its picture
        init_parameter_keys(frames);
        // These are the sounds of the slide, the ball's release, the baton's charge and the shot.
        // The guard's sound 70 is not among them, so the block test sets up a bank of its own.
        bank.hear(frames, {16, 26, 76, 85});
    }
    static constexpr double kFloorTop = 600;
    Sprite* floor = nullptr;
    level_frame::TestSoundBank bank;
    // Where the effects made since the last commit stand, in order.
    std::vector<std::pair<double, double>> made_at() {
        std::vector<std::pair<double, double>> out;
        for (Sprite* e : made(kEffectsList)) out.emplace_back(e->exact_x, e->exact_y);
        return out;
    }
    // The next draw of random(n) gives `want`.
    static void next_draw_gives(int n, int want) {
        // Seeds are tried from 1 upward until one gives the wanted number. The search ends only if
        // random(n) can give it, so want must lie in 0 to n - 1. The promise covers just the first
        // draw after the call, and only if the tested code makes it with the same n.
        for (std::uint32_t seed = 1;; ++seed) {
            random_seed = seed;
            if (random(n) == want) {
                // The trial draw has moved the seed on, so it is put back; otherwise the tested
                // code would get the draw after the wanted one.
                random_seed = seed;
                return;
            }
        }
    }
    // The tower's group on the elites alone, as its area group calls it.
    void run_group() {
        // The narrowing leaves only elites picked for the routine, so other NPCs in the list, such
        // as a fired shot, are not treated as elites.
        narrow(frames, kNpcList, value_equals(kNpcType, kTowerEliteNpc), [&] { update_enemy_type_27(frames); });
    }
    // A body placed by the room loader, numbered by the shared step.
    Sprite* placed_body(double id, int x, int y, const char* data = "0") {
        Sprite* b = npc(kTowerEliteNpc, x, y);
        // 1 stands for placed but not yet set up. The first group pass sees it, gives the body its
        // health, size and lists, and raises it to 2.
        set_value(*b, kNpcSet, 1);
        set_value(*b, kNpcId, id);
        set_value(*b, kNpcX, x);
        set_value(*b, kNpcY, y);
        set_string(*b, kNpcStrData, data);
        return b;
    }
    // A body set up and its picture in the list, in the given state.
    std::pair<Sprite*, Sprite*> elite(double id, int x, int y, double state = kEliteStatePatrol) {
        Sprite* b = placed_body(id, x, y);
        // The order matters. The pass makes the picture, the commit puts it into its list, and
        // only then can it be looked up. The state is written last, so the first pass a test runs
        // itself is that state's first tick.
        run_group();
        next_tick();
        Sprite* p = picture_of(*b);
        set_value(*p, kNEliteState, state);
        return {b, p};
    }
    Sprite* picture_of(const Sprite& body) {
        // The first picture whose owner id equals the body's id is taken, so two live bodies must
        // not share an id. The result is null until the picture has been committed.
        return first_instance_where(frames, kEliteList,
                                    [&](const Sprite& p) { return value(p, kNEliteOwnerId) == value(body, kNpcId); });
    }
};

TEST_F(EliteSoldiersTest, ANewBodyIsSetUpAtOnceAndItsPictureJoinsOnTheNextTick) {
    // The "9" in the data makes the picture's kind permanent, which is the kind that leaves a kill
    // key when defeated.
    Sprite* body = placed_body(41, 1168, 512, "9");
    run_group();
    EXPECT_EQ(value(*body, kNpcSet), 2);
    EXPECT_EQ(value(*body, kNpcHealth), 1160);
    EXPECT_EQ(value(*body, kNpcMaxHealth), 1160);
    EXPECT_EQ(value(*body, kNpcMaxSpeed), 150);
    EXPECT_EQ(value(*body, kNpcStompable), -1);
    EXPECT_EQ(value(*body, kNpcUsurperLive), 1);
    EXPECT_EQ(body->get_scaled_width(), 32);
    EXPECT_EQ(body->get_scaled_height(), 96);
    EXPECT_EQ(string(*body, kNpcStrWeaknesses), "0,0,0,0,0,0,0,1,0,0");
    EXPECT_EQ(string(*body, kNpcStrWeakMulti), "0,0,0,2,-0.15,0,0,0,1,2.1,0");
    EXPECT_EQ(count(kEliteList), 0) << "the picture joins at the next commit";

    next_tick();
    Sprite* picture = picture_of(*body);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(value(*picture, kNEliteKind), kEliteKindPermanent);
    // The picture keeps the place where the body was put as text, x and y joined by a plus. The
    // same text stands inside the kill key, so it must name the starting place and not where the
    // elite is later.
    EXPECT_EQ(string(*picture, kNEliteStrPosition), "1168+512");
    EXPECT_EQ(value(*picture, kNEliteState), kEliteStatePatrol);
    run_group();
    EXPECT_EQ(value(*body, kNpcSet), 2);
    EXPECT_EQ(count(kEliteList), 1) << "set up once";
}

// The player is at 900 and the elite at 1400 looking right, so facing him means turning to -1. The
// clock of one sixtieth tick shows that the alerted state already ran in the pass that raised the
// alert.
TEST_F(EliteSoldiersTest, AHitPatrollingEliteIsAlertedAndFacesThePlayerInTheSameTick) {
    auto [body, picture] = elite(1, 1400, 600);
    set_value(*body, kNpcHitBy, -1);
    set_value(*body, kNpcDirection, 1);
    run_group();
    EXPECT_EQ(value(*picture, kNEliteState), kEliteStateAlerted);
    EXPECT_EQ(value(*body, kNpcDirection), -1);
    EXPECT_DOUBLE_EQ(value(*picture, kNEliteClock), 60 * level_frame::kTick);
}

TEST_F(EliteSoldiersTest, APictureIsPlacedOnItsBodyAtTwiceItsImageMirroredWhenTheBodyFacesLeft) {
    auto [body, picture] = elite(1, 400, 600);
    // The fractions show the rounding: 410.5 gives 411 and 620.4 gives 620. The picture follows
    // these stored values and not the sprite's whole position.
    set_value(*body, kNpcX, 410.5);
    set_value(*body, kNpcY, 620.4);
    for (double direction : {1.0, -1.0, 0.0}) {
        set_value(*body, kNpcDirection, direction);
        // A red tint at half alpha is set before each pass, so that both the return to white and
        // the untouched alpha can be seen.
        picture->blend_color.set(255, 0, 0, 128);
        run_group();
        EXPECT_EQ(picture->get_x(), 411);
        EXPECT_EQ(picture->get_y(), 620);
        // A direction of 0 is turned into 1 in the body itself, not just in the picture. Without
        // that the width, twice the image's 32 times the direction, would come out as 0.
        const double facing = direction == 0 ? 1 : direction;
        EXPECT_EQ(picture->get_scaled_width(), 2 * 32 * facing) << direction;
        EXPECT_EQ(picture->get_scaled_height(), 64);
        EXPECT_EQ(picture->blend_color.g, 255);
        EXPECT_EQ(picture->blend_color.a, 128) << "white, its alpha kept";
        EXPECT_EQ(value(*body, kNpcDirection), facing) << "a body facing nowhere faces right";
    }
}

// The bottom limit lies 64 pixels below 1440: a body at 1504 stays and one at 1505 goes. The
// staying body has 500 health, which is below the defeat line, so a defeat alone does not remove
// it; health of 0 does.
TEST_F(EliteSoldiersTest, BodyAndPictureGoTogetherWhenTheBodyFallsOutOrItsHealthIsGone) {
    const struct {
        const char* why;
        int y;
        double health;
        bool gone;
    } cases[] = {
        {"within the frame", 1440 + 64, 500, false},
        {"fallen out", 1440 + 65, 500, true},
        {"health gone", 600, 0, true},
    };
    for (const auto& c : cases) {
        auto [body, picture] = elite(1, 400, 600);
        // The sprite's y and the stored y are set together, so the pass cannot move the body back
        // to where it stood before.
        body->set_y(c.y);
        set_value(*body, kNpcY, c.y);
        set_value(*body, kNpcHealth, c.health);
        run_group();
        next_tick();
        EXPECT_EQ(count(kNpcList), c.gone ? 0 : 1) << c.why;
        EXPECT_EQ(count(kEliteList), c.gone ? 0 : 1) << c.why;
        // The case that stays has to be cleared by hand, or the counts of the next case would
        // include it.
        if (!c.gone) {
            body->destroy();
            picture->destroy();
            next_tick();
        }
    }
}

TEST_F(EliteSoldiersTest, AnAlertedEliteFacesThePlayerAndItsClockStandsStillDuringACutscene) {
    auto [body, picture] = elite(1, 1000, 600, kEliteStateAlerted);
    run_group();
    EXPECT_EQ(value(*body, kNpcDirection), -1) << "the player is to the left";
    EXPECT_DOUBLE_EQ(value(*picture, kNEliteClock), 60 * level_frame::kTick);
    // The cutscene holds back the acting part of the pass, so neither the clock nor the direction
    // may change, although the body has just been turned away from the player.
    set_value(*player, kMotherCutscene, 1);
    set_value(*body, kNpcDirection, 1);
    run_group();
    EXPECT_DOUBLE_EQ(value(*picture, kNEliteClock), 60 * level_frame::kTick) << "frozen";
    EXPECT_EQ(value(*body, kNpcDirection), 1);
    // 900 is below the defeat line of 1000. The defeat is checked outside the part that a cutscene
    // holds back.
    set_value(*body, kNpcHealth, 900);
    run_group();
    EXPECT_EQ(value(*picture, kNEliteDefeated), 1) << "a defeat goes on in a cutscene";
    EXPECT_TRUE(picture->is_animation("Hurt"));
}

TEST_F(EliteSoldiersTest, ADefeatedEliteIsPlacedButNoLongerActs) {
    auto [body, picture] = elite(1, 1000, 500, kEliteStateAlerted);
    // Only the flag is set here and the state stays alerted. A clock still at 0 therefore proves
    // that the flag itself stops the acting, while the new x of 1020 shows that the placing goes
    // on.
    set_value(*picture, kNEliteDefeated, 1);
    set_value(*body, kNpcX, 1020);
    run_group();
    EXPECT_EQ(value(*picture, kNEliteClock), 0);
    EXPECT_EQ(picture->get_x(), 1020);
}

// The stronger brake of 2000 is given to all bodies as soon as one elite is in another state than
// the slide, and it replaces the 1000 that the slide asks for. A change to the slide's brake
// therefore shows only while no other kind of state is present.
TEST_F(EliteSoldiersTest, EveryBodyBrakesWhileAnyEliteIsNotSliding) {
    auto [sliding_body, sliding] = elite(1, 400, 600, kEliteStateSlide);
    run_group();
    EXPECT_EQ(value(*sliding_body, kNpcDecelerate), 1000) << "the only elite slides, braked by its slide alone";
    auto [other_body, other] = elite(2, 700, 600, kEliteStatePatrol);
    // Making the second elite ran the group over the first one as well, so its slide is set again
    // to start the measured pass from a known state.
    set_value(*sliding, kNEliteState, kEliteStateSlide);
    run_group();
    EXPECT_EQ(value(*sliding_body, kNpcDecelerate), 2000);
    EXPECT_EQ(value(*other_body, kNpcDecelerate), 2000);
}

TEST_F(EliteSoldiersTest, TheBlockMarkFloatsOverItsPictureAndGoesWhenTheBlockIsOver) {
    auto [body, picture] = elite(5, 400, 600, kEliteStateBlock);
    Sprite* mark = make(kEffectsList, 0, 0);
    Sprite* stranger = make(kEffectsList, 10, 10);
    for (Sprite* m : {mark, stranger}) set_value(*m, kEffectsType, kEliteBlockMarkEffect);
    // A mark names its owner by the body's id in this variable. Mark 5 belongs to the elite made
    // above; 6 belongs to nobody here, and such a mark must be neither moved nor removed.
    set_value(*mark, kEffectsVariable2, 5);
    set_value(*stranger, kEffectsVariable2, 6);
    run_group();
    EXPECT_EQ(mark->get_x(), 400);
    EXPECT_EQ(mark->get_y(), 600 - 56);
    EXPECT_EQ(stranger->get_x(), 10) << "another body's mark is left alone";
    // Leaving the block state is enough to remove the mark. It leaves the list at the commit,
    // which is why the list is read only after the next tick.
    set_value(*picture, kNEliteState, kEliteStateReady);
    run_group();
    next_tick();
    std::vector<Sprite*> marks;
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) == kEliteBlockMarkEffect) marks.push_back(&e);
    });
    EXPECT_EQ(marks, std::vector<Sprite*>{stranger});
}

// ---------------------------------------------------------------------------
// Patrol, alert and chase.

TEST_F(EliteSoldiersTest, APatrolRollTogglesTheWalkOrTurnsOnlyOnItsExactValues) {
    // The roll is r(200) and is kept in the clock. Exactly 50 switches the walk on or off and
    // exactly 150 turns the body; 49 and 151 stand beside those values and 199 is the top of the
    // draw, and none of the three does anything. Both hits also start a pause.
    const struct {
        int roll;
        double moving, direction;
        bool paused;
    } cases[] = {{50, 1, 1, true}, {150, 0, -1, true}, {49, 0, 1, false}, {151, 0, 1, false}, {199, 0, 1, false}};
    for (const auto& c : cases) {
        auto [body, picture] = elite(1, 1000, 600);
        set_value(*body, kNpcDirection, 1);
        // The roll, then the pause's 30 + r(31) at its top.
        random_seed = level_frame::seed_for({{200, c.roll}, {31, 30}});
        run_group();
        EXPECT_EQ(value(*picture, kNEliteClock), c.roll);
        EXPECT_EQ(value(*body, kNpcMoving), c.moving) << c.roll;
        EXPECT_EQ(value(*body, kNpcDirection), c.direction) << c.roll;
        const double pause = value(*picture, kNEliteTarget);
        // The target doubles as the pause counter. After a miss it stays outside 30 to 60, so the
        // range check tells a fresh pause from none.
        EXPECT_EQ(pause >= 30 && pause <= 60, c.paused) << c.roll << " pause " << pause;
        if (c.paused) {
            EXPECT_EQ(pause, 60) << c.roll;
        }
        body->destroy();
        picture->destroy();
        next_tick();
    }
}

// The clock is given 77, a number that a new roll would overwrite. Finding it unchanged shows that
// no roll was made while the body was off the ground.
TEST_F(EliteSoldiersTest, APatrolInTheAirDoesNotRollAndFalls) {
    auto [body, picture] = elite(1, 1000, 600);
    set_value(*body, kNpcAir, 2);
    set_value(*picture, kNEliteClock, 77);
    run_group();
    EXPECT_EQ(value(*picture, kNEliteClock), 77);
    EXPECT_TRUE(picture->is_animation("Fall"));
}

// The floor ends at 2560, so a body at 2550 looking right has no ground ahead and turns. The look
// ahead may move or resize the body for a moment; position and height are compared afterwards
// because a body left at the probed place would jump each tick.
TEST_F(EliteSoldiersTest, AWalkingPatrolTurnsAtALedgeAndAtAWallAndStaysWhereItStood) {
    const struct {
        const char* where;
        int x;
        double colliding, direction;
    } cases[] = {
        {"on the floor", 1000, 0, 1},
        {"at the ledge", 2550, 0, -1},
        {"at a wall", 1000, 1, -1},
    };
    for (const auto& c : cases) {
        auto [body, picture] = elite(1, c.x, 600);
        set_value(*body, kNpcMoving, 1);
        set_value(*body, kNpcDirection, 1);
        set_value(*body, kNpcColliding, c.colliding);
        set_value(*picture, kNEliteTarget, 20);  // paused: no roll
        run_group();
        EXPECT_EQ(value(*body, kNpcDirection), c.direction) << c.where;
        EXPECT_EQ(body->get_x(), c.x) << c.where;
        EXPECT_EQ(body->get_y(), 600) << c.where;
        EXPECT_EQ(body->get_scaled_height(), 96) << c.where;
        EXPECT_TRUE(picture->is_animation("Walk")) << c.where;
        body->destroy();
        picture->destroy();
        next_tick();
    }
}

TEST_F(EliteSoldiersTest, TheSightAlertNeedsThePlayerInFrontTheBodyOnTheGroundAndBothDistancesInReach) {
    // Heights are compared between middles, not feet. The body is 96 tall, so its middle is 48
    // above its feet; the gap makes up for the player's own half height. With player_dy 0 both
    // middles lie at 600 - 48 = 552, and player_dy is then exactly the difference under test.
    const double middle_gap = 48 - player->get_scaled_height() / 2;  // the player's middle below the body's
    const struct {
        const char* why;
        double player_x, player_dy, air, direction;
        bool alerted;
    } cases[] = {
        {"in front", 1960, 0, 0, 1, true},
        {"behind", 40, 0, 0, 1, false},
        {"961 aside", 1961, 0, 0, 1, false},
        {"128 level", 1500, 128, 0, 1, true},
        {"129 higher", 1500, -129, 0, 1, false},
        {"in the air", 1500, 0, 1, 1, false},
    };
    for (const auto& c : cases) {
        auto [body, picture] = elite(1, 1000, 600);
        player->set_position(c.player_x, 600 - middle_gap + c.player_dy);
        set_value(*body, kNpcFindPlayer, kFindPlayerSeen);
        set_value(*body, kNpcAir, c.air);
        set_value(*body, kNpcDirection, c.direction);
        // A running pause keeps the random roll from turning or starting the body, which would
        // blur what the sight check did.
        set_value(*picture, kNEliteTarget, 20);
        run_group();
        EXPECT_EQ(value(*picture, kNEliteState), c.alerted ? kEliteStateAlerted : kEliteStatePatrol) << c.why;
        body->destroy();
        picture->destroy();
        next_tick();
    }
}

// A roller value of 1 keeps a hurt elite from being alerted, while the timed-out value raises the
// alert by itself and is cleared to 0 afterwards. If it were left standing, the same bump would
// count again on a later tick.
TEST_F(EliteSoldiersTest, AHurtOrBumpedEliteIsAlertedAnywayAndMarked) {
    const struct {
        const char* why;
        double vulnerable, roller;
        bool alerted;
    } cases[] = {
        {"hurt", kEnemyHurt, 0, true},
        {"hurt but rolled", kEnemyHurt, 1, false},
        {"bumped", 1, kRollerTimedOut, true},
        {"neither", 1, 0, false},
    };
    for (const auto& c : cases) {
        auto [body, picture] = elite(1, 1000, 600);
        set_value(*body, kNpcVulnerable, c.vulnerable);
        set_value(*body, kNpcRoller, c.roller);
        set_value(*body, kNpcMoving, 1);
        set_value(*picture, kNEliteTarget, 20);
        run_group();
        EXPECT_EQ(value(*picture, kNEliteState), c.alerted ? kEliteStateAlerted : kEliteStatePatrol) << c.why;
        if (c.alerted) {
            EXPECT_EQ(value(*body, kNpcMoving), 0) << c.why;
            EXPECT_EQ(value(*body, kNpcRoller), c.roller == kRollerTimedOut ? 0 : c.roller) << c.why;
        }
        next_tick();
        const Sprite* mark = first_instance_where(frames, kEffectsList, value_equals(kEffectsMoveDir, 1));
        EXPECT_EQ(mark != nullptr, c.alerted) << c.why;
        // The effects are cleared too, since a mark left from this case would be found by the
        // search in the next one.
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        body->destroy();
        picture->destroy();
        next_tick();
    }
}

TEST_F(EliteSoldiersTest, TheAlertedPauseEndsAfter25Sixtieths) {
    auto [body, picture] = elite(1, 1400, 600, kEliteStateAlerted);
    // The first pass brings the clock to 24, still short of 25; the second reaches 25, starts the
    // chase and sets the clock back to 0.
    set_value(*picture, kNEliteClock, 23);
    run_group();
    EXPECT_EQ(value(*picture, kNEliteState), kEliteStateAlerted);
    run_group();
    EXPECT_EQ(value(*picture, kNEliteState), kEliteStateChase);
    EXPECT_EQ(value(*picture, kNEliteClock), 0);
}

// The target is the player's x plus or minus 160 + r(320), on the side where the elite stands; an
// elite level with him counts as left. At the top of the draw the distance is 479: 900 + 479 =
// 1379 and 900 - 479 = 421 are kept, while 2400 + 479 = 2879 and 200 - 479 = -279 lie outside the
// room of 0 to 2560 and are dropped.
TEST_F(EliteSoldiersTest, AChaseTargetLiesBesidethePlayerOnTheElitesSideOverGroundInsideTheRoom) {
    const struct {
        const char* why;
        int elite_x, player_x;
        bool kept;
        double side;
    } cases[] = {
        {"right of the player", 1400, 900, true, 1},
        {"left of the player", 400, 900, true, -1},
        {"level with the player", 900, 900, true, -1},
        {"near the room's right end", 2450, 2400, false, 1},
        {"near its left end", 100, 200, false, -1},
    };
    for (const auto& c : cases) {
        auto [body, picture] = elite(1, c.elite_x, 600, kEliteStateChase);
        player->set_position(c.player_x, kFloorTop);
        random_seed = level_frame::seed_for({{320, 319}});
        run_group();
        const double f = value(*picture, kNEliteTarget);
        if (c.kept) {
            const double from_player = (f - c.player_x) * c.side;
            EXPECT_EQ(from_player, 160 + 319) << c.why << ": the top of 160 + r(320)";
            EXPECT_EQ(value(*body, kNpcMoving), 1) << c.why;
            EXPECT_EQ(value(*body, kNpcDirection), sign_of(f - c.elite_x)) << c.why;
        } else {
            // A dropped target goes back to the value that asks for a new one, so a later tick can
            // draw again.
            EXPECT_EQ(f, kEliteNewTarget) << c.why;
        }
        // The chase doubles the top speed of 150 that the set-up gives, and does so even when the
        // target was dropped.
        EXPECT_EQ(value(*body, kNpcMaxSpeed), 300);
        EXPECT_EQ(body->get_y(), 600) << "the probe puts the body back";
        EXPECT_EQ(body->get_scaled_height(), 96);
        body->destroy();
        picture->destroy();
        next_tick();
    }
}

TEST_F(EliteSoldiersTest, AChaseTargetOverAGapIsDropped) {
    floor->set_width(1500);
    auto [body, picture] = elite(1, 1400, 600, kEliteStateChase);
    player->set_position(1250, kFloorTop);
    int dropped = 0;
    // The elite is right of the player, so the draws lie between 1250 + 160 = 1410 and 1250 + 479
    // = 1729, on both sides of the floor's end at 1500. The seed is not fixed; many passes are
    // made so that some draws fall past the end.
    for (int i = 0; i < 20; ++i) {
        // Target and body are both put back before each pass. A kept target would otherwise be
        // walked to instead of drawn anew, and a moved body would start from another place.
        set_value(*picture, kNEliteTarget, kEliteNewTarget);
        body->set_x(1400);
        run_group();
        const double f = value(*picture, kNEliteTarget);
        dropped += f == kEliteNewTarget;
        // Kept only where the probing body, 32 wide, still meets the floor.
        EXPECT_TRUE(f == kEliteNewTarget || (f >= 1410 && f < 1500 + 32)) << f;
    }
    EXPECT_GT(dropped, 0);
}

// What follows a finished leg depends on two flags. Seen and on screen leads to the wait before an
// attack; seen but off screen keeps the chase with the in-reach mark as its target; not seen asks
// for a new target.
TEST_F(EliteSoldiersTest, AChaseLegEndsInTheAttackOnlyWhileThePlayerIsSeenOnScreen) {
    const struct {
        const char* why;
        double seen, onscreen;
        double state, target_low, target_high;
    } cases[] = {
        {"seen on screen", kFindPlayerSeen, 1, kEliteStateReady, -99, -40},
        {"seen off screen", kFindPlayerSeen, 0, kEliteStateChase, kEliteInReach, kEliteInReach},
        {"not seen", -1, 1, kEliteStateChase, kEliteNewTarget, kEliteNewTarget},
    };
    for (const auto& c : cases) {
        auto [body, picture] = elite(1, 1400, 600, kEliteStateChase);
        set_value(*picture, kNEliteTarget, 1390);  // passed already, going right
        set_value(*body, kNpcDirection, 1);
        set_value(*body, kNpcFindPlayer, c.seen);
        set_value(*body, kNpcOnScreen, c.onscreen);
        random_seed = level_frame::seed_for({{60, 59}});
        run_group();
        EXPECT_EQ(value(*picture, kNEliteState), c.state) << c.why;
        const double f = value(*picture, kNEliteTarget);
        EXPECT_TRUE(f >= c.target_low && f <= c.target_high) << c.why << " " << f;
        if (c.state == kEliteStateReady) {
            // The wait is a negative number counted up to 0. The draw gives -40 - 59 = -99, and
            // since the ready state already ran in this pass, one tick has been taken off: -98.
            EXPECT_EQ(f, -40 - 59 + 1) << "the wait -40 - r(60) at the top of its draw, counted once since";
        }
        if (c.state == kEliteStateReady) {
            EXPECT_EQ(value(*body, kNpcMoving), 0);
            EXPECT_EQ(value(*body, kNpcDirection), -1) << "it faces the player";
        }
        body->destroy();
        picture->destroy();
        next_tick();
    }
}

TEST_F(EliteSoldiersTest, AChasingEliteJumpsAWallUnlessItSeesThePlayer) {
    for (double seen : {-1.0, kFindPlayerSeen}) {
        auto [body, picture] = elite(1, 1400, 600, kEliteStateChase);
        set_value(*picture, kNEliteTarget, 1800);
        set_value(*body, kNpcDirection, 1);
        set_value(*body, kNpcColliding, 1);
        set_value(*body, kNpcFindPlayer, seen);
        run_group();
        const bool jumps = seen != kFindPlayerSeen;
        // A negative second speed is upward. An elite that sees the player drops its old target
        // for the in-reach mark instead of jumping, so a wall between the two does not send it up.
        EXPECT_EQ(value(*body, kNpcSpeed2), jumps ? -800 : 0) << seen;
        EXPECT_EQ(value(*picture, kNEliteJumping), jumps ? 1 : 0) << seen;
        EXPECT_EQ(value(*picture, kNEliteTarget), jumps ? 1800 : kEliteInReach) << seen;
        body->destroy();
        picture->destroy();
        next_tick();
    }
}

// ---------------------------------------------------------------------------
// Block.

TEST_F(EliteSoldiersTest, AHitRaisesTheGuardOnceAndAHitDuringTheBlockOnlyResetsItsClocks) {
    auto [body, picture] = elite(3, 1400, 600, kEliteStateChase);
    // A target and a released ball are left over on purpose. Raising the guard must clear both,
    // since the attack that may follow the block uses the same two fields.
    set_value(*picture, kNEliteTarget, 1200);
    set_value(*picture, kNEliteBallReleased, 1);
    set_value(*body, kNpcHitBy, -4);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {70});
    random_seed = level_frame::seed_for({{120, 119}});
    run_group();
    EXPECT_EQ(value(*picture, kNEliteState), kEliteStateBlock);
    EXPECT_EQ(value(*picture, kNEliteTarget), 0);
    EXPECT_EQ(value(*picture, kNEliteBallReleased), 0);
    EXPECT_EQ(value(*body, kNpcHitBy), 0);
    EXPECT_TRUE(picture->is_animation("Block"));
    // The break clock is 15 + r(120), so 15 + 119 = 134 here. The block already ran one tick in
    // this pass, and the sum adds that tick back before comparing.
    EXPECT_EQ(value(*picture, kNEliteBreakClock) + level_frame::kTick * 60, 134) << "15 and the top of its 120";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{70, 2, -5}})) << "the guard's clank";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, picture->get_x())}));
    const std::vector<Sprite*> made_marks = made(kEffectsList);
    ASSERT_EQ(made_marks.size(), 1u);
    EXPECT_EQ(made_marks[0]->exact_x, picture->exact_x);
    EXPECT_EQ(made_marks[0]->exact_y, picture->exact_y - 56) << "over its picture";
    EXPECT_EQ(made_marks[0]->layer->index, kLayerSprites);
    // The mark may spin either way, so only the size of its spin is compared.
    EXPECT_EQ(std::abs(value(*made_marks[0], kEffectsAngle)), 1200);
    EXPECT_TRUE(made_marks[0]->is_animation("Default2"));
    EXPECT_EQ(made_marks[0]->get_frame(), 32);
    EXPECT_EQ(value(*body, kNpcDirection), -1) << "it faces the player";
    next_tick();
    const auto marks = [&] {
        int n = 0;
        each_instance(frames, kEffectsList, [&](Sprite& e) {
            n += value(e, kEffectsType) == kEliteBlockMarkEffect && value(e, kEffectsVariable2) == 3;
        });
        return n;
    };
    EXPECT_EQ(marks(), 1);

    // Both clocks get numbers that a restart would change. The block clock is set to 0 and counted
    // once, giving 1, while the break clock just runs on from 100 to 99. Drawing it again at each
    // hit would let steady fire hold the elite in its block.
    set_value(*picture, kNEliteClock, 20);
    set_value(*picture, kNEliteBreakClock, 100);
    set_value(*body, kNpcHitBy, -4);
    run_group();
    EXPECT_DOUBLE_EQ(value(*picture, kNEliteClock), 1) << "E restarts";
    EXPECT_DOUBLE_EQ(value(*picture, kNEliteBreakClock), 99) << "no new break clock";
    next_tick();
    EXPECT_EQ(marks(), 1) << "no second mark";
}

// Two ways out compete. The break clock leads to the slide only while the guard is held, which is
// over at a block clock of 35; 0.5 - 1 is below 0 in both of the first two cases, but just the
// first one slides. Reaching frame 12 leads to an attack instead.
TEST_F(EliteSoldiersTest, TheBlockEndsInASlideWhenTheBreakClockRunsOutOrInTheAttackAtFrame12) {
    const struct {
        const char* why;
        double clock, break_clock;
        int frame;
        double state_after;
    } cases[] = {
        {"guard held, break clock out", 10, 0.5, 1, kEliteStateSlide},
        {"guard no longer held", 35, 0.5, 4, kEliteStateBlock},
        {"break clock left", 10, 5, 1, kEliteStateBlock},
        {"frame 12", 40, 50, 12, -1},  // the attack chosen at once
    };
    for (const auto& c : cases) {
        auto [body, picture] = elite(3, 1400, 600, kEliteStateBlock);
        restart_animation(*picture, "Block");
        picture->force_frame(c.frame);
        set_value(*picture, kNEliteClock, c.clock);
        set_value(*picture, kNEliteBreakClock, c.break_clock);
        run_group();
        const double d = value(*picture, kNEliteState);
        if (c.state_after < 0) {
            EXPECT_TRUE(d == kEliteStateShoot || d == kEliteStateBaton) << c.why << " " << d;
            EXPECT_TRUE(picture->is_animation(d == kEliteStateShoot ? "Shoot" : "Baton")) << c.why;
        } else {
            EXPECT_EQ(d, c.state_after) << c.why;
        }
        if (c.state_after == kEliteStateSlide) {
            // The full 1100 shows that the slide's first tick follows in the same pass. The player
            // at 900 is to the left, hence the minus.
            EXPECT_EQ(value(*body, kNpcSpeed), -1100) << "the slide starts in the same tick, at the player";
            EXPECT_TRUE(picture->is_animation("Slide"));
        }
        if (c.clock < 35 && c.state_after == kEliteStateBlock) {
            EXPECT_EQ(picture->get_frame(), 1);
        }
        body->destroy();
        picture->destroy();
        next_tick();
    }
}

// ---------------------------------------------------------------------------
// Attacks.

TEST_F(EliteSoldiersTest, TheShotFiresOnceTowardThePictureFacing) {
    auto [body, picture] = elite(3, 1400, 600, kEliteStateShoot);
    set_value(*body, kNpcDirection, -1);
    // This first pass must come before the shot. It mirrors the picture to the left, and the gun's
    // point, read from the picture further down, depends on that mirroring.
    run_group();  // placed mirrored, the shot pose held
    EXPECT_TRUE(picture->is_animation("Shoot"));
    EXPECT_EQ(string(*body, kNpcStrWeaknesses), "1,1,1,1,1,1,90,1,1,1,1");
    // The clock gains 1 per tick. 28.5 becomes 29.5 and nothing fires; the next pass would reach
    // 30.5, fires, and moves the clock to 40. The jump is what keeps the following ticks from
    // firing again.
    set_value(*picture, kNEliteClock, 28.5);
    run_group();
    EXPECT_EQ(value(*picture, kNEliteClock), 29.5) << "not yet";
    EXPECT_TRUE(made(kEffectsList).empty());
    next_tick();
    // The sounds are cleared so that the lists below hold just what the firing pass plays.
    level_frame::TestSoundBank::reset_channels();
    run_group();
    EXPECT_EQ(value(*picture, kNEliteClock), 40);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (Sounds{{85, 1.1, 3}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, picture->get_x())}));
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(85), 47 - 1) << "channels counted from 1";
    // The muzzle flash and three puffs of smoke at the gun's point, fanned
    // by the facing: straight, then 45 and 135 degrees off.
    const std::pair<double, double> muzzle{picture->get_image_point_x(0), picture->get_image_point_y(0)};
    EXPECT_EQ(made_at(), (std::vector<std::pair<double, double>>(4, muzzle)));
    std::vector<double> puffs;
    for (Sprite* e : made(kEffectsList)) {
        // The flash does not move at 150, which leaves the three puffs.
        if (value(*e, kEffectsMoveSpeed) != 150) continue;
        puffs.push_back(value(*e, kEffectsMoveDir));
        EXPECT_TRUE(e->is_animation("Smoke 1"));
    }
    // The elite faces left, so straight ahead is 180, and the other two puffs go 45 degrees to
    // either side of it: 135 and 225.
    EXPECT_EQ(puffs, (std::vector<double>{180, 135, 225}));
    // The flash at frame 12, half an effect's size, fading from 150 by 300.
    const Sprite& flash = *made(kEffectsList)[0];
    EXPECT_EQ(flash.get_frame(), 12);
    EXPECT_FLOAT_EQ(flash.get_scaled_width(), 0.5f * object_type(kEffectsList).width);
    EXPECT_FLOAT_EQ(flash.get_scaled_height(), 0.5f * object_type(kEffectsList).height);
    EXPECT_EQ(value(flash, kEffectsOpacity), 150);
    EXPECT_EQ(value(flash, kEffectsSubOpacity), 300);
    // One more pass after the shot, then a commit: the count below must still be one shot.
    run_group();
    next_tick();
    int shots = 0;
    each_instance(frames, kNpcList, [&](Sprite& n) {
        if (value(n, kNpcType) != kThrownExplosive) return;
        ++shots;
        EXPECT_EQ(value(n, kNpcDirection), -1);
        EXPECT_EQ(value(n, kNpcSpeed), -800);
        EXPECT_EQ(string(n, kNpcStrData), "10,100,0,17,59,75");
    });
    EXPECT_EQ(shots, 1);
    const Sprite* shot = first_instance_where(frames, kNpcList, value_equals(kNpcType, kThrownExplosive));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->exact_x, muzzle.first);
    EXPECT_EQ(shot->exact_y, muzzle.second);
    set_value(*picture, kNEliteClock, 160);  // past the hold on frame 6
    picture->force_frame(9);
    run_group();
    EXPECT_EQ(value(*picture, kNEliteState), kEliteStateChase);
    // The list used during the shot is swapped back for the one given at set-up. Each way out of
    // the attack has to do this, or the elite would keep the attack's weaknesses while chasing.
    EXPECT_EQ(string(*body, kNpcStrWeaknesses), "0,0,0,0,0,0,0,1,0,0");
}

// The attack is followed through its three one-time events: the charge glow on the first tick, the
// explosion routine when the clock passes about 15, and the ball at frame 5. For the latter two
// the group is run again under the same conditions, to show that nothing happens twice.
TEST_F(EliteSoldiersTest, TheBatonFlashesOnceAndLetsOneBallGoAtFrame5) {
    auto [body, picture] = elite(3, 1400, 600, kEliteStateBaton);
    set_value(*body, kNpcDirection, -1);
    run_group();
    EXPECT_TRUE(picture->is_animation("Baton"));
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (Sounds{{76, 0.6, -5}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, picture->get_x())}));
    EXPECT_EQ(made_at(), (std::vector<std::pair<double, double>>{{picture->get_x(), picture->get_y() - 56}}))
        << "the charge glow";
    // Violet at frame 7, a fifth of an effect, fading from 600 by 2600 and
    // growing by 2500.
    const Sprite& charge = *made(kEffectsList)[0];
    EXPECT_EQ(charge.get_frame(), 7);
    EXPECT_FLOAT_EQ(charge.get_scaled_width(), 0.2f * object_type(kEffectsList).width);
    EXPECT_FLOAT_EQ(charge.get_scaled_height(), 0.2f * object_type(kEffectsList).height);
    EXPECT_EQ((std::vector<int>{charge.blend_color.r, charge.blend_color.g, charge.blend_color.b}),
              (std::vector<int>{255, 87, 252}));
    EXPECT_EQ((std::vector<double>{value(charge, kEffectsOpacity), value(charge, kEffectsSubOpacity),
                                   value(charge, kEffectsResize)}),
              (std::vector<double>{600, 2600, 2500}));
    set_value(*picture, kNEliteClock, 14.5);
    // The explosion routine leaves the body's x in this global, so -1, which is no place of the
    // elite, shows whether it ran: 1400 after the first pass, untouched after the second.
    set_global(frames, kGlobalCounter, -1);
    run_group();
    EXPECT_EQ(global(frames, kGlobalCounter), 1400) << "the explosion routine ran at the body";
    set_global(frames, kGlobalCounter, -1);
    // The loop count is moved on by hand, so that the second pass belongs to a later loop and the
    // check does not rest on both passes sharing one.
    ++frames.loop_count;
    run_group();
    EXPECT_EQ(global(frames, kGlobalCounter), -1) << "once per attack";

    next_tick();
    // Counted after the commit, so the earlier glow and the explosion's effects are already in the
    // number and the difference at the end holds only what the release made.
    const int effects_before = count(kEffectsList);
    set_value(*picture, kNEliteClock, 100);
    picture->force_frame(5);
    level_frame::TestSoundBank::reset_channels();
    run_group();
    const double px = picture->get_x();
    const double up = picture->get_y() - 56;
    // The glow appears over the picture, and ball and wave start 60 pixels further in the facing
    // direction, here to the left, all at 56 above the picture's y.
    EXPECT_EQ(made_at(), (std::vector<std::pair<double, double>>{{px, up}, {px - 60, up}, {px - 60, up}}))
        << "the glow, then the ball and its wave ahead";
    // The glow at frame 7, 0.8 of an effect, shrinking by 2500; the ball flies at 400 slowing by 200, marked 180; the wave at
    // frame 32 mirrored the way the picture faces, turned 90 and spinning
    // by -300, fading from 150 by 350.
    const std::vector<Sprite*> released = made(kEffectsList);
    const Sprite& glow = *released[0];
    EXPECT_EQ(glow.get_frame(), 7);
    EXPECT_FLOAT_EQ(glow.get_scaled_width(), 0.8f * object_type(kEffectsList).width);
    EXPECT_FLOAT_EQ(glow.get_scaled_height(), 0.8f * object_type(kEffectsList).height);
    EXPECT_EQ(value(glow, kEffectsResize), -2500);
    EXPECT_EQ((std::vector<double>{value(*released[1], kEffectsMoveSpeed), value(*released[1], kEffectsSlowDown),
                                   value(*released[1], kEffectsVariable5)}),
              (std::vector<double>{400, 200, 180}));
    const Sprite& wave = *released[2];
    EXPECT_EQ(wave.get_frame(), 32);
    EXPECT_FLOAT_EQ(wave.get_scaled_width(), -object_type(kEffectsList).width);
    EXPECT_FLOAT_EQ(wave.get_angle(), 90);
    EXPECT_EQ((std::vector<double>{value(wave, kEffectsAngle), value(wave, kEffectsOpacity),
                                   value(wave, kEffectsSubOpacity)}),
              (std::vector<double>{-300, 150, 350}));
    // The frame is still 5, so the condition for the release holds again. The released flag on the
    // picture is what stops a second ball.
    run_group();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (Sounds{{26, 0.75, -5}})) << "once";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, picture->get_x())}));
    EXPECT_EQ(value(*picture, kNEliteBallReleased), 1);
    next_tick();
    const Sprite* ball = first_instance_where(frames, kEffectsList, value_equals(kEffectsType, 41));
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(value(*ball, kEffectsMoveDir), 180);
    EXPECT_EQ(ball->get_x(), picture->get_x() - 60);
    EXPECT_EQ(count(kEffectsList) - effects_before, 3) << "glow, ball and wave, once";
}

// The ready wait ends when its clock reaches 0: the shot or the baton by
// an even draw, the body turned to the player, and for the baton a warning
// mark over it and its fall stopped; the chosen attack starts in the tick.
TEST_F(EliteSoldiersTest, TheReadyWaitEndsInAShotOrABatonByTheDraw) {
    // The wait gains 1 per tick: -0.5 becomes 0.5 and ends it, -2 becomes -1 and goes on. In the
    // last case the prepared draw must have no effect, since nothing is chosen before the wait is
    // over.
    struct Case {
        double target;
        int draw;
        double state;
    };
    const Case cases[] = {{-0.5, 0, kEliteStateShoot}, {-0.5, 1, kEliteStateBaton}, {-2, 1, kEliteStateReady}};
    for (const Case& c : cases) {
        auto [body, picture] = elite(3, 1400, 600, kEliteStateReady);
        set_value(*picture, kNEliteTarget, c.target);
        // 7 is left over from the wait. The attack must start from 0, and its first tick then
        // makes it 1; a clock that kept running would put the attack's timed events too early.
        set_value(*picture, kNEliteClock, 7);
        set_value(*body, kNpcDirection, 1);
        set_value(*body, kNpcSpeed2, 300);
        set_value(*body, kNpcId, 3);
        // Prepared after the elite has been set up, as any draw made on the way there would use up
        // the wanted one.
        next_draw_gives(2, c.draw);
        run_group();
        EXPECT_EQ(value(*picture, kNEliteState), c.state) << c.target << " " << c.draw;
        std::vector<Sprite*> marks;
        for (Sprite* e : made(kEffectsList)) {
            // The baton's first tick also makes its charge glow, so the marks are picked out by
            // type.
            if (value(*e, kEffectsType) == kPlacedMarkEffect) marks.push_back(e);
        }
        if (c.state == kEliteStateReady) {
            EXPECT_EQ(value(*picture, kNEliteTarget), c.target + 1);
            EXPECT_EQ(value(*body, kNpcDirection), 1) << "not turned yet";
        } else {
            EXPECT_EQ(value(*body, kNpcDirection), -1) << "turned to the player on his left";
            EXPECT_EQ(value(*picture, kNEliteTarget), 0);
            EXPECT_EQ(value(*picture, kNEliteClock), 1) << "the attack's first tick ran";
            EXPECT_TRUE(picture->is_animation(c.state == kEliteStateShoot ? "Shoot" : "Baton"));
        }
        ASSERT_EQ(marks.size(), c.state == kEliteStateBaton ? 1u : 0u);
        EXPECT_EQ(value(*body, kNpcSpeed2) == 0, c.state == kEliteStateBaton);
        if (!marks.empty()) {
            EXPECT_EQ(value(*marks[0], kEffectsX), body->exact_x);
            // One and a half body heights above the origin: 96 * 1.5 = 144, so the mark stands at
            // 600 - 144 = 456.
            EXPECT_EQ(value(*marks[0], kEffectsY), body->exact_y - 1.5 * body->get_scaled_height());
            EXPECT_EQ(value(*marks[0], kEffectsMoveDir), 3);
        }
        body->destroy();
        picture->destroy();
        next_tick();
    }
}

// The shot's pose and the baton's are held (frames 6 and 7) until their
// clock reaches 200; the baton sparks every 6 of its effect clock while
// it charges on frame 2 and ends at frame 18.
TEST_F(EliteSoldiersTest, TheAttacksHoldTheirPosesAndTheBatonSparksWhileItCharges) {
    struct Case {
        double state;
        int frame;
        double clock;
        double effect_clock;
        int shown;  // 0 where the chase takes the picture on in the same tick
        double clock_after;
        double state_after;
        int sparks;
    };
    // In the held cases the frame is taken back, 7 to 6 for the shot and 8 to 7 for the baton, and
    // the clock goes from 100 to 150. The two spark cases lie around the limit of 6: 5.5 + 1 = 6.5
    // sparks and 4.5 + 1 = 5.5 does not. The rest are the ends of both attacks.
    const Case cases[] = {
        {kEliteStateShoot, 7, 100, 0, 6, 150, kEliteStateShoot, 0},
        {kEliteStateShoot, 9, 160, 0, 0, 0, kEliteStateChase, 0},
        {kEliteStateBaton, 8, 100, -20, 7, 150, kEliteStateBaton, 0},
        {kEliteStateBaton, 2, 5, 5.5, 2, 6, kEliteStateBaton, 1},
        {kEliteStateBaton, 2, 5, 4.5, 2, 6, kEliteStateBaton, 0},
        {kEliteStateBaton, 18, 250, 3, 0, 0, kEliteStateChase, 0},
    };
    for (const Case& c : cases) {
        auto [body, picture] = elite(3, 1400, 600, c.state);
        picture->set_animation(c.state == kEliteStateShoot ? "Shoot" : "Baton");
        picture->force_frame(c.frame);
        set_value(*picture, kNEliteClock, c.clock);
        set_value(*picture, kNEliteEffectClock, c.effect_clock);
        // With the ball marked as released, a baton at frame 5 or later makes no ball, glow or
        // wave that could mix with the sparks.
        set_value(*picture, kNEliteBallReleased, 1);
        random_seed = level_frame::seed_for({{360, 359}});
        run_group();
        if (c.shown != 0) { EXPECT_EQ(picture->get_frame(), c.shown) << c.state << " " << c.frame; }
        EXPECT_EQ(value(*picture, kNEliteClock), c.clock_after) << c.state << " " << c.frame;
        EXPECT_EQ(value(*picture, kNEliteState), c.state_after);
        int sparks = 0;
        for (Sprite* e : made(kEffectsList)) {
            // Sparks are told from the attack's other effects by their speed of 1000 and their
            // height of 56 above the picture.
            if (value(*e, kEffectsMoveSpeed) != 1000 || e->exact_y != picture->get_y() - 56) continue;
            ++sparks;
            EXPECT_EQ(value(*e, kEffectsMoveDir), 359) << "flying off at r(360), here its top";
            // Violet at frame 12, a fifth of an effect, slowing by 2500 and
            // shrinking by 100, marked 1.
            EXPECT_EQ(e->get_frame(), 12);
            EXPECT_FLOAT_EQ(e->get_scaled_width(), 0.2f * object_type(kEffectsList).width);
            EXPECT_FLOAT_EQ(e->get_scaled_height(), 0.2f * object_type(kEffectsList).height);
            EXPECT_EQ((std::vector<int>{e->blend_color.r, e->blend_color.g, e->blend_color.b}),
                      (std::vector<int>{255, 87, 252}));
            EXPECT_EQ((std::vector<double>{value(*e, kEffectsSlowDown), value(*e, kEffectsResize),
                                           value(*e, kEffectsVariable)}),
                      (std::vector<double>{2500, -100, 1}));
        }
        EXPECT_EQ(sparks, c.sparks) << c.effect_clock;
        // The 6 is subtracted instead of setting the clock to 0, so the half tick left over, 6.5 -
        // 6 = 0.5, counts toward the next spark and the rhythm does not drift.
        if (c.sparks > 0) { EXPECT_DOUBLE_EQ(value(*picture, kNEliteEffectClock), c.effect_clock + 1 - 6); }
        if (c.state_after == kEliteStateChase) {
            EXPECT_EQ(string(*body, kNpcStrWeaknesses), "0,0,0,0,0,0,0,1,0,0");
            // The end of the baton clears the effect clock, from 3 to 0 here, while the shot does
            // not use it and leaves it as it was.
            EXPECT_EQ(value(*picture, kNEliteEffectClock), c.state == kEliteStateBaton ? 0 : c.effect_clock);
        }
        body->destroy();
        picture->destroy();
        next_tick();
    }
}

// The slide sets off at 1100 toward the player with a brake of 1000, puffs
// smoke rising at 100 on the sprites' layer every 8 of its effect clock,
// loops frames 3 and 4, and gets up once it is slower than 200.
TEST_F(EliteSoldiersTest, TheSlideSetsOffLoopsAndGetsUp) {
    auto [body, picture] = elite(3, 1400, 600, kEliteStateSlide);
    // The body looks away from the player at 900, so the -1 below proves that the slide turns it
    // before setting off.
    set_value(*body, kNpcDirection, 1);
    run_group();
    EXPECT_EQ(value(*body, kNpcDecelerate), 1000);
    EXPECT_EQ(value(*body, kNpcDirection), -1);
    EXPECT_EQ(value(*body, kNpcSpeed), -1100);
    EXPECT_TRUE(picture->is_animation("Slide"));
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (Sounds{{16, 1.2, -1}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, picture->get_x())}));
    EXPECT_EQ(made_at(), (std::vector<std::pair<double, double>>{{picture->get_x(), picture->get_y()}}))
        << "the puff at the picture's feet";
    // One tick counted and 8 taken off for the puff leave -7.
    EXPECT_EQ(value(*picture, kNEliteEffectClock), 1 - 8) << "a puff at once";
    const std::vector<Sprite*> smoke = made(kEffectsList);
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_TRUE(smoke[0]->is_animation("Smoke 1"));
    EXPECT_EQ(layer_index_of(*smoke[0]), kLayerSprites);
    EXPECT_EQ(value(*smoke[0], kEffectsMoveDir), -90) << "rising";
    EXPECT_EQ(value(*smoke[0], kEffectsMoveSpeed), 100);

    next_tick();
    picture->force_frame(5);
    run_group();
    EXPECT_EQ(picture->get_frame(), 3) << "the slide loops";

    next_tick();
    // The body is slowed to the limit of 200, moving left. The size of the speed has to be
    // compared, not its sign, or a slide to the left would end at once.
    set_value(*body, kNpcSpeed, -200);
    picture->force_frame(4);
    run_group();
    // 1000 in the clock marks the getting up. From then on the frames run on past the loop of 3
    // and 4, and the state changes only when they are through.
    EXPECT_EQ(value(*picture, kNEliteClock), 1000);
    EXPECT_EQ(picture->get_frame(), 5) << "getting up";
    EXPECT_EQ(value(*picture, kNEliteState), kEliteStateSlide);
}

TEST_F(EliteSoldiersTest, ASlideLeavesTheWeaknessListAllZerosEitherWayItEnds) {
    const struct {
        const char* why;
        double air;
        int frame;
        double state;
        // The first case starts with the mark 1000 and a late frame, so the getting up finishes
        // and the elite becomes ready. The second is in mid-slide when the ground goes, and
        // returns to the chase.
        double clock;
    } cases[] = {{"got up", 0, 8, kEliteStateReady, 1000}, {"left the ground", 2, 3, kEliteStateChase, 10}};
    for (const auto& c : cases) {
        auto [body, picture] = elite(3, 1400, 600, kEliteStateSlide);
        run_group();
        EXPECT_EQ(string(*body, kNpcStrWeaknesses), "-1,-1,-1,-1,-1,-1,90,-1,-1,-1,-1") << c.why;
        set_value(*body, kNpcAir, c.air);
        // 900 is well above the 200 at which a slide ends by itself, so neither case can end from
        // slowness.
        set_value(*body, kNpcSpeed, 900);
        set_value(*picture, kNEliteClock, c.clock);
        picture->force_frame(c.frame);
        run_group();
        EXPECT_EQ(value(*picture, kNEliteState), c.state) << c.why;
        // These are ten zeros, unlike the list from the set-up, which has a 1 in eighth place. The
        // shot and the baton bring that list back; the slide does not.
        EXPECT_EQ(string(*body, kNpcStrWeaknesses), "0,0,0,0,0,0,0,0,0,0") << c.why;
        body->destroy();
        picture->destroy();
        next_tick();
    }
}

// ---------------------------------------------------------------------------
// Defeat.

TEST_F(EliteSoldiersTest, HealthJustBelowTheDefeatLineDefeatsOnceAndLeavesTheKeys) {
    // The line is 1000 and belongs to the living side: 1000 patrols on and 999 is defeated. Any
    // defeat counts up the body's memory key, but only kind 9 also writes the lasting kill key.
    const struct {
        const char* why;
        double health;
        const char* data;
        bool defeated, keyed;
    } cases[] = {
        {"on the line", 1000, "9", false, false},
        {"just below, kind 9", 999, "9", true, true},
        {"just below, kind 0", 999, "0", true, false},
    };
    const std::string key = "elite+1168+512+tower+16+";
    for (const auto& c : cases) {
        // The kill key outlives the elite, so it is cleared before each case; otherwise the one
        // written for kind 9 would be found again for kind 0.
        progress(frames).table().clear();
        Sprite* body = placed_body(1, 1168, 512, c.data);
        // This names the entry in the keyed counter that belongs to the body. The entry is put in
        // as 0 beforehand, and the defeat raises it to 1.
        set_string(*body, kNpcStrMemory, "enemy-27-1168-512");
        keyed_counter(frames).table().insert_int("enemy-27-1168-512", 0);
        run_group();
        next_tick();
        Sprite* picture = picture_of(*body);
        set_value(*body, kNpcHealth, c.health);
        run_group();
        EXPECT_EQ(value(*picture, kNEliteDefeated), c.defeated ? 1 : 0) << c.why;
        EXPECT_EQ(value(*picture, kNEliteState), c.defeated ? kEliteStateDefeated : kEliteStatePatrol) << c.why;
        EXPECT_EQ(progress(frames).table().has_key(key), c.keyed) << c.why;
        EXPECT_EQ(keyed_counter(frames).table().get_number("enemy-27-1168-512"), c.defeated ? 1 : 0) << c.why;
        if (c.defeated) {
            EXPECT_EQ(string(*body, kNpcStrWeaknesses), "");
            EXPECT_EQ(value(*body, kNpcNotEnemy), 1);
            // The negative second speed throws the body up, so the defeat begins with a short
            // flight and its landing comes later.
            EXPECT_EQ(value(*body, kNpcSpeed2), -550);
            EXPECT_TRUE(picture->is_animation("Hurt"));
        }
        body->destroy();
        picture->destroy();
        next_tick();
    }
}

// Below the defeat line in the room an elite of kind 9 is defeated and
// keyed; one that has fallen out of the room in that tick is only gone.
TEST_F(EliteSoldiersTest, AnEliteThatFallsOutAsItIsDefeatedIsGoneWithoutItsKillKey) {
    const std::string key = "elite+1168+512+tower+16+";
    for (bool fallen : {false, true}) {
        SCOPED_TRACE(fallen ? "fallen out" : "in the room");
        progress(frames).table().clear();
        keyed_counter(frames).table().clear();
        Sprite* body = placed_body(1, 1168, 512, "9");
        set_string(*body, kNpcStrMemory, "enemy-27-1168-512");
        keyed_counter(frames).table().insert_int("enemy-27-1168-512", 0);
        run_group();
        next_tick();
        Sprite* picture = picture_of(*body);
        // 1505 is the first height past the limit. The body then meets both conditions in one
        // pass, fallen out and below 1000 health, and the fall has to win: no defeat flag, no hit
        // pause, no kill key and no count.
        if (fallen) body->set_y(1440 + 65);
        set_value(*body, kNpcHealth, 999);
        set_global(frames, kGlobalHitPause, 0);
        run_group();
        // The sprites are examined before the commit, while the destroyed ones can still be read.
        EXPECT_EQ(is_destroyed(*body), fallen);
        EXPECT_EQ(is_destroyed(*picture), fallen);
        EXPECT_EQ(value(*picture, kNEliteDefeated), fallen ? 0 : 1);
        EXPECT_EQ(global(frames, kGlobalHitPause), fallen ? 0 : 8) << "beaten or not";
        EXPECT_EQ(progress(frames).table().has_key(key), !fallen);
        EXPECT_EQ(keyed_counter(frames).table().get_number("enemy-27-1168-512"), fallen ? 0 : 1);
        body->destroy();
        picture->destroy();
        next_tick();
    }
}

TEST_F(EliteSoldiersTest, APresentKillKeyKeepsItsValue) {
    const std::string key = "elite+1168+512+tower+16+";
    // 5 is a number the defeat would not write by itself. The key may already be there from an
    // earlier kill, and the defeat must add it only when absent.
    progress(frames).table().insert_int(key, 5);
    Sprite* body = placed_body(1, 1168, 512, "9");
    run_group();
    next_tick();
    set_value(*body, kNpcHealth, 900);
    run_group();
    EXPECT_EQ(progress(frames).table().get_number(key), 5);
}

// A defeated elite looking right, with the player 200 to its right, is pushed 6 pixels to the left
// per tick: 600 becomes 594. Touching a wall or standing outside the view cancels the push for
// that tick, so the body keeps its x exactly.
TEST_F(EliteSoldiersTest, TheKnockBackStopsAtAWallAndOutsideTheView) {
    const struct {
        const char* why;
        int x;
        bool wall;
        int x_after;
    } cases[] = {
        {"in the view", 600, false, 594},
        {"at a wall", 600, true, 600},
        {"outside the view", 1400, false, 1400},
    };
    for (const auto& c : cases) {
        auto [body, picture] = elite(3, c.x, 500, kEliteStatePatrol);
        Sprite* wall = nullptr;
        if (c.wall) {
            // The wall reaches from 560 to 640 across and from 300 to 600 down, so it covers the
            // body at 600, 500 on both sides and the push is blocked whichever way it goes.
            wall = make(kObstacleList, c.x - 40, 300, kLayerCollisions);
            wall->set_width(80);
            wall->set_height(300);
        }
        set_value(*body, kNpcHealth, 900);
        set_value(*body, kNpcDirection, 1);
        player->set_position(c.x + 200, kFloorTop);
        run_group();  // the defeat and its first push
        EXPECT_EQ(body->get_x(), c.x_after) << c.why;
        body->destroy();
        picture->destroy();
        // The wall is kept out of the picture's and body's clean-up above, so it needs its own
        // removal, or it would stand in the next case's room.
        if (wall != nullptr) wall->destroy();
        next_tick();
    }
}

TEST_F(EliteSoldiersTest, TheLandingShakesAndGivesStarsOnlyWhileThePlayersCharacterIs0) {
    for (double character : {0.0, 1.0}) {
        auto [body, picture] = elite(3, 1400, 600, kEliteStatePatrol);
        set_value(*player, kMotherCharacter, character);
        set_value(*body, kNpcHealth, 900);
        run_group();
        // The defeat pass threw the body up. Setting the air value to 0 by hand stands in for its
        // landing, without running the flight tick by tick.
        set_value(*body, kNpcAir, 0);
        // Any shake from the hit itself is wiped, so the 6 read below must come from the landing.
        set_value(*view_camera, kScrollShake, 0);
        run_group();
        EXPECT_EQ(value(*picture, kNEliteClock), 1) << "landed";
        EXPECT_EQ(picture->get_frame(), 5) << "lying";
        EXPECT_EQ(value(*view_camera, kScrollShake), 6);
        next_tick();
        const Sprite* stars = first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kStarsEffect));
        EXPECT_EQ(stars != nullptr, character == 0) << character;
        // The stars are removed as well, since those given for character 0 would otherwise be
        // found in the round for character 1.
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        body->destroy();
        picture->destroy();
        next_tick();
    }
}

}  // namespace elite_soldiers_test
