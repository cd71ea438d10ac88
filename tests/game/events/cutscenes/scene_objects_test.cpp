/*
 * Runs small cutscene scripts and checks how their lines find, create, edit and move scene actors.
 * A test loads script lines, starts the scene and ticks it, then reads the outcome from the object
 * lists, from the scene's working values or from frames.params, where a called routine's
 * parameters stay behind. The working values kCutsceneX and kCutsceneY carry a position from
 * "get_pos" to the line after it. One test skips the script and calls the movement routine
 * directly, with the scene clock as its last argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutscene_test_support.h"
#include "runtime/text_holder.h"

namespace scene_objects_test {

using namespace cutscene_test;

class SceneObjectTest : public ::testing::Test, public SceneFixture {
public:
    SceneObjectTest() { init_parameter_keys(frames); }

    // Runs a single tick, so a test sees only what the lines due at once have done. Calling it
    // again within a test keeps the actors and working values of the earlier run; the case loops
    // therefore clear the working table themselves.
    void run_lines(const std::vector<ScriptLine>& lines) {
        load_scene(lines);
        start(1);
        tick();
    }

    // Nothing keeps the id unique: some tests make two actors with the same id to see which one a
    // line finds.
    Sprite* actor(double id, double x, double y) {
        Sprite* a = add(create_Demo(0, 0), 2);
        a->set_position(x, y);
        set_value(*a, kDemoId, id);
        return a;
    }

    // The instances of a list, in list order.
    std::vector<FrameObject*> all(int list) {
        std::vector<FrameObject*> out;
        each_instance<FrameObject>(frames, list, [&](FrameObject& o) { out.push_back(&o); });
        return out;
    }
};

// ---------------------------------------------------------------------------
// "get_pos" and the hand-over position.

TEST_F(SceneObjectTest, AHandedOverPositionPlacesTheNextCreationOnlyAndIsUsedUp) {
    run_lines({{0, 0, "get_pos", {std::string("robin"), 0.0, 0.0, -100.0}},
               {0, 0, "create_effect", {std::string("Sprites"), 5.0, 6.0, std::string("")}}});
    const std::vector<FrameObject*> effects = all(kEffectsList);
    ASSERT_EQ(effects.size(), 1u);
    // The player controller stands at (500, 400), so the offsets 0 and -100 give (500, 300). The
    // effect's own columns, 5 and 6, are passed over.
    EXPECT_EQ(effects[0]->exact_x, 500.0);
    EXPECT_EQ(effects[0]->exact_y, 300.0) << "100 pixels above the player controller";
    EXPECT_EQ(effects[0]->layer, &frames.layer(2));
    EXPECT_EQ(working(frames).number(kCutsceneX), 0.0);
    EXPECT_EQ(working(frames).number(kCutsceneY), 0.0);
}

TEST_F(SceneObjectTest, TheHandedOverPositionServesTheNextDueLineAndIsGoneByTheOneAfter) {
    // The message takes the one turn that the position lasts, although it has no use for it. The
    // effect then falls back on its own columns, 5 and 6.
    run_lines({{0, 0, "get_pos", {std::string("robin"), 0.0, 0.0, -100.0}},
               {0, 0, "message", {std::string("between")}},
               {0, 0, "create_effect", {std::string("Sprites"), 5.0, 6.0, std::string("")}}});
    const std::vector<FrameObject*> effects = all(kEffectsList);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->exact_x, 5.0);
    EXPECT_EQ(effects[0]->exact_y, 6.0);
}

// The arguments are the columns of a "get_pos" line: word, id, x offset and y offset. The expected
// x and y are both 0 where no actor is found, even if the offsets are not.
struct PositionCase {
    const char* name;
    std::vector<Cell> arguments;
    double x;
    double y;
};

TEST_F(SceneObjectTest, GetPosReadsTheActorNamedByItsWordAndId) {
    // The NPC, the effect and the demo actors all carry id 4, so only the word can tell them
    // apart.
    Sprite* npc = add(create_NPC(0, 0), 2);
    npc->set_position(700, 80);
    set_value(*npc, kNpcCutscene, 4);
    Sprite* effect = add(create_Effects(0, 0), 2);
    effect->set_position(30.5, 40);
    set_value(*effect, kEffectsCutscene, 4);
    actor(4, 900, 100);
    actor(4, 50, 50);  // the second with that id is never the actor
    view->set_position(1000, 2000);
    // Each expected position is the actor's own plus the offsets: (700, 80) and (10, 20) give
    // (710, 100) for the NPC, and (900, 100) and (-1, 1) give (899, 101) for the first demo actor.
    // Robin is found in spite of id 99, so that column does not matter for him, while the capital
    // in "Robin" makes it an unknown word.
    const std::vector<PositionCase> cases = {
        {"npc", {std::string("npc"), 4.0, 10.0, 20.0}, 710, 100},
        {"effect, the double position", {std::string("effect"), 4.0, 0.0, 0.0}, 30.5, 40},
        {"demo, the first with the id", {std::string("demo"), 4.0, -1.0, 1.0}, 899, 101},
        {"robin", {std::string("robin"), 99.0, 1.0, 2.0}, 501, 402},
        {"topleft", {std::string("topleft"), 0.0, 0.0, 0.0}, 1000, 2000},
        {"an id that no actor carries", {std::string("npc"), 5.0, 1.0, 1.0}, 0, 0},
        {"a word that names no actor", {std::string("Robin"), 0.0, 1.0, 1.0}, 0, 0},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The position is read by the line after "get_pos".
        run_lines({{0, 0, "get_pos", c.arguments}, {0, 0, "message", {std::string("probe")}}});
        EXPECT_EQ(working(frames).number(kCutsceneX), c.x);
        EXPECT_EQ(working(frames).number(kCutsceneY), c.y);
        // Without this a position left from one case could pass for the result of the next, above
        // all in the cases that expect 0.
        working(frames).table().clear();
    }
}

// ---------------------------------------------------------------------------
// Creating and editing scene actors by name.

TEST_F(SceneObjectTest, CreateNpcMakesAnEnemyOnTheNamedLayerWithItsParameters) {
    // The last column holds pairs of a name and a value: "#cutscene,4" gives the NPC the id by
    // which it is edited below, and "#health,3" its health.
    run_lines({{0, 0, "create_npc", {std::string("Front"), 320.0, 240.0, std::string("#cutscene,4,#health,3")}}});
    const std::vector<FrameObject*> npcs = all(kNpcList);
    ASSERT_EQ(npcs.size(), 1u);
    EXPECT_EQ(npcs[0]->exact_x, 320.0);
    EXPECT_EQ(npcs[0]->layer, &frames.layer(3));
    EXPECT_EQ(value(*npcs[0], kNpcCutscene), 4.0);
    EXPECT_EQ(value(*npcs[0], kNpcHealth), 3.0);

    // Edited by its id on a later tick: the editor gets its fixed value.
    frames.params = RoutineParameters{};
    // The NPC of the first run is still in its list, and 4 is the id its creation text gave it.
    run_lines({{0, 0, "edit_npc", {4.0, std::string("X,10")}}});
    // The call leaves two parameters behind: the fixed value that identifies the NPC, then the
    // edit text as it was written.
    EXPECT_EQ(frames.params.number(1), npcs[0]->get_fixed_value());
    EXPECT_EQ(frames.params.string(2), "X,10");
    EXPECT_EQ(frames.params.count, 2);
}

TEST_F(SceneObjectTest, ALayerOrParameterColumnHoldingANumberIsEmpty) {
    testing::internal::CaptureStdout();
    // The 3 is not taken as a layer index. A number in this column reads as an empty name, which
    // is reported on standard output, and the NPC is still made, on layer 0.
    run_lines({{0, 0, "create_npc", {3.0, 10.0, 20.0, 5.0}}});
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_NE(logged.find("Could not find layer: "), std::string::npos);
    const std::vector<FrameObject*> npcs = all(kNpcList);
    ASSERT_EQ(npcs.size(), 1u);
    EXPECT_EQ(npcs[0]->layer, &frames.layer(0));
}

TEST_F(SceneObjectTest, CreateEffectTakesALayerIndexAndDrawnPositionsFromTheViewCorner) {
    view->set_position(1000, 500);
    random_seed = 7;
    // The first draw gives 0 to 639, and the second has no range and so stays at 10. Used in the
    // position columns, they count from the view's corner at (1000, 500): x lies between 1000 and
    // 1639, and y is 510.
    run_lines({{0, 0, "random1", {0.0, 640.0, 0.0}},
               {0, 0, "random2", {10.0, 0.0, 0.0}},
               {0, 0, "create_effect", {8.0, std::string("random1"), std::string("random2"), std::string("#type,5")}}});
    const std::vector<FrameObject*> effects = all(kEffectsList);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_GE(effects[0]->exact_x, 1000.0);
    EXPECT_LE(effects[0]->exact_x, 1639.0);
    EXPECT_EQ(effects[0]->exact_y, 510.0);
    // For an effect a number in the layer column is an index, unlike for "create_npc", where it
    // counts as an empty name.
    EXPECT_EQ(effects[0]->layer, &frames.layer(8));
    EXPECT_EQ(value(*effects[0], kEffectsType), 5.0);
}

// The number and the count are what frames.params should hold after the line; -5 in both means
// that no routine was called.
struct EditCase {
    const char* word;
    std::vector<Cell> arguments;
    double number1;
    int count;
};

TEST_F(SceneObjectTest, EditWordsFindTheirActorByIdAndPassItsFixedValue) {
    Sprite* first = actor(6, 100, 100);
    // A second actor with id 6, there to be passed over: the case expects the fixed value of the
    // first.
    actor(6, 200, 200);
    Sprite* effect = add(create_Effects(0, 0), 2);
    set_value(*effect, kEffectsCutscene, 2);
    // The robin, robin2 and scroll words look up no actor and pass 0 as the fixed value. The last
    // two cases make no call, one for an id that no actor has and one for a word that is not an
    // edit word.
    const std::vector<EditCase> cases = {
        {"edit_demo", {6.0, std::string("#animstart,2")}, first->get_fixed_value(), 2},
        {"edit_effect", {2.0, std::string("#animstart,2")}, effect->get_fixed_value(), 2},
        {"edit_robin", {0.0, std::string("#animstart,2")}, 0, 2},
        {"edit_robin2", {0.0, std::string("#animstart,2")}, 0, 2},
        {"edit_scroll", {0.0, std::string("#animstart,2")}, 0, 2},
        {"edit_demo", {7.0, std::string("#animstart,2")}, -5, -5},  // no actor 7: no call
        {"edit_player", {0.0, std::string("#animstart,2")}, -5, -5},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.word);
        frames.params = RoutineParameters{};
        // A call overwrites both values, so finding -5 in them afterwards shows that there was
        // none.
        frames.params.set_number(1, -5);
        frames.params.count = -5;
        // The caller's own selection of actors survives the call.
        ObjectList& demos = frames.list(kDemoList);
        demos.select_none();
        run_lines({{0, 0, c.word, c.arguments}});
        EXPECT_EQ(frames.params.number(1), c.number1);
        EXPECT_EQ(frames.params.count, c.count);
        if (c.count == 2) {
            EXPECT_EQ(frames.params.string(2), "#animstart,2");
        }
        EXPECT_EQ(demos.selected_count(), 0);
        working(frames).table().clear();
    }
}

TEST_F(SceneObjectTest, MakeTextUsesAndUsesUpAHandedOverPosition) {
    run_lines({{0, 0, "get_pos", {std::string("robin"), 0.0, 10.0, 0.0}},
               {0, 0, "make_text", {std::string("Text"), 300.0, 200.0, 55.0, 0.0}}});
    // The position (500, 400) plus the offset (10, 0) replaces the line's own 300 and 200 as
    // parameters 2 and 3, while the 55 passes through unchanged.
    EXPECT_EQ(frames.params.number(2), 510.0);
    EXPECT_EQ(frames.params.number(3), 400.0);
    EXPECT_EQ(frames.params.number(4), 55.0);
    EXPECT_EQ(working(frames).number(kCutsceneX), 0.0);
}

// ---------------------------------------------------------------------------
// "pos": moving actors along a line over scene time.

TEST_F(SceneObjectTest, PosMovesAnActorAlongItsLineAndLandsOnTheEndPoint) {
    Sprite* a = actor(3, 0, 777);
    // The line lasts from clock 10 to clock 30 and leads from (100, 200) to (300, 0).
    load_scene({{10, 30, "pos", {std::string("demo"), 3.0, 100.0, 200.0, 300.0, 0.0}}});
    start(1);
    // Pairs of clock and x, where x is 100 + 200 * (clock - 10) / 20. At clock 25 three quarters
    // of the way are done, which gives 250.
    const std::vector<std::pair<double, double>> expected = {{10, 100}, {20, 200}, {25, 250}, {30, 300}};
    std::size_t next = 0;
    working(frames).set(kCutscene, 9);
    // The limit on ticks ends the loop even if the clock never meets an expected value; the check
    // of the count after it then fails.
    for (int t = 0; t < 25 && next < expected.size(); ++t) {
        tick();
        if (clock() == expected[next].first) {
            EXPECT_DOUBLE_EQ(a->exact_x, expected[next].second) << "clock " << clock();
            ++next;
        }
        EXPECT_EQ(a->exact_y, 777.0) << "a target y of 0 leaves y alone";
    }
    EXPECT_EQ(next, expected.size());
    // One tick past the end must not carry the actor beyond 300.
    tick();
    EXPECT_EQ(a->exact_x, 300.0) << "the line is done";
}

// Drives the movement routine as the "pos" thunks do.
TEST_F(SceneObjectTest, TheMovementRoutineByTargetAndAxis) {
    Sprite* a = actor(1, 5, 5);
    Sprite* npc = add(create_NPC(40, 50), 2);
    Sprite* effect = add(create_Effects(60, 70), 2);
    const double demo = a->get_fixed_value();
    const double enemy = npc->get_fixed_value();

    // After the fixed value come the start and end times, the start point, the target point and
    // the clock. Targets of 0 and 0 mean no movement, so the start point itself is used: halfway
    // along a line to (0, 0) the values would be 50 and 100.
    call_move_scene_actor_all_npc(frames, enemy, 0, 10, 100, 200, 0, 0, 5);
    EXPECT_EQ(value(*npc, kNpcX), 100.0);
    EXPECT_EQ(value(*npc, kNpcY), 200.0);
    EXPECT_EQ(npc->exact_x, 40.0) << "an enemy's values are placed, not the enemy";

    call_move_scene_actor_all_demo(frames, demo, 0, 10, 100, 200, 0, 0, 5);
    EXPECT_EQ(a->exact_x, 5.0) << "both targets 0 do not place an actor";

    call_move_scene_actor_all_effects(frames, effect->get_fixed_value(), 0, 10, 100, 200, 0, 0, 5);
    EXPECT_EQ(effect->exact_x, 100.0);
    EXPECT_EQ(effect->exact_y, 200.0);

    // Clock 5 of 0 to 10 is a fraction of 0.5, which gives 25 and -25 on the way from (0, 0) to
    // (50, -50).
    call_move_scene_actor_all_npc(frames, enemy, 0, 10, 0, 0, 50, -50, 5);
    EXPECT_EQ(value(*npc, kNpcX), 25.0);
    EXPECT_EQ(value(*npc, kNpcY), -25.0);
    EXPECT_EQ(global(frames, 19), 0.5) << "the fraction is left in global value 19";

    // The fraction is (5 - 10) / (20 - 10) = -0.5 and is not held at 0, so x becomes -50.
    call_move_scene_actor_all_demo(frames, demo, 10, 20, 0, 0, 100, 0, 5);
    EXPECT_EQ(a->exact_x, -50.0) << "a clock before the start gives a negative fraction";

    call_move_scene_actor_all_demo(frames, demo, 10, 10, 0, 0, 100, 0, 5);
    EXPECT_EQ(a->exact_x, 100.0) << "a move without length is at its target";
    // An end before the start also counts as no length. The plain fraction would be (15 - 20) /
    // (10 - 20) = 0.5 and give 50 instead of 100.
    call_move_scene_actor_all_demo(frames, demo, 20, 10, 0, 0, 100, 0, 15);
    EXPECT_EQ(a->exact_x, 100.0);

    // A fixed value of -1 stands for the player controller. Its stored values keep their
    // fractions; only its place on screen is rounded.
    call_routine(frames, kMoveSceneActor, -1, 0, 10, 100.5, 200.25, 0, 0, 5);
    EXPECT_EQ(value(*player, kMotherX), 100.5);
    EXPECT_EQ(player->exact_x, 101.0) << "the player controller is placed rounded, halves up";
    EXPECT_EQ(player->exact_y, 200.0);

    set_flag(frames, LevelFlag::kSpawners, false);
    // At clock 10 of 10 the actor would land on 300, so staying at 100 shows that the routine did
    // nothing.
    call_move_scene_actor_all_demo(frames, demo, 0, 10, 0, 0, 300, 0, 10);
    EXPECT_EQ(a->exact_x, 100.0) << "the spawners' group is off";
}

TEST_F(SceneObjectTest, PosMovesThePlayerControllerAndTheCamera) {
    TextHolder* shown = add(create_object_20(0, 0), 8);
    // Robin and the camera have no id column, so the four numbers follow the word directly. The
    // text holder shows the last of them, 0 here and 400 for the camera below.
    run_lines({{0, 10, "pos", {std::string("robin"), 100.7, 200.0, 0.0, 0.0}}});
    // The 100.7 is cut to 100 before the routine gets it; rounding would have given 101.
    EXPECT_EQ(value(*player, kMotherX), 100.0) << "the integers of the columns";
    EXPECT_EQ(value(*player, kMotherY), 200.0);
    EXPECT_EQ(player->exact_x, 100.0);
    EXPECT_EQ(shown->text, "0");

    run_lines({{0, 10, "pos", {std::string("scroll"), 100.0, 200.0, 300.0, 400.0}}});
    EXPECT_EQ(value(*view_camera, kScrollSlideX), 100.0) << "clock 0 of 0..10: the start point";
    EXPECT_EQ(value(*view_camera, kScrollSlideY), 200.0);
    EXPECT_EQ(shown->text, "400");
}

}  // namespace scene_objects_test
