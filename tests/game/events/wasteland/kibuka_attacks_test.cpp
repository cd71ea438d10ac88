// The agent beside the puppet: the steps of its dash and of its strike, the
// blast, the summoning smoke, the tired loop, the strike prompt kept in the
// view, and the missile volley of the last stand.
#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object118.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/wasteland/kibuka_fight.h"
#include "runtime/random.h"
#include "tests/game/events/wasteland/kibuka_fixture.h"

namespace {

using enemy_test::are;
using enemy_test::Ears;
using enemy_test::Heard;
using wasteland_test::KibukaPhases;
using kibuka::move;
using kibuka::phase;

// Holds the set-up apart from the gtest base, so a looping test can build a fresh KibukaAgent for
// each case and carry no timers, sprites or keys over from the case before. A run goes
// controller_in for the phase, agent_keys for the timers, agent_at for the sprites, then attack()
// for one tick.
class KibukaAgent : public KibukaPhases {
public:
    // The agent placeholder facing right at (x, 640) with the royal sprite
    // that draws it, playing that animation.
    Sprite* agent_at(double x, const char* animation = "Action Idle") {
        // The agent stands at y 640 and the royal at 650, so a test can tell whose height was
        // used: the summon's marker is expected at 650, while the dash test expects the royal to
        // end the tick at the agent's own height.
        Sprite* a = npc(kAgentPlaceholder, x, 640, kLayerSprites);
        set_value(*a, kNpcDirection, 1);
        set_value(*a, kNpcY, 640);
        royal = spawn(kRoyalList, x, 650);
        royal->set_animation(animation);
        return a;
    }
    // The agent's timers as the frame leaves them, the weapon ready or not.
    void agent_keys(double attacking, double targeting, double weapon = 0) {
        // Writes a whole set of agent keys, with the smoke timer at 0 and the mode at 1. A test
        // that needs another value for one of these, such as 7.5 for the smoke timer, has to set
        // it after this call.
        Store p = progress(frames);
        p.insert(kAgentWeapon, weapon);
        p.insert(kAgentAttacking, attacking);
        p.insert(kAgentTargeting, targeting);
        p.insert(kAgentEffect, 0);
        p.insert(kAgentMode, 1);
    }
    // One call is one tick, and a running timer grows by 1 in it. The tests therefore start half a
    // tick short of a threshold, such as 19.5 for 20, to see the step happen in this very call.
    void attack() { run_selected([&] { run_kibuka_attacks(frames); }); }
    double key(StoreKey k) { return progress(frames).number(k); }
    // Picks effects by the image frame they show. The blast's debris and the summoning smoke both
    // use frame 56, so a test that counts one of them must not set off the other.
    std::vector<Sprite*> effects_on_frame(int frame) {
        return live_instances(kEffectsList, [frame](const Sprite& e) { return e.get_frame() == frame; });
    }
    // Null until agent_at, or the constructor of KibukaVolley, spawns it; read it only after one
    // of them.
    Sprite* royal = nullptr;
};

// Joins the set-up to gtest for TEST_F. Tests with several cases leave this instance's world aside
// and run on local KibukaAgent objects.
class KibukaAgentTest : public KibukaAgent, public ::testing::Test {};

// A step's window is left by jumping to its end, so the step happens once. From 19.5 the tick
// reaches 20.5, inside 20 to 25, and the timer is put to 25. From 24 it also reads 25, but by
// plain counting, so only the unchanged animation and the missing sound tell that case from a
// dive.
TEST_F(KibukaAgentTest, TheDashDivesLandsSitsRunsAndStopsShortOfTheViewsEdge) {
    struct Case {
        const char* name;
        double before, x;
        double after;  // "101attacking" after the tick
        const char* animation;
        double moving, direction;
        std::vector<Heard> sounds = {};
    };
    // The view is 1280 wide around x 1024: the agent stops within 128 of
    // its edges, at x 512 and 1536. The dive's and the landing's windows
    // take the tick that reaches 20 or 50, not the one before, and end
    // before 25 and 55.
    const Case cases[] = {
        {"dive", 19.5, 1000, 25, "Dive", 1, 1, {{8, 1.6, 4}}},
        {"before the dive", 18.5, 1000, 19.5, "Run", 1, 1},
        {"past the dive", 24, 1000, 25, "Run", 1, 1},
        {"land", 49.5, 1000, 55, "Run", 0, 1, {{16, 1.6, 4}}},
        {"before the landing", 48.5, 1000, 49.5, "Run", 1, 1},
        {"past the landing", 54, 1000, 55, "Run", 1, 1},
        {"sit", 99.5, 1000, 105, "Sit", 1, 1},        {"run on", 129.5, 1000, 135, "Run", 1, 1},
        {"left edge", 140, 512, 0, "Action Idle", 0, -1}, {"right edge", 140, 1536, 0, "Action Idle", 0, -1},
        {"short of the edge", 140, 513, 141, "Run", 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        KibukaAgent f;
        Ears ears(f.frames);
        f.controller_in(kKibukaPhaseShooting, 10);
        // Only the dash timer runs at the start. The strike timer is 0, so any count found on it
        // later comes from this tick.
        f.agent_keys(k.before, 0);
        Sprite* a = f.agent_at(k.x, "Run");
        set_value(*a, kNpcMoving, 1);
        // A speed other than 0 is needed for the edge cases, which expect the stop to bring it to
        // 0.
        set_value(*a, kNpcSpeed, 300);
        f.attack();
        // A stopped dash lets the strike count in the same tick.
        EXPECT_EQ(f.key(kAgentAttacking), k.after);
        // The strike timer stays at 0 while the dash timer runs. At an edge the dash timer goes
        // back to 0 first and the strike timer then counts from 0 to 1, so the order of the two
        // parts within the tick matters.
        EXPECT_EQ(f.key(kAgentTargeting), k.after == 0 ? 1.0 : 0.0);
        EXPECT_TRUE(f.royal->is_animation(k.animation));
        EXPECT_EQ(value(*a, kNpcMoving), k.moving);
        // The agent starts facing right in each case, so -1 at both edges shows that the stop
        // turns it around at the left edge as well as at the right.
        EXPECT_EQ(value(*a, kNpcDirection), k.direction);
        EXPECT_EQ(f.royal->exact_x, k.x) << "the royal stands on the agent";
        EXPECT_EQ(f.royal->exact_y, a->exact_y);
        // The direction enters as a sign: an agent facing left gives its royal a negative scaled
        // width, which mirrors the image.
        EXPECT_FLOAT_EQ(f.royal->get_scaled_width(), 2.0f * f.royal->get_image_width() * static_cast<float>(k.direction))
            << "twice its image, facing the agent's way";
        EXPECT_THAT(Ears::heard(), are(k.sounds));
        // One pan is expected for each sound, so in the cases without sounds this also checks that
        // the list of pans is empty.
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(k.sounds.size(), sound_pan(f.frames, k.x)))
            << "from the agent";
        if (std::string(k.name) == "dive") {
            EXPECT_EQ(value(*a, kNpcY), 640 - 28.0);
            EXPECT_EQ(value(*a, kNpcSpeed2), -300.0);
        }
        if (std::string(k.name) == "land") { EXPECT_EQ(value(*a, kNpcDecelerate), 600.0); }
        if (std::string(k.name) == "sit") {
            EXPECT_EQ(value(*a, kNpcDecelerate), 2000.0);
            EXPECT_EQ(f.royal->get_frame(), 4);
        }
        // Only the two edge cases end with the timer at 0. The view runs from 1024 - 640 = 384 to
        // 1664, so 128 inside it gives 512 and 1536; at 513 the dash goes on and the timer reads
        // 141.
        if (k.after == 0) { EXPECT_EQ(value(*a, kNpcSpeed), 0.0); }
    }
}

// The strike timer skips ahead like the dash timer: 99.5 becomes 100.5 and is put to 105, and
// 684.5 becomes 685.5 and is put to 705. At 829.5 the tick passes 830 and the timer returns to 0,
// which starts the cycle again. Outside the shooting phase it keeps its value, even right before a
// step.
TEST_F(KibukaAgentTest, TheStrikeSummonsTiresAndStartsAgainByItsTimer) {
    struct Case {
        const char* name;
        double before, after;
        const char* animation;
        double phase = kKibukaPhaseShooting;
    };
    const Case cases[] = {
        {"summon", 99.5, 105, "Summon"},          {"tired", 684.5, 705, "Tired"},
        {"getting up", 799.5, 805, "Action Idle"}, {"idle again", 829.5, 0, "Action Idle"},
        {"waiting", 200, 201, "Action Idle"},      {"not in phase 2", 99.5, 99.5, "Action Idle", kKibukaPhaseRise},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        KibukaAgent f;
        f.controller_in(k.phase, 10);
        f.agent_keys(0, k.before);
        f.agent_at(400);
        f.attack();
        EXPECT_EQ(f.key(kAgentTargeting), k.after);
        EXPECT_TRUE(f.royal->is_animation(k.animation));
        // The royal already plays "Action Idle" when the case starts, so the animation alone would
        // prove nothing; frame 12 is what shows that the getting-up step ran.
        if (std::string(k.name) == "getting up") { EXPECT_EQ(f.royal->get_frame(), 12); }
    }
}

TEST_F(KibukaAgentTest, ASummonMarksTheAimedSpotAndShowsThePromptUntilThePuppetIsHurt) {
    // The marker and its partner are expected in both runs. Being hurt takes away only the prompt.
    for (bool hurt : {false, true}) {
        SCOPED_TRACE(hurt);
        KibukaAgent f;
        f.controller_in(kKibukaPhaseShooting, 10);
        // The tick takes the strike timer to 100.5, which is the summoning step.
        f.agent_keys(0, 99.5);
        progress(f.frames).insert(kKibukaHp, 3);
        if (hurt) progress(f.frames).insert(kKibukaHurt, 1);
        f.agent_at(400);
        f.hit_body(1000, 500);
        // The player stands left of the puppet, so the side away from the player is the right one:
        // 1000 + 256 = 1256.
        f.player->set_x(500);
        f.attack();
        // 256 behind the puppet, away from the player; at the royal's y.
        const std::vector<Sprite*> markers = f.effects_of(kMarkerEffect);
        ASSERT_EQ(markers.size(), 1u);
        EXPECT_EQ(value(*markers[0], kEffectsX), 1256.0);
        EXPECT_EQ(value(*markers[0], kEffectsY), 650.0);
        EXPECT_EQ(layer_index_of(*markers[0]), kLayerCollisions);
        EXPECT_EQ(value(*markers[0], kEffectsVariable3), 1.0);
        EXPECT_EQ(value(*markers[0], kEffectsVariable6), 1.0);
        // Its partner (type 11) on the same spot and layer.
        const std::vector<Sprite*> partners = f.effects_of(11);
        ASSERT_EQ(partners.size(), 1u);
        EXPECT_EQ(value(*partners[0], kEffectsX), 1256.0);
        EXPECT_EQ(value(*partners[0], kEffectsY), 650.0);
        EXPECT_EQ(layer_index_of(*partners[0]), kLayerCollisions);
        const std::vector<Sprite*> prompts =
            f.live_instances(kTextList, [](const Sprite& t) { return value(t, kTextId) == -10; });
        ASSERT_EQ(prompts.size(), hurt ? 0u : 1u);
        if (!hurt) {
            EXPECT_EQ(value(*prompts[0], kTextLineId), 337.0);
            EXPECT_EQ(layer_index_of(*prompts[0]), kLayerHud);
            // The prompt is still where it was spawned, outside the view, whose right edge is at
            // 1664. Moving it to the royal is a separate step, checked in
            // TheStrikePromptStaysThirtyTwoPixelsInsideTheView.
            EXPECT_EQ(prompts[0]->get_x(), 2000);
            EXPECT_EQ(prompts[0]->get_y(), 0);
        }
    }
}

// From 349.5 the tick passes 350, the impact, and the timer jumps to 655. The marker stands far
// from the agent, 900 against 400, so a blast placed by the agent's position would fail here.
TEST_F(KibukaAgentTest, TheImpactBlastsTheMarkedSpotAndClosesThePrompt) {
    Ears ears(frames);
    controller_in(kKibukaPhaseShooting, 10);
    agent_keys(0, 349.5);
    agent_at(400);
    Sprite* marker = spawn(kEffectsList, 900, 620, kLayerCollisions);
    set_value(*marker, kEffectsType, kMarkerEffect);
    Sprite* prompt = spawn(kTextList, 0, 0, kLayerHud);
    set_value(*prompt, kTextId, -10);
    // The test draws the debris values itself from a known seed, then puts the seed back and lets
    // the tick draw the same ones. This holds only while both sides draw in the same order and
    // with the same limits.
    random_seed = 99;
    struct Debris {
        double y, x, dir, angle;
    };
    std::vector<Debris> debris;
    for (int i = 0; i < 6; ++i) {
        // Each piece takes four draws in the order y, x, direction, angle; they are separate
        // statements because swapping two would change the values. random(n) reaches n - 1 at
        // most, so y lies from 441 to 620, x from 788 to 1011, the direction from -179 to 0 and
        // the angle from 400 to 599.
        const double y = 620 - random(180);
        const double x = 900 - 112 + random(224);
        const double dir = -random(180);
        debris.push_back({y, x, dir, 400.0 + random(200)});
    }
    // Without this second seeding the tick would go on from the numbers the loop has already used
    // up. It also means that a new draw placed before the debris in the attack code would shift
    // the pieces and fail the test.
    random_seed = 99;
    attack();
    EXPECT_EQ(key(kAgentTargeting), 655.0);
    EXPECT_EQ(value(*view_camera, kScrollShake), 15.0);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 30.0);
    EXPECT_TRUE(is_destroyed(*marker));
    // The prompt is not destroyed on the spot as the marker is; it gets a countdown of 10 to
    // close.
    EXPECT_EQ(value(*prompt, kTextCloseCountdown), 10.0);
    EXPECT_THAT(Ears::heard(), are({{27, 0.6, 0}, {32, 0.6, -2}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, 900))) << "from the mark";

