// The helicopter fight's second encounter: its keys and build, the modes
// on their clocks, the attack cycle, the lines, the rotor, the dashes, the
// attacks' timing and the defeat's scene window.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/events/level/routines.h"
#include "tests/game/events/wasteland/heli_fixture.h"

namespace {

using heli_test::HeliFixture;

// Checks the helicopter's second encounter, from its build and entry through the battle to the
// wreck. The tests work at three depths: whole frames through tick, the mode dispatcher through
// high_modes, and single routines called directly on a prepared scene. Progress lives in the keyed
// store, where the same few keys act as clocks, counters and steps depending on the mode and
// attack, so a test sets the ones its routine reads. Sprites just made are first found among the
// new instances and move to the live lists at a commit. Random results are fixed by choosing a
// seed for known draws.
class SecondEncounter : public HeliFixture {
public:
    // The first encounter's keys, then the second encounter's mode.
    void in_mode(double mode) {
        // The first encounter's keys have to exist before the mode can be set over them, so they
        // go in first.
        insert_keys();
        keys().set(kHeliMode, mode);
        keys().insert(kHeliBehave, 0);
        keys().insert(kHeliBehave2, 0);
        keys().insert(kHeliX, 1000);
        keys().insert(kHeliY, 232);
        // A goX of 0 means that no dash is running. Dash::dash loops until it returns to this
        // value.
        keys().set(kHeliGoX, 0);
    }
    // This is the character that takes the damage, separate from the drawn body part. Tests that
    // need both have to make both.
    Sprite* hit_body(double health, double maxhealth = 1400) {
        Sprite* b = make(kNpcList, 1000, 232);
        set_value(*b, kNpcType, kHeliHitBody);
        set_value(*b, kNpcHealth, health);
        set_value(*b, kNpcMaxHealth, maxhealth);
        return b;
    }
    // Counts sprites made since the last commit. The cast to Sprite rests on the list number
    // alone, so it must be given lists whose objects are sprites.
    int made_count(int list, const std::function<bool(const Sprite&)>& keep) {
        int n = 0;
        for (FrameObject* o : frames.new_instances) {
            if (o->type_id == list && keep(static_cast<const Sprite&>(*o))) ++n;
        }
        return n;
    }
    // The commit at the end empties the list of new instances, so after this call its effects and
    // bombs are found among the live ones and not by made_count.
    void high_modes() {
        ++frames.loop_count;
        run_helicopter_high_modes(frames);
        frames.commit_new_instances();
    }
};

class HeliSecondEncounterTest : public SecondEncounter, public ::testing::Test {};

// The presence of the top speed key decides: without it the parts are built and the missing keys
// added, with it neither happens and its value of 3 is kept. The mode of 12 survives both, and the
// health bar is set to 1400 in both.
TEST_F(HeliSecondEncounterTest, KeysAndHelicopterComeOnlyWhileTopSpeedIsAbsent) {
    for (bool present : {false, true}) {
        SCOPED_TRACE(present);
        HeliFixture f;
        f.keys().insert(kHeliMode, 12);
        if (present) f.keys().insert(kHeliTopSpeed, 3);
        f.tick();
        EXPECT_EQ(f.frames.list(kPartList).instance_count() > 0, !present) << "the helicopter is built";
        EXPECT_EQ(f.keys().has(kHeliGoX), !present);
        EXPECT_EQ(f.keys().number(kHeliTopSpeed), present ? 3.0 : 700.0);
        EXPECT_EQ(f.keys().number(kHeliMode), 12.0) << "the mode is not reset";
        EXPECT_EQ(f.keys().number(kHeliHealthBar), 1400.0);
    }
}

TEST_F(HeliSecondEncounterTest, EntrySwoopAndBattleFollowTheirClocks) {
    keys().insert(kHeliMode, 12);
    // An old maximum is put in so that the check after the entry shows it being replaced.
    keys().insert(kBossMax, 300);
    const MusicTable music = music_on();
    int ticks = 0;
    enemy_test::Ears ears(frames);
    Sprite* pilot = make(kDemoList, 0, 0);
    set_value(*pilot, kDemoId, heli::kPilotActor);
    // The pilot starts facing right, so the -1 expected later shows that the entry turned him.
    set_value(*pilot, kDemoDirection, 1);
    // Parts tinted (red, as the first encounter may leave them) up to the
    // teleport come in white.
    bool tinted = false;
    // Read out on the tick of the teleport because the later ticks of the entry may change it.
    double entry_lean = 0;  // as the teleport leaves it
    // The upper arms as the fly-in hangs them: drawn 128 in from the rig's
    // 88, so each sits 40 behind its anchor along its own hang past the
    // rig's 170, and turned its own offset past the body's 29.
    struct FlyInArm {
        // dx and dy are the arm's distance from its anchor and turn is its angle relative to the
        // body, all read in the one tick in which the clock stands at 10. seen tells a real
        // reading from the zeros it starts with.
        double number, hang, offset;
        bool seen = false;
        double dx = 0, dy = 0, tilt = 0, turn = 0;
    };
    FlyInArm fly_in_arms[] = {{kHeliUpperArm9, -195, 80}, {kHeliUpperArm10, -240, 5}};
    // The limit on ticks ends the loop if the mode never changes; the checks after it then fail
    // instead of the test hanging.
    while (keys().number(kHeliMode) == 12 && ticks < 100) {
        // Clearing before each tick leaves the ears with the sounds of the last one, the tick that
        // turned the entry into the swoop.
        enemy_test::Ears::clear();
        tick();
        ++ticks;
        // The teleport sets the clock to exactly 10, so equality picks out that tick and no other
        // of the fly-in.
        if (keys().number(kHeliMode2) == 10 && heli::first_body(frames) != nullptr) {
            const Sprite& body = *heli::first_body(frames);
            entry_lean = value(body, kPartAngle);
            for (FlyInArm& a : fly_in_arms) {
                const Sprite* arm = first_instance_where(frames, kPartList, heli::part_numbered(a.number));
                if (arm == nullptr) continue;
                // The part names its anchor, and the point's place is stored under that name with
                // x and y appended. It is cut to whole pixels here before it is compared with the
                // arm's place.
                const std::string& anchor = string(*arm, kPartStrPoint);
                a.dx = arm->exact_x - std::trunc(keys().table().get_value(anchor + "x").get_number());
                a.dy = arm->exact_y - std::trunc(keys().table().get_value(anchor + "y").get_number());
                a.tilt = value(*arm, kPartTilt);
                a.turn = arm->get_angle() - body.get_angle();
                a.seen = true;
            }
        }
        if (keys().number(kHeliMode) == 12 && keys().number(kHeliMode2) < 5) {
            each_instance(frames, kPartList, [&](Sprite& p) {
                p.blend_color = Color{200, 0, 0, 255};
                tinted = true;
            });
        }
    }
    // Without a tick that really tinted the parts, finding them white below would prove nothing.
    ASSERT_TRUE(tinted);
    each_instance(frames, kPartList, [](const Sprite& p) {
        EXPECT_TRUE(p.blend_color.r == 255 && p.blend_color.g == 255 && p.blend_color.b == 255) << value(p, kPartKind);
    });
    // It flies in leaning 25 back, the pilot facing left held on frame 2
    // of "Heli Sit3".
    EXPECT_EQ(entry_lean, -25.0);
    for (const FlyInArm& a : fly_in_arms) {
        SCOPED_TRACE(a.number);
        ASSERT_TRUE(a.seen);
        // For arm 9 with no tilt the angle is -195 + 170 = -25, which puts it about 36 left of and
        // 17 below its anchor. For arm 10 it is -70, about 14 left and 38 below.
        const double e = a.hang + 170 + a.tilt;
        EXPECT_NEAR(a.dx, -40 * cos_degrees(e), 1e-6);
        EXPECT_NEAR(a.dy, -40 * sin_degrees(e), 1e-6);
        // The remainder folds the difference into -180 to 180, so that two readings of the same
        // direction a full turn apart still match.
        EXPECT_NEAR(std::remainder(a.turn - (a.offset + 29), 360.0), 0.0, 1e-3);
    }
    EXPECT_EQ(value(*pilot, kDemoDirection), -1.0);
    EXPECT_EQ(string(*pilot, kDemoStrAnimation), "Heli Sit3");
    EXPECT_EQ(value(*pilot, kDemoNextAnim), 0.0);
    EXPECT_EQ(value(*pilot, kDemoAnimStart), 2.0);
    EXPECT_EQ(value(*pilot, kDemoAnimEnd), 2.0);
    // Five ticks to the teleport at 5 (to 10), 21 more of the fly-in to 31.
    EXPECT_NEAR(ticks, 26, 1);
    // What follows describes the first tick of the swoop, so the test stops here if the entry did
    // not get that far.
    ASSERT_EQ(keys().number(kHeliMode), heli::kSwoop);
    // The swoop starts with a crash that shakes the view.
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{29, 0.55, -6}, {27, 0.55, -6}, {31, 0.5, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0, 0})) << "none panned";
    EXPECT_EQ(value(*view_camera, kScrollShake), 20.0);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 10.0);
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 50.0) << "the view slows as it lands";
    // And track 4 comes in at once, at its own rate.
    EXPECT_EQ(music.number(kMusicRequest), 4.0);
    EXPECT_EQ(music.number(kMusicRequestRatio), 1.0);
    EXPECT_EQ(music.number(kMusicFadeInSpeed), 0.0);
    Sprite* hit = first_instance_where(frames, kNpcList, value_equals(kNpcType, kHeliHitBody));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(value(*hit, kNpcMaxHealth), 1400.0);
    EXPECT_EQ(value(*hit, kNpcHealth), 1400.0);
    EXPECT_EQ(string(*hit, kNpcStrWeaknesses), "1,1,1,1,1,0,0");
    // Its reach 0.9 and 0.7 times its width.
    EXPECT_DOUBLE_EQ(value(*hit, kNpcWidth), 0.9 * hit->get_scaled_width());
    EXPECT_DOUBLE_EQ(value(*hit, kNpcHeight), 0.7 * hit->get_scaled_width());
    // 140000 is the new maximum of 1400 times 100, in place of the 300 put in at the start.
    EXPECT_EQ(keys().number(kBossMax), 140000.0) << "the bar took the new maximum";
    EXPECT_TRUE(keys().has(kHeliX));
    EXPECT_EQ(keys().number(kHeliY), 232.0);
    each_instance(frames, kPartList, [](const Sprite& p) {
        // The four arm kinds are numbered in a row from lower arm 7 to upper arm 10, so one range
        // covers them.
        if (in_range(value(p, kPartKind), kHeliLowerArm7, kHeliUpperArm10)) {
            EXPECT_EQ(value(p, kPartRole), 2.0);
        }
        // The lower arms take their battle poses.
        if (value(p, kPartKind) == kHeliLowerArm7) { EXPECT_EQ(p.get_frame(), 6); }
        if (value(p, kPartKind) == kHeliLowerArm8) { EXPECT_EQ(p.get_frame(), 7); }
    });
    // The upper arms hang from the lower ones, turned as they are.
    for (auto [lower, upper] : {std::pair{kHeliLowerArm7, kHeliUpperArm9}, std::pair{kHeliLowerArm8, kHeliUpperArm10}}) {
        const Sprite* l = first_instance_where(frames, kPartList, heli::part_numbered(lower));
        const Sprite* u = first_instance_where(frames, kPartList, heli::part_numbered(upper));
        ASSERT_TRUE(l != nullptr && u != nullptr) << upper;
        EXPECT_FLOAT_EQ(u->get_angle(), l->get_angle()) << upper;
    }

    ticks = 0;
    // At 3 a tick the clock needs 60 ticks for 180, and one of them was spent when the swoop was
    // entered.
    while (keys().number(kHeliMode) == heli::kSwoop && ticks < 100) {
        tick();
        ++ticks;
    }
    // The swoop's tick of entry already counted 3 of the 180.
    EXPECT_NEAR(ticks, 59, 1);
    EXPECT_EQ(keys().number(kHeliMode), heli::kBattle);
    EXPECT_EQ(keys().number(kHeliMode3), heli::kAttackGun) << "the first attack is always the gun";
    // This first attack is fixed; the drawn order applies to those that the cooldown starts later.
    EXPECT_EQ(keys().number(kHeliGoX), 1.0) << "its first dash starts in the battle's first tick";
    EXPECT_EQ(lines(), std::vector<double>{455});
}