    const std::vector<Sprite*> dust = live_instances(kRandomsList, [](const Sprite& r) {
        return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == 9;
    });
    ASSERT_EQ(dust.size(), 1u);
    EXPECT_EQ(value(*dust[0], kRandomsValue5), 212.0);
    EXPECT_EQ(value(*dust[0], kRandomsValue6), 2.0);
    EXPECT_EQ(value(*dust[0], kRandomsValue7), 40.0);
    EXPECT_EQ(dust[0]->blend_color.r, 254);
    EXPECT_EQ(dust[0]->blend_color.g, 237);
    EXPECT_EQ(dust[0]->blend_color.b, 186);
    const std::vector<Sprite*> blue = live_instances(kRandomsList, [](const Sprite& r) {
        return value(r, kRandomsValue2) == 10 && string(r, kRandomsStrString) == "Blue Puff";
    });
    ASSERT_EQ(blue.size(), 2u);
    // The dust and both blue puffs come from the marked spot itself, without any random offset.
    for (const Sprite* p : {dust[0], blue[0], blue[1]}) {
        EXPECT_EQ(p->get_x(), 900);
        EXPECT_EQ(p->get_y(), 620);
        EXPECT_EQ(layer_index_of(*p), kLayerSprites);
    }
    for (const Sprite* p : blue) {
        EXPECT_EQ(value(*p, kRandomsValue3), -90.0);
        EXPECT_EQ(value(*p, kRandomsValue4), 1200.0);
        EXPECT_EQ(value(*p, kRandomsValue5), 400.0);
        EXPECT_EQ(value(*p, kRandomsValue6), 1.5);
    }

    const std::vector<Sprite*> sparks = effects_of(kStretchBeamEffect);
    ASSERT_EQ(sparks.size(), 4u);
    for (std::size_t i = 0; i < sparks.size(); ++i) {
        // The four beams stand 48 apart and centred on the mark: 828, 876, 924 and 972 for a mark
        // at 900.
        EXPECT_EQ(value(*sparks[i], kEffectsX), 900 - 72 + 48.0 * static_cast<double>(i));
        EXPECT_EQ(value(*sparks[i], kEffectsY), 620.0);
        EXPECT_EQ(value(*sparks[i], kEffectsVariable3), 1.0);
        EXPECT_EQ(layer_index_of(*sparks[i]), kLayerSprites);
        EXPECT_EQ(sparks[i]->blend_color.r, 254);
        EXPECT_EQ(sparks[i]->blend_color.g, 245);
        EXPECT_EQ(sparks[i]->blend_color.b, 217);
        // Off the arena until the beam draws itself between its two ends.
        EXPECT_EQ(sparks[i]->exact_x, -200);
        EXPECT_EQ(sparks[i]->exact_y, 0);
    }
    const std::vector<Sprite*> pieces = effects_on_frame(56);
    ASSERT_EQ(pieces.size(), 6u);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        // Compares piece i with the i-th set of draws, so it also relies on live_instances listing
        // the pieces in the order they were made. The drawn place goes through double_to_int
        // because get_x and get_y give whole pixels.
        EXPECT_EQ(pieces[i]->get_x(), double_to_int(debris[i].x));
        EXPECT_EQ(pieces[i]->get_y(), double_to_int(debris[i].y));
        EXPECT_EQ(value(*pieces[i], kEffectsMoveDir), debris[i].dir);
        EXPECT_EQ(value(*pieces[i], kEffectsAngle), debris[i].angle);
        EXPECT_EQ(value(*pieces[i], kEffectsMoveSpeed), 200.0);
        EXPECT_EQ(layer_index_of(*pieces[i]), kLayerSprites);
        EXPECT_EQ(value(*pieces[i], kEffectsOpacity), 150.0);
        EXPECT_EQ(value(*pieces[i], kEffectsSubOpacity), 200.0);
    }

    // Without a marker the impact only shakes and closes the prompts.
    KibukaAgent f;
    // The sounds are read through a static call and the first listener is still in scope, so the
    // two impact sounds are cleared before the run that expects none.
    Ears::clear();
    Ears f_ears(f.frames);
    f.controller_in(kKibukaPhaseShooting, 10);
    f.agent_keys(0, 349.5);
    f.agent_at(400);
    f.attack();
    // The timer jumps even when there is nothing to blast, so a strike whose marker is gone still
    // goes on to its next step.
    EXPECT_EQ(f.key(kAgentTargeting), 655.0);
    EXPECT_TRUE(f.effects_of(kStretchBeamEffect).empty());
    EXPECT_TRUE(Ears::heard().empty());
}