// Each round is a pair of gun and bombs in drawn order followed by the beam. One r(2) is drawn for
// each round: 1 opens with the bombs, 0 with the gun.
TEST_F(HeliSecondEncounterTest, AttacksCycleGunAndBombsInEitherOrderThenTheBeam) {
    in_mode(heli::kBattle);
    // The last seed draws each pair's r(2) at its top: the bombs first.
    const std::uint32_t bombs_first = level_frame::seed_for({{2, 1}, {2, 1}});
    for (std::uint32_t seed : {1u, 2u, 3u, 7u, 99u, 1234u, bombs_first}) {
        SCOPED_TRACE(seed);
        constexpr int kPairDraws[] = {2, 2};
        // The same draws are worked out beforehand from the seed, one per round, to tell which
        // attack should open each pair.
        const std::vector<int> draws = level_frame::replayed_draws(seed, kPairDraws, {});
        // The cycle's memory goes back to its start, since the scene is shared by the seeds and a
        // half-used round would carry over.
        keys().set(kHeliBehave2, 0);
        std::vector<double> started;
        for (int i = 0; i < 6; ++i) {
            keys().set(kHeliMode3, heli::kAttackNone);
            // At 24.5 one call is enough to end the pause; the check at the end shows that 20 is
            // not. During the pause this speed key is the cooldown's clock, and it returns to 0
            // when an attack starts.
            keys().set(kHeliTopSpeed, 24.5);
            heli::run_helicopter_attack_cooldown(frames);
            started.push_back(keys().number(kHeliMode3));
            EXPECT_EQ(keys().number(kHeliTopSpeed), 0.0);
            EXPECT_EQ(keys().number(kHeliMode2), 0.0);
        }
        for (int round = 0; round < 2; ++round) {
            // The order within a pair depends on the draw, so it is sorted before the comparison.
            // Entries 0 and 1 are the first pair and 2 its beam; 3 and 4 are the second pair and 5
            // its beam.
            std::vector<double> pair(started.begin() + 3 * round, started.begin() + 3 * round + 2);
            std::sort(pair.begin(), pair.end());
            EXPECT_EQ(pair, (std::vector<double>{heli::kAttackGun, heli::kAttackBombs}));
            EXPECT_EQ(started[3 * round + 2], heli::kAttackBeam);
            EXPECT_EQ(started[3 * round], draws[round] == 1 ? heli::kAttackBombs : heli::kAttackGun)
                << "the pair opens with the attack its draw names";
        }
        if (seed == bombs_first) {
            // Confirms that the chosen seed really covers the case in which both rounds open with
            // the bombs.
            EXPECT_EQ(draws, (std::vector<int>{1, 1}));
        }
    }
    keys().set(kHeliMode3, heli::kAttackNone);
    keys().set(kHeliTopSpeed, 20);
    heli::run_helicopter_attack_cooldown(frames);
    EXPECT_EQ(keys().number(kHeliMode3), heli::kAttackNone) << "the cooldown has not run out";
}

TEST_F(HeliSecondEncounterTest, TheDamagedLineNeedsTwelveDashesAndTheHalfLineSkipsItForGood) {
    struct Case {
        const char* name;
        double health, dashes;
        // Health after 5 ticks (the damaged line's wait is then under way).
        double later_health;
        std::vector<double> lines;
    };
    // Half of the maximum is 700, so 1000 counts as damaged and 600 as below half. The last case
    // starts as the second does and differs after the fifth tick.
    const Case cases[] = {
        {"damaged, 11 dashes", 1000, 11, 1000, {}},
        {"damaged, 12 dashes", 1000, 12, 1000, {453}},
        {"unhurt", 1400, 12, 1400, {}},
        {"below half, no dashes", 600, 0, 600, {452}},
        {"below half while the damaged line waits", 1000, 12, 600, {452}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SecondEncounter f;
        f.in_mode(heli::kBattle);
        f.keys().set(kHeliMoveAngle, c.dashes);
        Sprite* hit = f.hit_body(c.health);
        // 300 calls are long enough for a waiting line to come out, and for a second line to show
        // itself if one were going to follow.
        for (int t = 0; t < 300; ++t) {
            // The health falls after the damaged line's conditions have been met, which is how its
            // wait gets interrupted.
            if (t == 5) set_value(*hit, kNpcHealth, c.later_health);
            heli::run_helicopter_texts(f.frames);
            f.frames.commit_new_instances();
        }
        EXPECT_EQ(f.lines(), c.lines);
    }
}

TEST_F(HeliSecondEncounterTest, TheRotorHurtsOnlyInTheBattleOutsideTheGunAttack) {
    struct Case {
        double mode, attack;
        bool hurts;
    };
    // The battle is tried with no attack and with each of the three, and the gun attack is the
    // exception. Modes 13 and 15 lie on either side of the battle.
    for (const Case& c : {Case{14, 0, true}, Case{14, 1, false}, Case{14, 2, true}, Case{14, 3, true}, Case{13, 0, false},
                          Case{15, 0, false}}) {
        SCOPED_TRACE(c.mode * 10 + c.attack);
        SecondEncounter f;
        f.in_mode(c.mode);
        f.keys().set(kHeliMode3, c.attack);
        // At the middle of the player's box.
        Sprite* rotor = f.part(kHeliRotor, 516, 448);
        // The body is put on the player as well, so a hit from it would raise the count to 2.
        f.part(kHeliBody, 516, 448);
        f.frames.commit_new_instances();
        // If the rotor missed the player, the cases that expect no hit would pass for the wrong
        // reason.
        ASSERT_TRUE(rotor->overlaps(*f.player));
        heli::run_helicopter_contact(f.frames);
        // A hit is a new object in the randoms list with a damage of 15. It is counted before a
        // commit, while it is still among the new instances.
        EXPECT_EQ(f.made_count(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 15; }),
                  c.hurts ? 1 : 0)
            << "the body overlapping too never hurts";
    }
}