// The smoke timer loses 9 when it reaches 9 and keeps the rest: 7.5 goes to 8.5 without smoke,
// then to 9.5, which puffs and leaves 0.5. Setting it to 0 instead would lose that half tick.
TEST_F(KibukaAgentTest, SummoningPuffsSmokeFromBothAgentsEveryNineTicks) {
    controller_in(kKibukaPhaseRise, 10);
    agent_keys(0, 0);
    progress(frames).set(kAgentEffect, 7.5);
    // The royal has to be playing "Summon" for the smoke to be tested; the rise phase keeps the
    // strike timer from counting and bringing in steps of its own.
    agent_at(400, "Summon");
    // The second agent, the one on foot, stands at another x and y, so each puff can be matched to
    // its own agent.
    npc(kRoyalAgent, 800, 600, kLayerCollisions);
    attack();
    EXPECT_EQ(key(kAgentEffect), 8.5);
    EXPECT_TRUE(effects_on_frame(56).empty());

    // From a seed at the tops of the first puff's draws: 95 up, 23 right,
    // turning at 299.
    const auto seed = level_frame::seed_for({{96, 95}, {48, 47}, {100, 99}});
    random_seed = seed;
    // Declarators in one statement are evaluated from left to right, so the draws are y, x, angle
    // for the placeholder, followed by the same three for the agent on foot. The tick must use
    // this order too.
    const double y1 = 640 - random(96), x1 = 400 - 24 + random(48), a1 = 200 + random(100);
    const double y2 = 600 - random(96), x2 = 800 - 24 + random(48), a2 = 200 + random(100);
    // Checks the seed before it is used. Should the random generator change, the test stops here
    // and not at a puzzling difference in the smoke's position.
    ASSERT_EQ((std::vector<double>{y1, x1, a1}), (std::vector<double>{640 - 95, 400 + 23, 299}));
    random_seed = seed;
    attack();
    EXPECT_EQ(key(kAgentEffect), 0.5);
    const std::vector<Sprite*> smoke = effects_on_frame(56);
    ASSERT_EQ(smoke.size(), 2u);
    EXPECT_EQ(smoke[0]->get_x(), double_to_int(x1));
    EXPECT_EQ(smoke[0]->get_y(), double_to_int(y1));
    EXPECT_EQ(value(*smoke[0], kEffectsAngle), a1);
    EXPECT_EQ(smoke[1]->get_x(), double_to_int(x2));
    EXPECT_EQ(smoke[1]->get_y(), double_to_int(y2));
    EXPECT_EQ(value(*smoke[1], kEffectsAngle), a2);
    for (const Sprite* s : smoke) {
        EXPECT_EQ(value(*s, kEffectsMoveDir), -90.0);
        EXPECT_EQ(value(*s, kEffectsMoveSpeed), 100.0);
        EXPECT_EQ(value(*s, kEffectsSubOpacity), 100.0);
        EXPECT_EQ(layer_index_of(*s), kLayerSprites);
        EXPECT_FLOAT_EQ(s->get_scaled_width(), 0.75f * static_cast<float>(s->get_image_width()));
        EXPECT_FLOAT_EQ(s->get_scaled_height(), 0.75f * static_cast<float>(s->get_image_height()));
    }
}

// The loop is closed by hand: a royal found on frame 11 is sent back to 7. Frame 10, one short of
// that, must be left alone or the loop would lose its end.
TEST_F(KibukaAgentTest, TheTiredRoyalLoopsFramesSevenToEleven) {
    controller_in(kKibukaPhaseRise, 10);
    agent_keys(0, 0);
    agent_at(400, "Tired");
    royal->force_frame(11);
    attack();
    EXPECT_EQ(royal->get_frame(), 7);
    royal->force_frame(10);
    attack();
    EXPECT_EQ(royal->get_frame(), 10);
}

// With the view's left at 100, a royal at 600 gives 600 - 100 - 112 = 388, which fits. At 150 the
// result is -62 and is raised to 32. At 1300 it is 1088 and is lowered to 1280 - 32 - 300 = 948,
// so the right limit depends on the width of the text.
TEST_F(KibukaAgentTest, TheStrikePromptStaysThirtyTwoPixelsInsideTheView) {
    struct Case {
        double royal_x, widest, view_x;
    };
    // The view's left at 100: the prompt's view x before the clamps is
    // royal x - 100 - 112.
    for (const Case& k : {Case{600, 300, 388}, Case{150, 300, 32}, Case{1300, 300, 1280 - 32 - 300.0}}) {
        SCOPED_TRACE(k.royal_x);
        KibukaAgent f;
        f.controller_in(kKibukaPhaseRise, 10);
        f.agent_keys(0, 0);
        f.agent_at(k.royal_x);
        f.view->set_position(100, 50);
        // The prompt is spawned by hand with the id the summon gives it, so its placing can be
        // tested without running a strike.
        Sprite* prompt = f.spawn(kTextList, 0, 0, kLayerHud);
        set_value(*prompt, kTextId, -10);
        set_value(*prompt, kTextWidest, k.widest);
        f.attack();
        EXPECT_EQ(value(*prompt, kTextViewX), k.view_x);
        EXPECT_EQ(value(*prompt, kTextViewY), 430.0);
        // The world position is the view position plus the view's corner at (100, 50), which makes
        // the height 430 + 50 = 480.
        EXPECT_EQ(prompt->get_x(), static_cast<int>(k.view_x + 100));
        EXPECT_EQ(prompt->get_y(), 480);
    }
}