// The hit body flashes red on the first tick of a run in which it was just
// hit ("vulnerable" in (-25, -12]) and white on the first tick of a run in
// which it is over it (above -12), its alpha kept; neither without a body.
TEST_F(HeliSecondEncounterTest, TheHitBodyFlashesRedOnceWhenHitAndWhiteOnceWhenOver) {
    in_mode(14);
    Sprite* hit = hit_body(1000);
    // None of these values is 0 or 255, so a flash shows in each colour and a changed alpha would
    // show too.
    hit->blend_color = Color{10, 20, 30, 128};
    // The frame count goes up with each call, so two calls in a row are neighbouring ticks and the
    // second continues a run that the first began.
    const auto contact = [&](double vulnerable) {
        set_value(*hit, kNpcVulnerable, vulnerable);
        ++frames.loop_count;
        heli::run_helicopter_contact(frames);
    };
    // -12 would flash red if a body part existed, so this call tests the missing body and not the
    // range.
    contact(-12);
    EXPECT_EQ(hit->blend_color.r, 10) << "no body, no flash";
    Sprite* body = part(kHeliBody, 1000, 232);
    frames.commit_new_instances();

    const struct {
        double vulnerable;
        // -25 is just outside the red range and leaves the colour alone, -12 is its last value,
        // and -11.5 is already in the white range.
        int r, g, b;
    } cases[] = {{-25, 10, 20, 30}, {-12, 255, 0, 0}, {-11.5, 255, 255, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vulnerable);
        hit->blend_color = Color{10, 20, 30, 128};
        // -30 lies in neither range. This tick ends whatever run the case before it left open, so
        // the next call is a first tick again.
        contact(-30);
        contact(c.vulnerable);
        EXPECT_EQ(hit->blend_color.r, c.r);
        EXPECT_EQ(hit->blend_color.g, c.g);
        EXPECT_EQ(hit->blend_color.b, c.b);
        EXPECT_EQ(hit->blend_color.a, 128) << "alpha kept";
    }
    // Once per run: a run that goes on does not colour again.
    contact(-20);
    EXPECT_EQ(hit->blend_color.g, 0);
    hit->blend_color = Color{10, 20, 30, 128};
    // The value is still in the red range, but the tick before was too, so the colour put back by
    // hand stays.
    contact(-19);
    EXPECT_EQ(hit->blend_color.r, 10) << "the same run";
    // The colour goes on the hit character's own sprite, and the drawn part keeps its white.
    EXPECT_EQ(body->blend_color.g, 255) << "the body itself is not tinted";
}

// A dropped helicopter bomb (an explosive of kind 5) in the air marks its
// partners unsplashed every tick; a bomb on the ground, another kind or
// another bomb's partner is left alone.
TEST_F(HeliSecondEncounterTest, ABombInTheAirKeepsItsPartnersUnsplashed) {
    in_mode(14);
    keys().set(kHeliMode3, 1);
    struct Case {
        double kind, air;
        bool reset;
    };
    // Air values of 1 and 2 both count as in the air and 0 as on the ground. The last row is in
    // the air but of another kind.
    const Case cases[] = {{kExplosiveHeliBomb, 1, true},
                          {kExplosiveHeliBomb, 2, true},
                          {kExplosiveHeliBomb, 0, false},
                          {kExplosiveToloBomb, 1, false}};
    double id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.air);
        // Steps of two keep id + 1 free for the foreign partner: 42 and 43 in the first case, 44
        // and 45 in the second.
        id += 2;
        Sprite* partner = bomb(id, 2000, 100, 0);
        Sprite* other = make(kChargeList, 2000, 100);
        set_value(*other, kBombSpriteOwner, id + 1);
        frames.commit_new_instances();
        // The helper hands back the partner sprite, so the bomb it belongs to is looked up by the
        // shared id.
        Sprite* dropped = first_instance_where(frames, kNpcList, value_equals(kNpcId, id));
        ASSERT_NE(dropped, nullptr);
        set_value(*dropped, kNpcVariable, c.kind);
        set_value(*dropped, kNpcAir, c.air);
        // Both partners start as splashed, so a reset is visible and so is a reset of the wrong
        // one.
        set_value(*partner, kBombSpriteSplashed, 1);
        set_value(*other, kBombSpriteSplashed, 1);
        heli::update_bomb_partner(frames, *dropped);
        EXPECT_EQ(value(*partner, kBombSpriteSplashed), c.reset ? 0 : 1);
        EXPECT_EQ(value(*other, kBombSpriteSplashed), 1) << "another bomb's partner";
    }
}

// ---------------------------------------------------------------------------
// Dashes.

class Dash : public SecondEncounter {
public:
    // The battle at rest: the body on (1000, 232) with the lower arms 96 to each side at their
    // resting angles of 65 and 10. Several tests calculate from these numbers.
    Dash() {
        in_mode(heli::kBattle);
        // The sign of this key chooses the arm that leads the next dash: 1 matches the lead of arm
        // 7 and -1 that of arm 8. Each dash turns it round at its end.
        keys().set(kHeliTilt, 1);
        keys().set(kHeliMoveAngle, 0);
        body = part(kHeliBody, 1000, 232);
        arm7 = part(kHeliLowerArm7, 904, 387);
        arm8 = part(kHeliLowerArm8, 1096, 387);
        set_value(*arm7, kHeliArmLead, 1);
        set_value(*arm8, kHeliArmLead, -1);
        arm7->set_angle(65);
        arm8->set_angle(10);
        frames.commit_new_instances();
    }
    // Runs the dash to its end; returns its ticks.
    int dash(double direction) {
        // The start is called once, and the loop then runs the dash until it clears goX itself.
        // Nothing is committed in between, so the smoke of the whole dash can still be counted
        // afterwards.
        heli::start_helicopter_dash(frames, direction);
        int ticks = 0;
        while (keys().number(kHeliGoX) != 0 && ticks < 100) {
            ++frames.loop_count;
            heli::run_helicopter_dash(frames);
            ++ticks;
        }
        return ticks;
    }
    // Any new effect is counted, which gives the smoke as long as nothing else has made effects
    // since the last commit.
    int smoke_made() {
        return made_count(kEffectsList, [](const Sprite&) { return true; });
    }
    Sprite* body = nullptr;
    Sprite* arm7 = nullptr;
    Sprite* arm8 = nullptr;
};

class HeliDashTest : public Dash, public ::testing::Test {};

TEST_F(HeliDashTest, AtMostOneDashStartsPerTick) {
    struct Case {
        const char* name;
        double dashes;
        bool player_ahead, just_hit;
        double gox, movex, dashes_after;
    };
    // A right dash adds one to the counter and a left dash takes one off. The player ahead wins
    // over the hit at 5, but at 19 the hit wins and the helicopter goes left to 18. With the
    // counter at exactly 12 a hit moves it neither way.
    const Case cases[] = {
        {"player ahead", 5, true, false, 1, 1, 6},
        {"player ahead and just hit: the right dash only", 5, true, true, 1, 1, 6},
        {"beyond 18 and just hit: one left dash", 19, true, true, 1, -1, 18},
        {"just hit", 5, false, true, 1, -1, 4},
        {"just hit at exactly 12", 12, false, true, 0, 0, 12},
        {"nothing", 5, false, false, 0, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dash f;
        f.keys().set(kHeliMoveAngle, c.dashes);
        f.keys().set(kHeliMoveX, 0);
        // 1721 counts as ahead and 1720 does not, with the body at 1000.
        f.player->set_x(c.player_ahead ? 1721 : 1720);
        // -12 is the last value that counts as just hit, and -11 is already too late.
        set_value(*f.hit_body(1000), kNpcVulnerable, c.just_hit ? -12 : -11);
        f.frames.commit_new_instances();
        heli::run_helicopter_idle(f.frames);
        EXPECT_EQ(f.keys().number(kHeliGoX), c.gox);
        EXPECT_EQ(f.keys().number(kHeliMoveX), c.movex);
        EXPECT_EQ(f.keys().number(kHeliMoveAngle), c.dashes_after);
    }
    // Meanwhile the body rocks 3 sin of the clock; from 180 on the clock
    // runs 80 a second faster, round 360.
    struct Rock {
        double clock, clock_after;
    };
    // At 90 the idle adds nothing of its own to the clock. At 200 it adds 80 / 60, about 1.33, and
    // from 359.5 the sum of 360.83 wraps to 0.83, so the rocking goes on without a jump.
    for (const Rock& r : {Rock{90, 90}, Rock{200, 200 + 80.0 / 60}, Rock{359.5, 359.5 + 80.0 / 60 - 360}}) {
        SCOPED_TRACE(r.clock);
        Dash f;
        f.keys().set(kHeliMode2, r.clock);
        f.frames.commit_new_instances();
        heli::run_helicopter_idle(f.frames);
        EXPECT_NEAR(f.keys().number(kHeliMode2), r.clock_after, 1e-9);
        EXPECT_NEAR(value(*f.body, kPartTilt), 3 * sin_degrees(r.clock_after), 1e-9);
    }
}

// The leading arm moves at 600 a second against the body's 300, while the other arm stays. Over 21
// ticks that is 210 and 105, so the stance widens in the first dash. The second right dash puts
// both arms back beside the body.
TEST_F(HeliDashTest, TheLeadFlipsEachDashAndTheArmsRestAfterEverySecondRightDash) {
    enemy_test::Ears ears(frames);
    const int ticks = dash(1);
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{31, 0.5, -5}, {23, 1, -7}})) << "the first right dash";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, body->exact_x)))
        << "both from the body where the dash ends";
    EXPECT_NEAR(ticks, 21, 1);
    // The three puffs belong to the end of the dash, so a repeated end would show as six.
    EXPECT_EQ(smoke_made(), 3) << "the end steps ran once";
    EXPECT_EQ(keys().number(kHeliTilt), -1.0);
    EXPECT_EQ(keys().number(kHeliMoveAngle), 1.0);
    EXPECT_EQ(body->exact_y, 232.0);
    EXPECT_EQ(value(*body, kPartAngle), -18.0);
    EXPECT_EQ(value(camera(frames), kScrollShake), 5.0);
    EXPECT_NEAR(body->exact_x - 1000, 300.0 * ticks / 60, 1e-6);
    EXPECT_NEAR(arm7->exact_x - 904, 600.0 * ticks / 60, 1e-6) << "arm 7 led";
    EXPECT_EQ(arm8->exact_x, 1096.0) << "the trailing arm stays";
    EXPECT_EQ(arm7->exact_y, 387.0);
    // The arms swing apart at 180 a second through the dash.
    EXPECT_NEAR(arm7->get_angle(), 65 - 180.0 * ticks / 60, 1e-3);
    EXPECT_NEAR(arm8->get_angle(), 10 + 180.0 * ticks / 60, 1e-3);

    enemy_test::Ears::clear();
    dash(1);
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{31, 0.55, -5}, {23, 1.2, -7}})) << "the second";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, body->exact_x)));
    EXPECT_EQ(keys().number(kHeliTilt), 1.0);
    // The stored x is where the helicopter now rests, and the arms are placed from it, 96 to each
    // side.
    const double x = keys().number(kHeliX);
    EXPECT_EQ(x, body->exact_x);
    EXPECT_EQ(arm7->exact_x, x - 96) << "the second right dash puts the arms back";
    EXPECT_EQ(arm8->exact_x, x + 96);
    EXPECT_FLOAT_EQ(arm7->get_angle(), 65.0f);
    EXPECT_FLOAT_EQ(arm8->get_angle(), 10.0f);

    dash(-1);
    EXPECT_EQ(keys().number(kHeliTilt), -1.0);
    // The arms are put back by every second right dash and not by this left one.
    EXPECT_NE(arm7->exact_x, keys().number(kHeliX) - 96) << "a left dash leaves the arms where it put them";
}