// ---------------------------------------------------------------------------
// The missile volley.

class KibukaVolley : public KibukaAgent {
public:
    // Phase 5 at that timer, the screen's borders around the arena, the
    // agent on foot facing left at (600, 640) and a part of the puppet
    // right of it.
    explicit KibukaVolley(double z = 400, bool with_agent = true) {
        // Sets the phase and its timer first, then the keys and the sprites, since the missile
        // timer counts only in a part of this phase.
        boss = controller_in(kKibukaPhaseLastStand, z);
        agent_keys(0, 0);
        // In the order left, right, top, bottom. Only one number of each pair carries meaning: x
        // for the first two, y for the last two.
        const double borders[][2] = {{0, 0}, {1600, 0}, {0, 0}, {0, 900}};
        for (int b = 0; b < 4; ++b) make(type_list("Object118") + b, borders[b][0], borders[b][1], kLayerFront);
        royal = spawn(kRoyalList, 600, 640);
        royal->set_animation("Action Idle");
        if (with_agent) {
            // Faces left and moves at the start, although the puppet's head is placed to its
            // right, so that both the turn and the stop at firing can be seen as changes.
            on_foot = npc(kRoyalAgent, 600, 640, kLayerCollisions);
            set_value(*on_foot, kNpcDirection, -1);
            set_value(*on_foot, kNpcMoving, 1);
        }
        part(kKibukaHead, 1000, 400);
    }
    // Puts a missile into flight without firing it. Frame 60 is the one a fired missile has, and
    // the image is refreshed so that the size read by the off-screen test belongs to that frame.
    Sprite* missile_at(double x, double y) {
        Sprite* m = spawn(kEffectsList, x, y, kLayerSprites);
        set_value(*m, kEffectsType, kMissileEffect);
        m->force_frame(60);
        m->update_image();
        return m;
    }
    // Writes the timer from the member before each tick, so what the previous tick left is
    // overwritten. To go on from that value, call attack() instead.
    void volley() {
        progress(frames).set(kAgentAttacking, attacking);
        attack();
    }
    double attacking = 0;
    Sprite* boss = nullptr;
    Sprite* on_foot = nullptr;
};

class KibukaVolleyTest : public KibukaVolley, public ::testing::Test {};