// One tick of half a second is longer than a whole dash of about 21 ticks. The dash has to notice
// its end in that tick and go through its closing steps once.
TEST_F(HeliDashTest, ALongTickEndsTheDashOnce) {
    give_effects({"Default", "Smoke 2"});
    // From a seed at the tops of the last puff's way, r(66) - 20 (45), and
    // speed, r(201) + 250 (450).
    random_seed = level_frame::seed_for(level_frame::draws_after(4, {{66, 65}, {201, 200}}));
    frame_delta = 0.5;
    heli::start_helicopter_dash(frames, 1);
    heli::run_helicopter_dash(frames);
    // The tick length is shared by the tests and is put back at once.
    frame_delta = level_frame::kTick;
    EXPECT_EQ(keys().number(kHeliGoX), 0.0);
    EXPECT_EQ(keys().number(kHeliTilt), -1.0);
    // The leading arm puffs its smoke 16 right of where the half second
    // took it (300 across, 180 down) before the end stands it on the
    // ground again.
    const std::vector<Sprite*> puffs = made(kEffectsList);
    // The checks below take the puffs by their index, the last one being the one whose draws the
    // seed fixed.
    ASSERT_EQ(puffs.size(), 3u);
    for (const Sprite* puff : puffs) {
        EXPECT_TRUE(puff->is_animation("Smoke 2"));
        EXPECT_EQ(puff->exact_x, 904 + 300 + 16.0);
        EXPECT_EQ(puff->exact_y, 387 + 180.0);
        EXPECT_EQ(layer_index_of(*puff), layer_index_of(*arm7)) << "put behind the arm, on its layer";
        EXPECT_LT(puff->z_key, arm7->z_key);
        EXPECT_TRUE(in_range(value(*puff, kEffectsMoveDir), -20, 45));
        EXPECT_TRUE(in_range(value(*puff, kEffectsMoveSpeed), 250, 450));
    }
    EXPECT_EQ(value(*puffs[2], kEffectsMoveDir), 45.0);
    EXPECT_EQ(value(*puffs[2], kEffectsMoveSpeed), 450.0);
    // goX is already 0, so this call finds no dash to run: the lead does not flip back and no more
    // smoke appears.
    heli::run_helicopter_dash(frames);
    EXPECT_EQ(keys().number(kHeliTilt), -1.0) << "no second end";
    EXPECT_EQ(smoke_made(), 3);
}

// The swoop's first tick puffs three smokes from arm 7, 32 right of it and
// 48 below, before the swoop moves, tilts and swings the parts.
TEST_F(HeliDashTest, TheSwoopStartsWithSmokeFromArmSeven) {
    give_effects({"Default", "Smoke 2"});
    keys().set(kHeliMode, heli::kSwoop);
    keys().set(kHeliMode2, 0);
    // From a seed at the tops of the last puff's way, r(46) (45), and
    // speed, r(101) + 250 (350).
    random_seed = level_frame::seed_for(level_frame::draws_after(4, {{46, 45}, {101, 100}}));
    heli::run_helicopter_swoop(frames);
    const std::vector<Sprite*> puffs = made(kEffectsList);
    ASSERT_EQ(puffs.size(), 3u);
    for (const Sprite* puff : puffs) {
        EXPECT_TRUE(puff->is_animation("Smoke 2"));
        EXPECT_EQ(puff->exact_x, 904 + 32.0);
        EXPECT_EQ(puff->exact_y, 387 + 48.0);
        EXPECT_EQ(layer_index_of(*puff), layer_index_of(*arm7)) << "put behind the arm, on its layer";
        EXPECT_LT(puff->z_key, arm7->z_key);
        EXPECT_TRUE(in_range(value(*puff, kEffectsMoveDir), 0, 45));
        EXPECT_TRUE(in_range(value(*puff, kEffectsMoveSpeed), 250, 350));
    }
    EXPECT_EQ(value(*puffs[2], kEffectsMoveDir), 45.0);
    EXPECT_EQ(value(*puffs[2], kEffectsMoveSpeed), 350.0);
    // On the swoop's clock m the body tilts 25 sin m and the lower arms
    // swing 12 sin m off their rests.
    const double sm = sin_degrees(keys().number(kHeliMode2));
    // The clock is read after the run because the parts are placed from its new value. At 3, for
    // example, the tilt would be about 1.31 and arm 7 would stand at about 65.63.
    EXPECT_DOUBLE_EQ(value(*body, kPartTilt), 25 * sm);
    EXPECT_FLOAT_EQ(arm7->get_angle(), static_cast<float>(12 * sm + 65));
    EXPECT_FLOAT_EQ(arm8->get_angle(), static_cast<float>(12 * sm + 10));
    // The first three puffs leave the list of new instances here, so an empty list after the
    // second run means that this run made none.
    frames.commit_new_instances();
    heli::run_helicopter_swoop(frames);
    EXPECT_TRUE(made(kEffectsList).empty()) << "only at its start";
}

// ---------------------------------------------------------------------------
// Attacks.

TEST_F(HeliDashTest, TheGunDashesRightFromItsFirstTickUntilTwentyDashes) {
    struct Case {
        double dashes, clock_after, gox;
    };
    // Below 20 dashes the clock goes on by 1, from 50 to 51, and a dash begins in the same tick.
    // At 20 it jumps to 300, where the gun turns back, and no dash starts.
    for (const Case& c : {Case{0, 51, 1}, Case{19, 51, 1}, Case{20, 300, 0}}) {
        SCOPED_TRACE(c.dashes);
        Dash f;
        f.keys().set(kHeliMode3, heli::kAttackGun);
        f.keys().set(kHeliMode2, 50);
        f.keys().set(kHeliMoveAngle, c.dashes);
        f.high_modes();
        EXPECT_EQ(f.keys().number(kHeliMode2), c.clock_after);
        // A goX from 1 upward means that a dash is running; 0 means that none is.
        EXPECT_EQ(f.keys().number(kHeliGoX) >= 1, c.gox == 1);
    }
}

// The pan is found by dividing by a global that can be 0. The second round shows that this gives a
// centred sound and not an infinite or undefined pan, while the first round makes sure that the
// pan is otherwise used.
TEST_F(HeliDashTest, TheGunSoundStaysCentredWithoutAPanDivisor) {
    level_frame::TestSoundBank bank;
    bank.add_sound(31);
    working(frames).set(kBaseFxVolume, 1);
    for (double divisor : {1.0, 0.0}) {
        SCOPED_TRACE(divisor);
        // The channel would otherwise still hold the sound and pan of the round before.
        level_frame::TestSoundBank::reset_channels();
        set_global(frames, kGlobalPanDivisor, divisor);
        keys().set(kHeliMode2, 100);
        keys().set(kHeliGoX, 1);
        // 5 is the amount at which the gun's flash and its sound are due, and the tilt of 30 below
        // is enough for the gun to fire.
        keys().set(kHeliTopSpeed, 5);
        set_value(*body, kPartTilt, 30);
        level_frame::logged([&] { heli::run_helicopter_gun_attack(frames); });
        ASSERT_EQ(level_frame::TestSoundBank::channel_of(31), 43);
        EXPECT_EQ(AudioManager::channels[43].frequency, 0.9);
        EXPECT_EQ(AudioManager::channels[43].volume_db, effect_volume_db(frames, -6));
        const double pan = AudioManager::channels[43].pan;
        EXPECT_TRUE(std::isfinite(pan));
        // Zero is expected for the divisor 0 and ruled out for 1, where the gun stands off the
        // middle.
        EXPECT_EQ(pan == 0, divisor == 0);
    }
}

// At 200 the end of the charge meets the shot, so the effects of both appear together. The clock
// then jumps to 205, which keeps the next tick from firing again.
TEST_F(HeliDashTest, TheBeamAtExactly200ChargesAndFiresInOneTick) {
    give_effects({"Default"});
    set_global(frames, kGlobalPlayHeight, 720);
    keys().set(kHeliMode3, heli::kAttackBeam);
    keys().set(kHeliMode2, 200);
    keys().set(kHeliMode4, 5);
    enemy_test::Ears ears(frames);
    // From a seed at the top of the charge's particle's heading, r(360).
    random_seed = level_frame::seed_for({{360, 359}});
    // The routine is called directly and without a commit, so everything it makes can be picked
    // out of the new instances below.
    heli::run_helicopter_beam_attack(frames);
    EXPECT_EQ(keys().number(kHeliMode2), 205.0);
    // The charge's hum on channel 43, rising with the clock; the shot's two.
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{62, 200.0 / 700 + 1.3, -5}, {65, 0.55, -4}, {55, 0.5, -3}}));
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(62), 43);
    // The burst and the beam at action point 6, the flash over the view.
    const int x6 = body->get_image_point_x(6), y6 = body->get_image_point_y(6);
    // By channel: the shot's boom centred, its blast from the point, the
    // hum from the gun's x on channel 43.
    EXPECT_EQ(level_frame::TestSoundBank::pans(),
              (std::vector<double>{0, sound_pan(frames, x6),
                                   sound_pan(frames, body->exact_x + 393 * cos_degrees(body->get_angle()))}));
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 20.0) << "the shot's jolt";
    // Finds the single new effect that a condition fits. It reports a wrong number without
    // stopping and returns null when there is none, so callers have to check the pointer before
    // they use it.
    const auto one = [&](auto keep) {
        std::vector<Sprite*> found;
        for (Sprite* e : made(kEffectsList)) {
            if (keep(*e)) found.push_back(e);
        }
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? nullptr : found.front();
    };
    for (const Sprite* e : {one([](const Sprite& e) { return value(e, kEffectsResize) == 800; }),
                            one([](const Sprite& e) { return value(e, kEffectsType) == kHeliBeamEffect; })}) {
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->get_x(), x6);
        EXPECT_EQ(e->get_y(), y6);
        EXPECT_EQ(layer_index_of(*e), kLayerFront);
    }
    // The burst: frame 7, a quarter of its image, blue, at 250 fading by
    // 800 and growing at 800; the beam on frame 77, 1280 by 80.
    const Sprite* burst = one([](const Sprite& e) { return value(e, kEffectsResize) == 800; });
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->get_frame(), 7);
    // The test image of an effect is 32 by 96, so a quarter of it is 8 by 24.
    EXPECT_FLOAT_EQ(burst->get_scaled_width(), 0.25f * 32);
    EXPECT_FLOAT_EQ(burst->get_scaled_height(), 0.25f * 96);
    EXPECT_EQ(burst->blend_color.r, 87);
    EXPECT_EQ(burst->blend_color.g, 201);
    EXPECT_EQ(burst->blend_color.b, 255);
    EXPECT_EQ(value(*burst, kEffectsOpacity), 250.0);
    EXPECT_EQ(value(*burst, kEffectsSubOpacity), 800.0);
    const Sprite* beam = one([](const Sprite& e) { return value(e, kEffectsType) == kHeliBeamEffect; });
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->get_frame(), 77);
    EXPECT_FLOAT_EQ(beam->get_scaled_width(), 1280.0f);
    EXPECT_FLOAT_EQ(beam->get_scaled_height(), 80.0f);
    const Sprite* flash = one([](const Sprite& e) { return value(e, kEffectsType) == kEffectViewOverlay; });
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->get_x(), static_cast<int>(view->exact_x));
    EXPECT_EQ(flash->get_y(), static_cast<int>(view->exact_y));
    EXPECT_EQ(layer_index_of(*flash), kLayerHud);
    // White over the whole view, at 80 fading by 60.
    EXPECT_EQ(flash->get_frame(), kEffectsWhiteFrame);
    EXPECT_FLOAT_EQ(flash->get_scaled_width(), 1280.0f);
    EXPECT_FLOAT_EQ(flash->get_scaled_height(), 720.0f);
    EXPECT_EQ(value(*flash, kEffectsOpacity), 80.0);
    EXPECT_EQ(value(*flash, kEffectsSubOpacity), 60.0);
    EXPECT_EQ(made_count(kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kHeliBeamEffect; }), 1);
    // The charge's particle 256 out from action point 6 at the drawn
    // heading, flying back in at 1200; its glow on the point.
    const Sprite* particle = one([](const Sprite& e) { return value(e, kEffectsResize) == -750; });
    ASSERT_NE(particle, nullptr);
    // At 359 degrees the particle starts about 256 to the right and 4.5 above the point.
    EXPECT_EQ(particle->get_x(), static_cast<int>(x6 + 256 * cos_degrees(359)));
    EXPECT_EQ(particle->get_y(), static_cast<int>(y6 + 256 * sin_degrees(359)));
    EXPECT_EQ(layer_index_of(*particle), kLayerFront);
    EXPECT_EQ(particle->get_frame(), 16);
    // The way back is the heading less half a turn: 359 - 180 = 179.
    EXPECT_EQ(value(*particle, kEffectsMoveDir), 179);
    EXPECT_FLOAT_EQ(particle->get_angle(), 179.0f) << "turned the way it flies";
    EXPECT_EQ(value(*particle, kEffectsMoveSpeed), 1200);
    EXPECT_FLOAT_EQ(particle->get_scaled_width(), 3.0f * 32) << "three times its image";
    EXPECT_FLOAT_EQ(particle->get_scaled_height(), 3.0f * 96);
    const Sprite* glow = one([](const Sprite& e) { return value(e, kEffectsResize) == -700; });
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->get_x(), x6);
    EXPECT_EQ(glow->get_y(), y6);
    EXPECT_EQ(layer_index_of(*glow), kLayerFront);
    EXPECT_EQ(glow->get_frame(), 76);
    // Half a plain effect's width, grown by the clock over 6.5.
    const float plain_width = make(kEffectsList, 0, 0)->get_scaled_width();
    // The clock's share is 200 / 6.5, about 30.8, on top of half the plain width, so the glow
    // widens as the charge goes on.
    EXPECT_FLOAT_EQ(glow->get_scaled_width(), static_cast<float>(0.5 * plain_width + 200 / 6.5));
    EXPECT_EQ(value(*glow, kEffectsOpacity), 100);
    EXPECT_EQ(value(*glow, kEffectsSubOpacity), 600);
}