// From 39.5 the tick passes 40, fires and puts the timer to 45. The agent turns before the missile
// is placed, so the offsets of 72 and 48 lie on its right, toward the puppet.
TEST_F(KibukaVolleyTest, TheAgentOnFootTurnsToThePuppetAndFiresOneMissile) {
    attacking = 39.5;
    volley();
    EXPECT_EQ(key(kAgentAttacking), 45.0);
    EXPECT_EQ(key(kAgentMode), 2.0);
    EXPECT_TRUE(royal->is_animation("Summon"));
    EXPECT_EQ(value(*on_foot, kNpcDirection), 1.0);
    EXPECT_EQ(value(*on_foot, kNpcMoving), 0.0);
    const std::vector<Sprite*> missiles = effects_of(kMissileEffect);
    ASSERT_EQ(missiles.size(), 1u);
    EXPECT_EQ(missiles[0]->get_x(), 600 + 72);
    EXPECT_EQ(missiles[0]->get_frame(), 60);
    EXPECT_EQ(value(*missiles[0], kEffectsAngle), 500.0);
    const std::vector<Sprite*> smoke =
        live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsMoveDir) == 270; });
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_EQ(smoke[0]->get_x(), 600 + 48);
    EXPECT_EQ(value(*smoke[0], kEffectsMoveSpeed), 100.0);
    // Both at the agent's height; the missile put behind the player, on its
    // layer, the smoke on the sprites' layer.
    EXPECT_EQ(missiles[0]->get_y(), 640);
    EXPECT_EQ(layer_index_of(*missiles[0]), layer_index_of(*player_sprite));
    EXPECT_LT(missiles[0]->z_key, player_sprite->z_key);
    EXPECT_EQ(smoke[0]->get_y(), 640);
    EXPECT_EQ(layer_index_of(*smoke[0]), kLayerSprites);
    EXPECT_TRUE(smoke[0]->is_animation("Smoke 2"));

    // Fired once: the timer has left the window.
    attack();
    // The second tick ran through attack() and went on from 45; volley() would have written 39.5
    // back and fired again.
    EXPECT_EQ(effects_of(kMissileEffect).size(), 1u);
}

TEST_F(KibukaVolleyTest, TheMissileClimbsAimsAtTheHitBodysUpperPartAndFlies) {
    Sprite* body = hit_body(1000, 500);
    Sprite* m = missile_at(672, 640);
    attacking = 50;
    volley();
    // Toward 128 above the shooter at 5 times the distance per second.
    EXPECT_NEAR(m->exact_y, 640 + (512 - 640) * 5.0 / 60, 1e-9);

    // Puts the missile at the height the climb aims for, so the heading can be worked out from a
    // known point.
    m->set_position(672, 512);
    set_value(*m, kEffectsAngle, 500);
    attacking = 99.5;
    Ears ears(frames);
    volley();
    EXPECT_EQ(key(kAgentAttacking), 105.0);
    EXPECT_THAT(Ears::heard(), are({{12, 1, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, 672)})
        << "from the missile, before it moves";
    // The aim is taken from the missile's place before the move. The target's height is cut to a
    // whole pixel first, so leaving out double_to_int here would give a slightly different angle.
    // The vertical distance comes first, as in atan2.
    const double heading = degrees_atan2(double_to_int(500 - 0.75 * body->get_scaled_height()) - 512, 1000 - 672);
    EXPECT_EQ(value(*m, kEffectsVariable), heading);
    EXPECT_EQ(value(*m, kEffectsAngle), 1000.0);
    // Aimed and moved in the same tick, 800 pixels a second.
    EXPECT_NEAR(m->exact_x, 672 + cos_degrees(heading) * 800 / 60, 1e-4);
    EXPECT_NEAR(m->exact_y, 512 + sin_degrees(heading) * 800 / 60, 1e-4);
}

// The missile flies at heading 0 and moves before it is tested against the hit body: 800 / 60 is
// about 13.33, so the burst is expected at x 1013 and not at 1000.
TEST_F(KibukaVolleyTest, AMissileAtTheHitBodyBurstsIntoAnEnemyHitBox) {
    hit_body(1000, 500);
    Sprite* m = missile_at(1000, 520);
    set_value(*m, kEffectsVariable, 0);
    attacking = 110;
    // From a seed at the tops of both puffs' ways, r(31) from 15 below the
    // missile's heading (15).
    random_seed = level_frame::seed_for({{31, 30}, {31, 30}});
    const double dir1 = 15, dir2 = 15;
    volley();
    EXPECT_TRUE(is_destroyed(*m));
    const std::vector<Sprite*> boxes =
        live_instances(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 50; });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(value(*boxes[0], kRandomsValue3), kHitEnemies);
    EXPECT_EQ(value(*boxes[0], kRandomsValue4), 5.0);
    EXPECT_EQ(boxes[0]->get_scaled_width(), 128.0f);
    EXPECT_EQ(boxes[0]->get_scaled_height(), 64.0f);
    EXPECT_EQ(layer_index_of(*boxes[0]), kLayerSprites);
    EXPECT_EQ(boxes[0]->get_x(), static_cast<int>(1000 + 800.0 / 60));
    const std::vector<Sprite*> smoke = live_instances(kEffectsList, [](const Sprite& e) {
        // These puffs are told from other effects by their colour.
        return e.blend_color.r == 196 && e.blend_color.g == 118 && e.blend_color.b == 0;
    });
    ASSERT_EQ(smoke.size(), 2u);
    EXPECT_EQ(value(*smoke[0], kEffectsMoveDir), dir1);
    EXPECT_EQ(value(*smoke[1], kEffectsMoveDir), dir2);
    for (const Sprite* puff : smoke) {
        EXPECT_EQ(value(*puff, kEffectsMoveSpeed), 200.0);
        EXPECT_EQ(layer_index_of(*puff), kLayerFront);
        EXPECT_EQ(puff->exact_x, boxes[0]->exact_x) << "where the missile burst";
        EXPECT_EQ(puff->exact_y, boxes[0]->exact_y);
        EXPECT_TRUE(puff->is_animation("Smoke 2"));
    }
}