// The routine first turns the parts, then compares the body's new tilt with 28, and fires or stays
// silent by that. Two clocks run side by side: one spends 2 on each shot, the other 5 on each
// flash with its sound.
TEST_F(HeliDashTest, TheGunFiresAShotEveryTwoUnitsWhileTiltedAndTurnsBackFrom300) {
    give_effects({"Default", "Explosion 1"});
    keys().set(kHeliMode3, heli::kAttackGun);
    // 310 is past 300, so the body and arms are already on their way back to level during the
    // first three runs.
    keys().set(kHeliMode2, 310);
    keys().set(kHeliMode4, 2.5);
    keys().set(kHeliTopSpeed, 0);
    // One tick takes a twelfth off: 34 becomes about 31.2, and in the next run about 28.6. Both
    // are still above 28, so these two runs can fire.
    set_value(*body, kPartTilt, 34);
    set_value(*arm7, kPartTilt, -10);
    // From a seed at the tops of the shot's way, -125 - r(41) (-165), and
    // speed, r(1601) + 800 (2400).
    random_seed = level_frame::seed_for({{41, 40}, {1601, 1600}});
    const double dir = -165;
    const double speed = 2400;
    level_frame::logged([&] { heli::run_helicopter_gun_attack(frames); });
    // Turning back to level at 5 times the gap a second, still above 28.
    EXPECT_NEAR(value(*body, kPartTilt), 34 - 34 * 5.0 / 60, 1e-4);
    EXPECT_NEAR(value(*arm7, kPartTilt), -10 + 10 * 5.0 / 60, 1e-4);
    // 2.5 less 2 leaves 0.5. The rest is kept for the next shot, and the routine adds no time of
    // its own.
    EXPECT_EQ(keys().number(kHeliMode4), 0.5);
    std::vector<Sprite*> shots;
    for (FrameObject* o : frames.new_instances) {
        if (o->type_id == kEffectsList) shots.push_back(static_cast<Sprite*>(o));
    }
    ASSERT_EQ(shots.size(), 1u);
    const Sprite& shot = *shots[0];
    // The angle is read after the run because the shot is placed from the body as already turned.
    const double a = body->get_angle();
    EXPECT_EQ(shot.get_x(), static_cast<int>(body->exact_x + 393 * cos_degrees(a)));
    EXPECT_EQ(shot.get_y(), static_cast<int>(body->exact_y + 393 * sin_degrees(a)));
    EXPECT_EQ(shot.get_frame(), 75);
    EXPECT_EQ(layer_index_of(shot), kLayerSprites);
    EXPECT_FLOAT_EQ(shot.get_scaled_height(), 0.25f * make(kEffectsList, 0, 0)->get_scaled_height())
        << "a quarter of a plain effect's height";
    EXPECT_EQ(value(shot, kEffectsMoveDir), dir);
    EXPECT_EQ(value(shot, kEffectsMoveSpeed), speed);
    EXPECT_EQ(value(shot, kEffectsOpacity), 200.0);
    EXPECT_EQ(value(shot, kEffectsSubOpacity), 1300.0);
    // The sprite keeps its angle within a full turn, so -165 is read back as 195, while the way in
    // the effect's own value stays negative.
    EXPECT_FLOAT_EQ(shot.get_angle(), static_cast<float>(dir + 360));

    // Every 5 units a flash at the gun point, heard on the attack channel;
    // from a seed at the tops of its way, -125 - r(41) (-165), and speed,
    // r(401) + 200 (600).
    frames.commit_new_instances();
    // With the shot clock at 0 no shot is due, so the one new effect has to be the flash.
    keys().set(kHeliMode4, 0);
    keys().set(kHeliTopSpeed, 5.5);
    random_seed = level_frame::seed_for({{41, 40}, {401, 400}});
    enemy_test::Ears ears(frames);
    enemy_test::Ears::clear();
    level_frame::logged([&] { heli::run_helicopter_gun_attack(frames); });
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{31, 0.9, -6}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(),
              std::vector<double>{sound_pan(frames, body->exact_x + 393 * cos_degrees(body->get_angle()))})
        << "from the gun";
    EXPECT_EQ(keys().number(kHeliTopSpeed), 0.5);
    std::vector<Sprite*> flashes;
    for (FrameObject* o : frames.new_instances) {
        if (o->type_id == kEffectsList) flashes.push_back(static_cast<Sprite*>(o));
    }
    ASSERT_EQ(flashes.size(), 1u);
    const Sprite& flash = *flashes[0];
    const double b = body->get_angle();
    EXPECT_TRUE(flash.is_animation("Explosion 1"));
    EXPECT_EQ(flash.get_x(), static_cast<int>(body->exact_x + 393 * cos_degrees(b)));
    EXPECT_EQ(flash.get_y(), static_cast<int>(body->exact_y + 393 * sin_degrees(b)));
    EXPECT_EQ(layer_index_of(flash), kLayerSprites);
    EXPECT_EQ(value(flash, kEffectsMoveDir), -165);
    EXPECT_EQ(value(flash, kEffectsMoveSpeed), 600);

    // Below a tilt of 28 the gun is silent.
    frames.commit_new_instances();
    keys().set(kHeliMode4, 2.5);
    // The tilt set here is above 28, but the turn back takes it to 27.5 before it is compared,
    // which is why nothing is fired.
    set_value(*body, kPartTilt, 30);
    level_frame::logged([&] { heli::run_helicopter_gun_attack(frames); });
    EXPECT_TRUE(frames.new_instances.empty());
    // While the gun is silent its clock is not spent, so the 2.5 remains.
    EXPECT_EQ(keys().number(kHeliMode4), 2.5);

    // At 340 the parts are level and the attack pauses.
    keys().set(kHeliMode2, 340);
    set_value(*body, kPartTilt, 20);
    level_frame::logged([&] { heli::run_helicopter_gun_attack(frames); });
    EXPECT_EQ(value(*body, kPartTilt), 0.0);
    EXPECT_EQ(keys().number(kHeliMode3), heli::kAttackNone);
    EXPECT_EQ(keys().number(kHeliMode4), 0.0);
    // The attack's end puts the pause's clock at -100, and the cooldown has to climb from there
    // before the next attack.
    EXPECT_EQ(keys().number(kHeliTopSpeed), -100.0);
}

// Through the gun attack the rotor cuts: a blade on it for 15, half the
// player's height above it, 160 high and as wide as the rotor, turned half
// round from it, at frame 5 of its picture.
TEST_F(HeliDashTest, TheGunAttackCutsWithTheRotorFor15) {
    level_frame::install_test_content({{kPartList, part_animations},
                                       {kNToloList, tolo_animations},
                                       {kRandomsList, {Animation{"Default", {enemy_test::frames_of(heli_test::kToloImage, 8)}}}}});
    // 100 lies well before the turn back at 300, in the middle of the attack.
    keys().set(kHeliMode3, heli::kAttackGun);
    keys().set(kHeliMode2, 100);
    Sprite* rotor = part(kHeliRotor, 1010, 200);
    rotor->set_angle(30);
    frames.commit_new_instances();
    level_frame::logged([&] { heli::run_helicopter_gun_attack(frames); });
    std::vector<const Sprite*> blades;
    for (FrameObject* o : frames.new_instances) {
        // Other objects may share this list, so the blade is recognised by whom it hits.
        if (o->type_id == kRandomsList && value(*o, kRandomsValue3) == kHitPlayer) {
            blades.push_back(static_cast<const Sprite*>(o));
        }
    }
    ASSERT_EQ(blades.size(), 1u);
    const Sprite& blade = *blades[0];
    EXPECT_EQ(value(blade, kRandomsValue2), 15.0);
    EXPECT_EQ(blade.exact_x, rotor->exact_x);
    EXPECT_EQ(blade.exact_y, rotor->exact_y - 0.5 * player->get_scaled_height());
    EXPECT_EQ(blade.get_scaled_height(), 160.0f);
    EXPECT_EQ(blade.get_scaled_width(), rotor->get_scaled_width());
    EXPECT_FLOAT_EQ(blade.get_angle(), 210.0f) << "30 - 180";
    EXPECT_EQ(blade.get_frame(), 5);
}

TEST_F(HeliDashTest, OnTheHarderLevelsTheGunAddsItsExtraShotEvery1Point3Seconds) {
    enemy_test::Ears ears(frames);
    // The spawner's keys read, and frames enough to show the one it forces.
    init_parameter_keys(frames);
    give_effects({"Default"});
    for (double difficulty : {1.0, 0.0}) {
        SCOPED_TRACE(difficulty);
        enemy_test::Ears::clear();
        frames.commit_new_instances();
        set_global(frames, kGlobalDifficulty, difficulty);
        set_global(frames, kGlobalCounter, 0);
        // The timers are put back to unset for each level. Otherwise the second round could stay
        // empty because of the first round's shot and not because of its difficulty.
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
        keys().set(kHeliMode2, 100);
        keys().set(kHeliGoX, 1);
        keys().set(kHeliMode4, 0);
        // With both gun clocks at 0 neither a normal shot nor a flash is due, so a new effect can
        // only be the extra one.
        keys().set(kHeliTopSpeed, 0);
        set_value(*body, kPartTilt, 30);
        // From a seed at the top of the turn's draw, (r(5) + 1) x 100.
        random_seed = level_frame::seed_for({{5, 4}});
        // The largest draw, 4, gives (4 + 1) x 100.
        const double turn = 500;
        level_frame::logged([&] { heli::run_helicopter_gun_attack(frames); });
        // The extra shot: an effect spawned at the gun point, turned by the
        // drawn hundreds (the spawner's keys give its look).
        const int made = made_count(kEffectsList, [](const Sprite&) { return true; });
        EXPECT_EQ(made, difficulty > 0 ? 1 : 0);
        EXPECT_EQ(global(frames, kGlobalCounter), difficulty > 0 ? turn : 0.0);
        if (difficulty > 0 && made == 1) {
            // The local count above hides the fixture's method of the same name, hence the
            // explicit this.
            const Sprite& shot = *this->made(kEffectsList).front();
            const double a = body->get_angle();
            EXPECT_EQ(shot.get_x(), static_cast<int>(body->exact_x + 393 * cos_degrees(a)));
            EXPECT_EQ(shot.get_y(), static_cast<int>(body->exact_y + 393 * sin_degrees(a)));
            EXPECT_EQ(layer_index_of(shot), kLayerFront);
            EXPECT_EQ(value(shot, kEffectsType), 12.0);
            EXPECT_EQ(shot.get_frame(), 4);
            EXPECT_EQ(value(shot, kEffectsVariable4), 10.0);
            // The way is stored as drawn, 500, without being brought back into a full turn.
            EXPECT_EQ(value(shot, kEffectsMoveDir), turn);
            EXPECT_EQ(value(shot, kEffectsVariable), -1050.0);
        }
        EXPECT_THAT(enemy_test::Ears::heard(),
                    enemy_test::are(difficulty > 0 ? std::vector<enemy_test::Heard>{{45, 0.6, -6}}
                                                   : std::vector<enemy_test::Heard>{}));
        if (difficulty > 0) {
            EXPECT_EQ(level_frame::TestSoundBank::pans(),
                      std::vector<double>{sound_pan(frames, body->exact_x + 393 * cos_degrees(body->get_angle()))})
                << "from the gun";
        }
        if (difficulty > 0) {
            // Not again before 1.3 seconds have passed.
            frames.commit_new_instances();
            // The same state is run again at once with the timer already started, so the
            // difficulty alone is not enough for another shot.
            level_frame::logged([&] { heli::run_helicopter_gun_attack(frames); });
            EXPECT_EQ(made_count(kEffectsList, [](const Sprite&) { return true; }), 0);
        }
    }
}

// Past 350 a beam loses 300 of its height a second, 5 in a tick. The 40 high beam is left with 35
// and the 5 high one reaches nothing and is removed. The flicker clock gains 1 a tick and picks
// one of two colours.
TEST_F(HeliDashTest, BeamsFlickerShrinkAwayAfter350AndHurtThePlayerTheyTouch) {
    keys().set(kHeliMode3, heli::kAttackBeam);
    keys().set(kHeliMode2, 360);
    // Builds a beam of a chosen height and a chosen point in its flicker. The image is brought up
    // to date before the height is set on it.
    const auto beam_at = [&](double x, double y, float height, double flicker) {
        Sprite* b = make(kEffectsList, x, y);
        b->update_image();
        set_value(*b, kEffectsType, kHeliBeamEffect);
        set_value(*b, kEffectsVariable, flicker);
        b->set_height(height);
        return b;
    };
    // This beam lies on the player, while the other two are far off at (100, 100), so one hit is
    // expected from three beams.
    Sprite* touching = beam_at(player->exact_x, player->exact_y, 40, 2);
    Sprite* thin = beam_at(100, 100, 5, 3.5);
    Sprite* cycling = beam_at(100, 100, 30, 5.5);
    level_frame::logged([&] { heli::run_helicopter_beam_attack(frames); });
    frames.commit_new_instances();
    // The mark is set on each beam in this tick, the one that shrinks away included.
    for (const Sprite* b : {touching, thin, cycling}) EXPECT_EQ(value(*b, kEffectsVariable2), 1.0);
    EXPECT_FLOAT_EQ(touching->get_scaled_height(), 40 - 300.0f / 60);
    EXPECT_TRUE(is_destroyed(*thin)) << "shrunk to nothing";
    // The flicker: light below 4, dark from 4, round again at 6.
    EXPECT_EQ(touching->blend_color.r, 233);
    EXPECT_EQ(touching->blend_color.g, 254);
    EXPECT_EQ(touching->blend_color.b, 254);
    EXPECT_EQ(cycling->blend_color.r, 14);
    EXPECT_EQ(cycling->blend_color.g, 198);
    EXPECT_EQ(cycling->blend_color.b, 254);
    // 5.5 + 1 - 6 = 0.5. The colour is still the dark one, so it was chosen before the clock went
    // round.
    EXPECT_EQ(value(*cycling, kEffectsVariable), 0.5);
    EXPECT_EQ(player_hits(20).size(), 1u);

    // Before 350 they keep their height, and the beam pulses every 6 units.
    keys().set(kHeliMode2, 300);
    keys().set(kHeliMode4, 5.5);
    set_value(*view_camera, kScrollShake, 0);
    set_value(*cycling, kEffectsVariable2, 0);
    // The height lost in the run above is given back, so the check below starts from 30 again.
    cycling->set_height(30);
    give_effects({"Default"});  // the pulse's frame shows
    level_frame::logged([&] { heli::run_helicopter_beam_attack(frames); });
    EXPECT_FLOAT_EQ(cycling->get_scaled_height(), 30.0f);
    // 5.5 gains 1 and loses 6 for the pulse, which leaves 0.5.
    EXPECT_EQ(keys().number(kHeliMode4), 0.5);
    EXPECT_EQ(value(*view_camera, kScrollShake), 6.0);
    // The pulse: a glow on action point 6, in front.
    const std::vector<Sprite*> pulses = made(kEffectsList);
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(value(*pulses[0], kEffectsResize), -900);
    EXPECT_EQ(pulses[0]->get_frame(), 76);
    EXPECT_EQ(pulses[0]->get_x(), body->get_image_point_x(6));
    EXPECT_EQ(pulses[0]->get_y(), body->get_image_point_y(6));
    EXPECT_EQ(layer_index_of(*pulses[0]), kLayerFront);
}

// The first part plays a whole bomb attack through the dispatcher and counts what it leaves
// behind. The second part stops at a single drop and looks at each sprite it makes, on both
// levels.
TEST_F(HeliDashTest, TheBombRunMarksItsTargetAndDropsThreeBombs) {
    give_effects({"Default"});  // the mark's frame shows
    keys().set(kHeliMode3, heli::kAttackBombs);
    keys().set(kHeliMode2, 0);
    keys().set(kHeliMode4, 0);
    // The mark goes to this effect's x and 8 above an edge of its box, so its place is chosen away
    // from the body's.
    Sprite* attachment = make(kEffectsList, 1100, 260);
    set_value(*attachment, kEffectsType, kHeliBobEffect);
    frames.commit_new_instances();
    enemy_test::Ears ears(frames);
    int ticks = 0;
    while (keys().number(kHeliMode3) == heli::kAttackBombs && ticks < 400) {
        high_modes();
        ++ticks;
    }
    // 145 units remain from 5 to 150, and at half a unit a tick they take 290 ticks.
    EXPECT_NEAR(ticks, 290, 2) << "150 units at 30 per second, from 5";
    // The pause after the bombs starts at -180, lower than the -100 after the gun, and so lasts
    // longer.
    EXPECT_EQ(keys().number(kHeliTopSpeed), -180.0);
    EXPECT_EQ(count_of(kNpcList, [](const Sprite& n) { return value(n, kNpcVariable) == kExplosiveHeliBomb; }), 3);
    const std::vector<Sprite*> marks = effects_of(kPlacedMarkEffect);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(value(*marks[0], kEffectsX), 1100.0);
    EXPECT_EQ(value(*marks[0], kEffectsY), attachment->get_box_edge(1) - 8);
    EXPECT_EQ(marks[0]->get_frame(), 33);
    EXPECT_EQ(value(*marks[0], kEffectsVariable), 1.0);
    // The mark is heard once at the start and then each of the three bombs as it drops.
    EXPECT_THAT(enemy_test::Ears::heard(),
                enemy_test::are({{42, 1.4, 3}, {52, 1.5, -12}, {52, 1.5, -12}, {52, 1.5, -12}}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(42), 0.0) << "the mark's sound, not panned";

    // A drop: heard from action point 6 and felt, the bomb at the point's x
    // at 336, six bursts round the point from 30 degrees a sixth of a turn
    // apart, and a flash on it. The bomb falls at 240, at 200 on the harder
    // levels.
    give_effects({"Default", "Explosion 1"});
    for (double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        enemy_test::Ears::clear();
        frames.commit_new_instances();
        set_global(frames, kGlobalDifficulty, difficulty);
        set_value(*view_camera, kScrollShake, 0);
        keys().set(kHeliMode3, heli::kAttackBombs);
        keys().set(kHeliMode2, 40);
        // At 29.5 the next drop is one tick away.
        keys().set(kHeliMode4, 29.5);
        heli::run_helicopter_bomb_attack(frames);
        const double x6 = body->get_image_point_x(6), y6 = body->get_image_point_y(6);
        EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{52, 1.5, -12}}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, x6)});
        EXPECT_EQ(value(*view_camera, kScrollShake), 8.0);
        const std::vector<Sprite*> bombs = made(kNpcList);
        ASSERT_EQ(bombs.size(), 1u);
        EXPECT_EQ(bombs[0]->get_x(), static_cast<int>(x6));
        EXPECT_EQ(bombs[0]->get_y(), 336);
        EXPECT_EQ(layer_index_of(*bombs[0]), kLayerSprites);
        EXPECT_EQ(value(*bombs[0], kNpcType), kThrownExplosive);
        EXPECT_EQ(value(*bombs[0], kNpcMaxSpeed), difficulty > 0 ? 200.0 : 240.0);
        EXPECT_EQ(string(*bombs[0], kNpcStrData), "10,100,0,17");
        EXPECT_EQ(value(*bombs[0], kNpcDirection), 1.0);
        // The list keeps the order in which the sprites were made: the six bursts first and the
        // flash last. The indices below rely on that.
        const std::vector<Sprite*> effects = made(kEffectsList);
        ASSERT_EQ(effects.size(), 7u);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const Sprite& burst = *effects[static_cast<std::size_t>(i)];
            // The bursts stand at 30, 90, 150, 210, 270 and 330 degrees, 32 from the point, and
            // each flies on outward along its own angle.
            const double g = 30 + 60.0 * i;
            EXPECT_TRUE(burst.is_animation("Explosion 1"));
            EXPECT_EQ(burst.get_x(), static_cast<int>(x6 + 32 * cos_degrees(g)));
            EXPECT_EQ(burst.get_y(), static_cast<int>(y6 + 32 * sin_degrees(g)));
            EXPECT_EQ(layer_index_of(burst), kLayerFront);
            EXPECT_EQ(value(burst, kEffectsMoveDir), g);
            EXPECT_EQ(value(burst, kEffectsMoveSpeed), 150.0);
        }
        const Sprite& flash = *effects[6];
        EXPECT_EQ(flash.get_x(), static_cast<int>(x6));
        EXPECT_EQ(flash.get_y(), static_cast<int>(y6));
        EXPECT_EQ(layer_index_of(flash), kLayerFront);
        EXPECT_EQ(flash.get_frame(), 4);
        EXPECT_EQ(value(flash, kEffectsOpacity), 200.0);
        EXPECT_EQ(value(flash, kEffectsSubOpacity), 800.0);
    }
}