// A plain TEST, because TEST_F would build the fixture with its default arguments and so with an
// agent on foot.
TEST(KibukaVolleyAlone, TheRoyalTiresAndTheModeComesBackWithoutAnAgentOnFootToFire) {
    KibukaVolley f(400, false);
    f.attacking = 39.5;
    f.volley();
    // Without a shooter the firing step is not taken: the timer counts on to 40.5 instead of
    // jumping to 45, and the mode stays at 1.
    EXPECT_EQ(f.key(kAgentAttacking), 40.5);
    EXPECT_TRUE(f.effects_of(kMissileEffect).empty());
    EXPECT_EQ(f.key(kAgentMode), 1.0);
    f.attacking = 119.5;
    f.volley();
    EXPECT_EQ(f.key(kAgentAttacking), 125.0);
    EXPECT_TRUE(f.royal->is_animation("Tired"));
    // Nothing was fired here, so mode 2 is set by hand; otherwise its return to 1 at timer 170
    // could not be seen.
    progress(f.frames).set(kAgentMode, 2);
    f.attacking = 169.5;
    f.volley();
    EXPECT_EQ(f.key(kAgentMode), 1.0);
}

// A missile goes once it is more than its own size past a border: exactly that far it is kept, one
// pixel further it is destroyed. The timer counts at 580 but not at 324 or 581, while the last
// case shows that missiles are still removed when the timer stands still.
TEST_F(KibukaVolleyTest, OffScreenMissilesGoAndTheTimerCountsOnlyFromZ325To580) {
    struct Case {
        double z;
        int side;            // 0 right, 1 left, 2 bottom, 3 top, -1 inside
        double beyond;       // pixels past the border plus the missile's size
        bool kept;
        double attacking;
    };
    // The borders: left 0, right 1600, top 0, bottom 900.
    const Case cases[] = {
        {400, 0, 0, true, 11}, {400, 0, 1, false, 11}, {400, 1, 1, false, 11}, {400, 2, 1, false, 11},
        {400, 3, 1, false, 11}, {400, 3, 0, true, 11}, {324, -1, 0, true, 10}, {580, -1, 0, true, 11},
        {581, 0, 1, false, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.z << " " << k.side << " " << k.beyond);
        KibukaVolley f(k.z);
        Sprite* m = f.missile_at(800, 300);
        const double w = m->get_scaled_width(), h = m->get_scaled_height();
        // Indexed by the case's side. Left and right add the missile's width to the border, top
        // and bottom its height, so a change of image size does not break the cases.
        const double places[][2] = {{1600 + w + k.beyond, 300}, {0 - w - k.beyond, 300},
                                    {800, 900 + h + k.beyond}, {800, 0 - h - k.beyond}};
        // Side -1 leaves the missile at (800, 300), well inside the borders, for the cases that
        // are only about the timer.
        if (k.side >= 0) m->set_position(places[k.side][0], places[k.side][1]);
        // 10 lies well before the firing step at 40, so the tick can only count to 11 or leave the
        // timer as it is.
        f.attacking = 10;
        f.volley();
        EXPECT_EQ(!is_destroyed(*m), k.kept);
        EXPECT_EQ(f.key(kAgentAttacking), k.attacking);
    }
}

}  // namespace