// ---------------------------------------------------------------------------
// Defeat.

TEST_F(HeliDashTest, TheDefeatFreezesThePlayerAndClearsBeamsAndFloorWalls) {
    give_effects({"Default"});
    give_player_animations({"Default", "Idle"});
    player_sprite->set_animation("Default");
    set_value(*player_sprite, kRobinIdle, 5);
    // No health left is the condition that sets off the defeat in the call below.
    Sprite* hit = hit_body(0);
    Sprite* beam = make(kEffectsList, 0, 0);
    set_value(*beam, kEffectsType, kHeliBeamEffect);
    // A wall at height 0 is removed with the defeat, and one at -1, just above it, stays.
    Sprite* floor_wall = make(kSolidBlockList, 4256, 0);
    Sprite* high_wall = make(kSolidBlockList, 4256, -1);
    Sprite* pilot = make(kDemoList, 1000, 200);
    set_value(*pilot, kDemoId, heli::kPilotActor);
    set_global(frames, kGlobalViewWidth, 1280);
    set_global(frames, kGlobalViewHeight, 720);
    view->set_position(640, 96);
    // The scene's own sprites are committed first, so that the new effects searched below come
    // from the defeat alone.
    frames.commit_new_instances();
    // The defeat comes in the middle of a beam attack, so both the attack and its beam have to be
    // ended by it.
    keys().set(kHeliMode3, heli::kAttackBeam);
    const MusicTable music = music_on();
    enemy_test::Ears ears(frames);
    heli::check_helicopter_defeat(frames);
    // The music goes silent, ramping at 1.
    EXPECT_EQ(music.number(kMusicRequest), -1.0);
    EXPECT_EQ(music.number(kMusicRequestRatio), 1.0);
    EXPECT_EQ(music.number(kMusicFadeInSpeed), 1.0);
    // A white flash over the view on the HUD's layer, at 150 fading by 800.
    std::vector<Sprite*> flashes;
    for (Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == kEffectViewOverlay) flashes.push_back(e);
    }
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->get_x(), 640);
    EXPECT_EQ(flashes[0]->get_y(), 96);
    EXPECT_EQ(layer_index_of(*flashes[0]), kLayerHud);
    EXPECT_EQ(flashes[0]->get_frame(), kEffectsWhiteFrame);
    EXPECT_EQ(value(*flashes[0], kEffectsOpacity), 150.0);
    EXPECT_EQ(value(*flashes[0], kEffectsSubOpacity), 800.0);
    EXPECT_EQ(flashes[0]->get_scaled_width(), 1280.0f);
    EXPECT_EQ(flashes[0]->get_scaled_height(), 720.0f);
    // The pilot slumps in his seat.
    EXPECT_EQ(string(*pilot, kDemoStrAnimation), "Heli Sit3");
    for (int k : {kDemoForceFrame, kDemoForceFrame2, kDemoAnimStart, kDemoAnimEnd}) {
        EXPECT_EQ(value(*pilot, k), 3.0) << k;
    }
    EXPECT_EQ(keys().number(kHeliMode), heli::kWreck);
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{26, 0.6, -3}, {32, 0.6, -6}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "neither panned";
    EXPECT_EQ(value(camera(frames), kScrollShake), 40.0);
    EXPECT_EQ(keys().number(kHeliMode3), 0.0);
    EXPECT_EQ(value(*player, kMotherDirection), -1.0);
    EXPECT_EQ(value(*player, kMotherCutscene), 1.0);
    EXPECT_TRUE(player_sprite->is_animation("Idle"));
    EXPECT_EQ(value(*player_sprite, kRobinIdle), 0.0);
    EXPECT_TRUE(is_destroyed(*beam));
    EXPECT_TRUE(is_destroyed(*floor_wall));
    EXPECT_FALSE(is_destroyed(*high_wall));
    EXPECT_FALSE(is_destroyed(*hit)) << "what follows is the scene's";
}

// The wreck burns: every 8 units an explosion heard far off (54 at 1.2,
// -23 dB) and placed around the body, y drawn before x, flying left.
TEST_F(HeliDashTest, TheWreckExplodesAroundItsBodyEveryEightUnits) {
    give_effects({"Default", "Explosion 2"});
    // This second body hides the fixture's one by name and stands on the same spot. Both are
    // shaken in each tick, but the explosion still comes once.
    Sprite* body = part(kHeliBody, 1000, 232);
    frames.commit_new_instances();
    keys().set(kHeliMode, heli::kWreck);
    // At 500 the clock is long past the window in which the closing scene starts.
    keys().set(kHeliMode2, 500);
    keys().set(kHeliMode4, 8.5);
    enemy_test::Ears ears(frames);
    // The first draw is the y at its top and the second the x at its least, which gives 232 + 150
    // - 299 = 83 and 1000 + 150 = 1150. Drawn the other way round, the two would change places.
    random_seed = level_frame::seed_for({{300, 299}, {300, 0}});
    heli::run_helicopter_wreck(frames);
    frames.commit_new_instances();
    EXPECT_EQ(enemy_test::Ears::heard(), (std::vector<enemy_test::Heard>{{54, 1.2, -23}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "not panned";
    EXPECT_EQ(keys().number(kHeliMode4), 0.5);
    const std::vector<Sprite*> blasts =
        live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsMoveSpeed) != 0; });
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->exact_x, 1000 + 150 - 0);
    EXPECT_EQ(blasts[0]->exact_y, 232 + 150 - 299);
    EXPECT_TRUE(blasts[0]->is_animation("Explosion 2"));
    EXPECT_EQ(layer_index_of(*blasts[0]), kLayerFront);
    EXPECT_EQ(value(*blasts[0], kEffectsMoveDir), 180.0);
    EXPECT_EQ(value(*blasts[0], kEffectsMoveSpeed), 700.0);
    EXPECT_TRUE(body->blend_color.r == 255 && body->blend_color.g == 255 && body->blend_color.b == 255);

    // The next, from a seed at the top of the x's draw and then of this
    // body's shake, r(3) - 1 (1), after the fixture's body has drawn its
    // own.
    keys().set(kHeliMode4, 8.5);
    random_seed = level_frame::seed_for({{300, 0}, {300, 299}, {3, level_frame::kAnyDraw}, {3, 2}});
    heli::run_helicopter_wreck(frames);
    frames.commit_new_instances();
    const std::vector<Sprite*> next =
        live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsMoveSpeed) != 0; });
    ASSERT_EQ(next.size(), 2u);
    // With the draws turned round, the blast lies at x 851 and y 382.
    EXPECT_EQ(next[1]->exact_x, 1000 + 150 - 299);
    EXPECT_EQ(next[1]->exact_y, 232 + 150 - 0);
    EXPECT_EQ(value(*body, kPartTilt), 1.0);
}

// The scene has to start when the clock passes through a short window, provided the scenes are not
// already running. Starting it gives the player his moves, raises the event from 4 to 5 and
// switches the room's scene on.
TEST_F(HeliDashTest, TheDefeatSceneStartsOnceInItsWindow) {
    struct Case {
        const char* name;
        double clock, tick;
        bool scenes_on, starts;
    };
    // A normal tick from 99 lands in the window. A tick of 0.2 seconds carries the clock clear
    // over it, and the scene does not start late. With the scene group on, the window is passed
    // without effect.
    const Case cases[] = {
        {"in the window", 99, level_frame::kTick, false, true},
        {"a long tick past it", 99, 0.2, false, false},
        {"the scene group already on", 99, level_frame::kTick, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dash f;
        f.keys().set(kHeliMode, heli::kWreck);
        f.keys().set(kHeliMode2, c.clock);
        f.keys().insert(kEvent, 4);
        set_flag(f.frames, LevelFlag::kRoomScenes, c.scenes_on);
        frame_delta = c.tick;
        f.high_modes();
        // The long tick of the second case must not reach later cases, so the length is put back
        // before anything is checked.
        frame_delta = level_frame::kTick;
        EXPECT_EQ(value(*f.player, kMotherMove1) == 20, c.starts);
        EXPECT_EQ(value(*f.player, kMotherMove3) == 7728, c.starts);
        EXPECT_EQ(f.keys().number(kEvent), c.starts ? 5.0 : 4.0);
        EXPECT_EQ(value(reference_object(f.frames), kReferenceRoomScene) == 1, c.starts);
        // The start is followed by one more tick. Then the player's move and the scene group are
        // cleared and the clock is set to 106, so that the clock alone holds a second start back.
        if (c.starts) {
            f.high_modes();
            set_value(*f.player, kMotherMove1, 0);
            set_flag(f.frames, LevelFlag::kRoomScenes, false);
            f.keys().set(kHeliMode2, 106);
            f.high_modes();
            EXPECT_EQ(value(*f.player, kMotherMove1), 0.0) << "not again past 105";
        }
    }
}

}  // namespace
