/*
 * Checks the reading of comma-separated parameter strings, which set positions, looks and named
 * values on game objects. One group of tests hands a string and a key table straight to
 * apply_parameter_string for a single object; another fills the routine parameters and calls the
 * spawners or edit_effects, which apply the string themselves. Tokens are read in order, and a
 * known key may take the next token as its value, so what one token means depends on those before
 * it. The reader keeps its state in keys of the working store, which must exist before a string is
 * applied.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "assets/image.h"
#include "game/definitions/creators.h"
#include "game/definitions/list_defaults.h"
#include "game/events/level/level.h"
#include "level_test_support.h"
#include "runtime/object_pool.h"
#include "support/work_deadline.h"

namespace parameter_strings_test {

using level_test::EventFixture;

// Builds one direction of n frames that share the placeholder image, so that tests can tell frames
// apart by number alone.
AnimationDirection frames_of(int n) {
    AnimationDirection d;
    d.speed = 1.0f;
    d.loops = -1;
    d.frames.assign(static_cast<std::size_t>(n), AnimationFrame{kPlaceholderImageId, 1.0f});
    return d;
}

// Two animations, so that "Animation" and "AnimFrame" have something to choose.
const std::vector<Animation>& test_animations() {
    // The lengths differ on purpose: frame 56 exists only in the second animation, so a string
    // that asks for it must have switched animation first.
    static const std::vector<Animation> table = {Animation{"Default", {frames_of(3)}},
                                                 Animation{"Default2", {frames_of(60)}}};
    return table;
}

class ParameterStringTest : public ::testing::Test, public EventFixture {
protected:
    // The reading keys are made here because without them a string is not applied at all, as a
    // later test shows.
    ParameterStringTest() {
        fill_list_defaults(frames);
        init_parameter_keys(frames);
    }

    // An "Effects" sprite at (100, 200) on layer 1, in its list.
    Sprite* make_effect(int x = 100, int y = 200) {
        Sprite* s = create_Effects(x, y);
        // The table is assigned before an animation is chosen by name, and placing the sprite last
        // puts it in front of whatever the layer already holds.
        s->animations = test_animations();
        s->set_animation("Default");
        frames.place_instance(s, frames.layer(1));
        return s;
    }

    // Goes directly to the reader with one target object, so the tests of keys do not depend on
    // any routine's own steps.
    void apply(const ParameterKeyTable& table, const std::string& text, FrameObject& object) {
        apply_parameter_string(frames, table, text, ParameterTargets::one(object));
    }

    // Sets the routine parameters as a call would, without a thunk.
    void params(std::initializer_list<double> numbers, int text_position, const std::string& text) {
        // The numbers fill positions 1, 2 and so on, and the text goes to its own position. For
        // the spawners the numbers are layer, x and y with the text at 4; for edit_effects they
        // are a fixed value with the text at 2.
        int k = 0;
        for (double n : numbers) frames.params.set_number(++k, n);
        frames.params.set_string(text_position, text);
    }

    // Casts the newest waiting instance, so something must have been made since the last commit.
    Sprite* last_created() { return static_cast<Sprite*>(frames.new_instances.back()); }
};

// ---------------------------------------------------------------------------
// The key table of spawn_effects, one string per case.

struct KeyCase {
    const char* text;
    std::function<void(Sprite&)> check;
};

TEST_F(ParameterStringTest, KeysOfTheEffectsSpawnerApplyAsTheTableSays) {
    // Numbers are read up to the first character that does not fit, so "-500-random(3000)" gives
    // -500, and a position drops its fraction, so 1.5 gives 1. Opacity is a percentage limited to
    // 0 to 100: 50 becomes 127 of 255, while 150 and -10 end at 255 and 0.
    const std::vector<KeyCase> cases = {
        {"Animation,Default2,AnimFrame,56,Invisible,Per Pixel",
         [](Sprite& s) {
             EXPECT_EQ(s.get_animation_name(), "Default2");
             EXPECT_EQ(s.get_frame(), 56);
             EXPECT_FALSE(s.is_visible());
             EXPECT_EQ(s.sprite_shape.flags & CollisionShape::kBoxTest, 0u) << "image-mask collisions";
         }},
        {"#Gravity,-500-random(3000)", [](Sprite& s) { EXPECT_EQ(value(s, kEffectsGravity), -500.0); }},
        {"#MoveDir,-90,!String,hello",
         [](Sprite& s) {
             EXPECT_EQ(value(s, kEffectsMoveDir), -90.0);
             EXPECT_EQ(string(s, kEffectsStrString), "hello");
         }},
        {"X,1.5", [](Sprite& s) { EXPECT_EQ(s.exact_x, 1.0); }},
        {"X", [](Sprite& s) { EXPECT_EQ(s.exact_x, 0.0) << "a key that stands last reads the empty value"; }},
        {"Y,-7,Angle,30.5",
         [](Sprite& s) {
             EXPECT_EQ(s.exact_y, -7.0);
             EXPECT_FLOAT_EQ(s.angle, 30.5f);
         }},
        {"Opacity,50", [](Sprite& s) { EXPECT_EQ(s.blend_color.a, 127); }},
        {"Opacity,150", [](Sprite& s) { EXPECT_EQ(s.blend_color.a, 255); }},
        {"Opacity,-10", [](Sprite& s) { EXPECT_EQ(s.blend_color.a, 0); }},
        {"Opacity,20,Filter,16696846",
         [](Sprite& s) {
             // 16696846 is 254 * 65536 + 198 * 256 + 14, with red in the lowest byte. The alpha of
             // 51 is the 20 percent set by the key before.
             EXPECT_EQ(s.blend_color, (Color{14, 198, 254, 51})) << "the filter leaves the alpha";
         }},
        {"Foo,Bar,X,10", [](Sprite& s) { EXPECT_EQ(s.exact_x, 10.0); }},
        // Foo is read as a key after the value-less AnimResume, so X is its
        // value and 10 the next key.
        {"AnimFrame,2,AnimResume,Foo,X,10",
         [](Sprite& s) {
             EXPECT_EQ(s.exact_x, 100.0);
             EXPECT_EQ(s.sprite_flags & Sprite::kStopped, 0u);
         }},
        {"AnimFrame,2,AnimPlay,Invisible,Visible",
         [](Sprite& s) {
             // AnimPlay starts the animation over, which undoes the frame 2 set just before it,
             // and Visible wins over Invisible because it comes later.
             EXPECT_EQ(s.get_frame(), 1);
             EXPECT_TRUE(s.is_visible());
         }},
        {"Width,64,Height*,0.5",
         [](Sprite& s) {
             // Width takes a size and leaves the height alone, while Height* multiplies: 122 * 0.5
             // = 61. In the next case two factors of 0.5 build on each other, 122 to 61 to 30.5.
             EXPECT_FLOAT_EQ(s.get_scaled_width(), 64.0f);
             EXPECT_FLOAT_EQ(s.get_scaled_height(), 61.0f);
         }},
        {"Width*,0.5,Width*,0.5", [](Sprite& s) { EXPECT_FLOAT_EQ(s.get_scaled_width(), 30.5f); }},
        {"AnimSpeed,25", [](Sprite& s) { EXPECT_EQ(s.speed, 25.0f); }},
        // Keys match exactly: no folding, no trimming.
        {"x,5, X,6,ANIMATION,Default2",
         [](Sprite& s) {
             EXPECT_EQ(s.exact_x, 100.0);
             EXPECT_EQ(s.get_animation_name(), "Default");
         }},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A new sprite for each string means the checks can rely on the starting values, such as x
        // at 100 and alpha at 255.
        Sprite* s = make_effect();
        apply(kSpawnEffectsKeys, c.text, *s);
        c.check(*s);
    }
}

TEST_F(ParameterStringTest, TokensAreCountedWithEmptyOnesAndAnEmptyTextReadsNothing) {
    Sprite* s = make_effect();
    apply(kSpawnEffectsKeys, "A,,B", *s);
    // An unknown key consumes just its own token, so "A", the empty token and "B" are each read as
    // keys, and "B" is the last one left in kToken1.
    EXPECT_EQ(working(frames).number(kTokenCount), 3.0);
    // The empty middle token was read as a key: it matched nothing.
    EXPECT_EQ(working(frames).text(kToken1), "B");

    apply(kSpawnEffectsKeys, "", *s);
    // An empty text counts as no token at all, not as one empty token, and the sprite keeps its
    // position.
    EXPECT_EQ(working(frames).number(kTokenCount), 0.0);
    EXPECT_EQ(working(frames).number(kSwitchCheck), 1.0);
    EXPECT_EQ(s->exact_x, 100.0);
}

// A string is read once, in order, however long: 400,000 tokens (read
// from the start for each, a spawn took hours) end in well under the bound,
// and the keys at its end still apply in order.
TEST_F(ParameterStringTest, AStringOfAnyLengthIsReadOnceInOrder) {
    constexpr int kPairs = 200000;
    std::string text;
    // Neither "Unknown" nor "1" is a key, so each pair costs two separate key lookups. With the
    // four tokens of the ending the count is 2 * 200,000 + 4 = 400,004.
    for (int i = 0; i < kPairs; ++i) text += "Unknown,1,";
    text += "X,7,Y,9";
    Sprite* s = make_effect();
    work_deadline::ends_in_time([&] { apply(kSpawnEffectsKeys, text, *s); });
    EXPECT_EQ(working(frames).number(kTokenCount), 2.0 * kPairs + 4);
    EXPECT_EQ(s->exact_x, 7.0);
    EXPECT_EQ(s->exact_y, 9.0);
}

TEST_F(ParameterStringTest, UnknownNamesAndLayerKeysOnlyLog) {
    Sprite* s = make_effect();
    // The capture has to begin before the string is applied, because the log lines are the only
    // result to check.
    testing::internal::CaptureStdout();
    apply(kSpawnEffectsKeys, "#,5,#Nothing,1,Layer,HUD", *s);
    // The empty name after "#" appears as nothing between two spaces, and "Nothing" is logged in
    // lower case. Each of the three keys has used up its value, so no value is read as a key.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Could not find variable name  for obj Effects and type Value\n"
              "Could not find variable name nothing for obj Effects and type Value\n"
              "Set layer by name not implemented: HUD\n");
    EXPECT_EQ(s->layer, &frames.layer(1));
}

TEST_F(ParameterStringTest, RandomOffsetsStayWithinHalfTheRangeEitherSide) {
    // A fixed seed makes the 200 draws the same in every run.
    random_seed = 99;
    for (int i = 0; i < 200; ++i) {
        Sprite* s = make_effect(1000, 1000);
        apply(kSpawnEffectsKeys, "RandomX,100,RandomY,3000000", *s);
        // A range of 100 gives whole offsets from -50 to 49, so x lies between 950 and 1049 and
        // never reaches 1050.
        ASSERT_GE(s->exact_x, 950.0);
        ASSERT_LE(s->exact_x, 1049.0);
        // A range this large overflowed in 32 bits.
        ASSERT_GE(s->exact_y, 1000.0 - 1500000.0);
        ASSERT_LT(s->exact_y, 1000.0 + 1500000.0);
        s->destroy();
    }
}

TEST_F(ParameterStringTest, BehindAndInFrontStandAgainstTheFirstInstanceOrLeaveTheOrder) {
    Sprite* robin = create_Robin(0, 0);
    // Both instances stand on layer 1, since an order within a layer can be compared only between
    // instances of the same layer.
    frames.place_instance(robin, frames.layer(1));
    Sprite* s = make_effect();  // placed last: in front
    const int before = s->get_index_in_layer();

    // An unknown name, and a type whose list is empty: the order stays.
    apply(kSpawnEffectsKeys, "Behind,Nobody,Behind,Scroll,InFront,Object36", *s);
    EXPECT_EQ(s->get_index_in_layer(), before);

    apply(kSpawnEffectsKeys, "Behind,Robin", *s);
    // One index lower means directly behind: the sprite stands next to the other instance, not at
    // the back of the layer. InFront mirrors this with one index higher.
    EXPECT_EQ(s->get_index_in_layer() + 1, robin->get_index_in_layer());
    apply(kSpawnEffectsKeys, "InFront,Robin", *s);
    EXPECT_EQ(s->get_index_in_layer(), robin->get_index_in_layer() + 1);
}

// ---------------------------------------------------------------------------
// Which routine knows which key.

TEST_F(ParameterStringTest, EachRoutineKnowsOnlyTheKeysOfItsTable) {
    using Applied = std::function<bool(Sprite&)>;
    // These three compare with the state make_effect leaves: alpha 255, x 100 and no destroyed
    // mark.
    const Applied alpha_changed = [](Sprite& s) { return s.blend_color.a != 255; };
    const Applied moved = [](Sprite& s) { return s.exact_x != 100.0; };
    const Applied destroyed = [](Sprite& s) { return (s.flags & FrameObject::kDestroyed) != 0; };
    struct TableCase {
        const char* name;
        const ParameterKeyTable& table;
        const char* text;
        Applied applied;
        bool expected;
    };
    // The same string is tried on different tables, so an expected false means the key is missing
    // from that table. "RandomX,1" moves a sprite through the randoms table but does nothing
    // through the edit table, and "Destroy,1" works only through the edit table of the two tried.
    const std::vector<TableCase> cases = {
        {"randoms", kSpawnRandomsKeys, "Opacity,50", alpha_changed, false},
        {"randoms", kSpawnRandomsKeys, "Animation,Default2",
         [](Sprite& s) { return s.get_animation_name() != "Default"; }, false},
        // Unknown here, so X is taken as its value and 5 is the next key.
        {"randoms", kSpawnRandomsKeys, "Invisible,X,5", moved, false},
        {"randoms", kSpawnRandomsKeys, "X,5", moved, true},
        {"randoms", kSpawnRandomsKeys, "RandomX,1", moved, true},
        {"npc", kSpawnNpcKeys, "Width*,0.5", [](Sprite& s) { return s.get_scaled_width() != 122.0f; }, false},
        {"npc", kSpawnNpcKeys, "Per Pixel,X,5",
         [](Sprite& s) { return (s.sprite_shape.flags & CollisionShape::kBoxTest) == 0; }, false},
        {"npc", kSpawnNpcKeys, "Opacity,50", alpha_changed, true},
        {"effects", kSpawnEffectsKeys, "Destroy,1", destroyed, false},
        {"edit", kEditEffectsKeys, "RandomX,1", moved, false},
        {"edit", kEditEffectsKeys, "Destroy,1", destroyed, true},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.text);
        Sprite* s = make_effect();
        apply(c.table, c.text, *s);
        EXPECT_EQ(c.applied(*s), c.expected);
    }
}

TEST_F(ParameterStringTest, NamedVariablesReachTheSettersOfTheRoutinesType) {
    Sprite* npc = create_NPC(0, 0);
    frames.place_instance(npc, frames.layer(0));
    // A "#" name sets a number, so "12abc" is cut to 12, while a "!" name stores its text whole,
    // with "a+b" left as it stands.
    apply(kSpawnNpcKeys, "#Health,12abc,!Data,a+b", *npc);
    EXPECT_EQ(value(*npc, kNpcHealth), 12.0);
    EXPECT_EQ(string(*npc, kNpcStrData), "a+b");

    Sprite* randoms = create_Randoms(0, 0);
    frames.place_instance(randoms, frames.layer(0));
    apply(kSpawnRandomsKeys, "#ID,4", *randoms);
    EXPECT_EQ(value(*randoms, kRandomsId), 4.0);
}

// ---------------------------------------------------------------------------
// The routines.

TEST_F(ParameterStringTest, SpawnEffectsMakesAnEffectOnTheLayerAtTheTruncatedPosition) {
    // Positions are cut toward zero, so 10.9 becomes 10 and -20.9 becomes -20, not -21.
    params({2, 10.9, -20.9}, 4, "#Type,66,Animation,Default");
    spawn_effects(frames);
    ASSERT_EQ(frames.new_instances.size(), 1u);
    Sprite* e = last_created();
    EXPECT_EQ(e->type_id, kEffectsList);
    EXPECT_EQ(e->layer, &frames.layer(2));
    EXPECT_EQ(e->exact_x, 10.0);
    EXPECT_EQ(e->exact_y, -20.0);
    EXPECT_EQ(value(*e, kEffectsType), 66.0);
    EXPECT_TRUE(frames.list(kEffectsList).empty()) << "it joins its list at the next commit";
}

TEST_F(ParameterStringTest, ASpawnerWithItsGroupOffDoesNothing) {
    set_flag(frames, LevelFlag::kSpawners, false);
    params({0, 1, 1}, 4, "X,5");
    // The name "L1" replaces the layer number at position 1, the other form in which a spawner
    // accepts its layer.
    frames.params.set_string(1, "L1");
    for (auto routine : {run_spawn_effects, run_spawn_npc, run_spawn_randoms, run_edit_effects}) {
        routine(frames);
    }
    EXPECT_TRUE(frames.new_instances.empty());
    // A closed group must leave the parameter block as it was, not only skip the spawn.
    EXPECT_EQ(frames.params.number(2), 1.0) << "the parameters stay in the block";
}

// A spawner hands nothing back: once its type's list, with what waits to
// join it, is full, it makes nothing that would only be dropped (a crowd of
// turrets' refused rockets and puffs held hundreds of megabytes a tick).
TEST_F(ParameterStringTest, ASpawnerMakesNothingOnceItsTypeListIsFull) {
    struct Case {
        const char* name;
        void (*spawner)(Frames&);
        int list;
    };
    const Case cases[] = {
        {"effects", spawn_effects, kEffectsList},
        {"npc", spawn_npc, kNpcList},
        {"randoms", spawn_randoms, kRandomsList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FrameObject*> filler;
        // The loop stops one short of the limit, leaving exactly one place free in the type's
        // list.
        for (int n = 1; n < Frames::kMaxTypeInstances; ++n) {
            // Plain objects are enough as filler, because the limit counts by type list and not by
            // what the objects are.
            filler.push_back(frames.place_instance(create_in_pool<FrameObject>(0, 0, c.list), frames.layer(0)));
        }
        params({1, 5, 5}, 4, "X,7");
        frames.params.set_string(1, "L1");
        c.spawner(frames);
        // The first call takes the last place. The second is refused although the list itself is
        // still one short, since the waiting instance is counted too.
        ASSERT_EQ(frames.new_instances.size(), 1u) << "the last place";
        EXPECT_EQ(last_created()->exact_x, 7.0);
        c.spawner(frames);
        EXPECT_EQ(frames.new_instances.size(), 1u) << "full with the one waiting";
        // After the commit nothing waits any more, so the third call is refused by the full list
        // alone.
        frames.commit_new_instances();
        c.spawner(frames);
        EXPECT_TRUE(frames.new_instances.empty());
        EXPECT_EQ(frames.list(c.list).instance_count(), Frames::kMaxTypeInstances);
        // Instances in a list are numbered from 1, so the limit itself is the number of the last
        // one, the spawned object. It is disposed of with the filler, so that the big crowd does
        // not stay for the next type.
        filler.push_back(frames.list(c.list).instance(Frames::kMaxTypeInstances));
        frames.dispose_instances(filler);
    }
}

TEST_F(ParameterStringTest, WithoutTheReadingKeysTheObjectIsMadeAndNoKeyApplied) {
    // This removes the keys the fixture made, so the spawner has nowhere to keep its reading
    // state; the object must still appear, at its passed position.
    frames.working().clear();
    params({0, 5, 5}, 4, "X,50,Invisible");
    spawn_effects(frames);
    ASSERT_EQ(frames.new_instances.size(), 1u);
    EXPECT_EQ(last_created()->exact_x, 5.0);
    EXPECT_TRUE(last_created()->is_visible());
}

TEST_F(ParameterStringTest, AForcedScenePositionIsConsumedByTheFirstSpawner) {
    // A forced coordinate of 0 means none: x is forced to 300 while y keeps the 6 passed as a
    // parameter.
    working(frames).table().insert_double("cutscene_x", 300);
    working(frames).table().insert_double("cutscene_y", 0);
    params({0, 5, 6}, 4, "X,50");
    spawn_effects(frames);
    // Forced before the tokens: the token still moves it.
    EXPECT_EQ(last_created()->exact_x, 50.0);
    EXPECT_EQ(last_created()->exact_y, 6.0);
    // The value goes back to 0 once used, so the next spawner is not forced as well.
    EXPECT_EQ(working(frames).number(kCutsceneX), 0.0);

    working(frames).set(kCutsceneX, 300);
    working(frames).set(kCutsceneY, 400);
    params({0, 5, 6}, 4, "X,50");
    frames.params.set_string(1, "L2");
    spawn_npc(frames);
    Sprite* npc = last_created();
    EXPECT_EQ(npc->layer, &frames.layer(2));
    // Forced after the tokens, into the position and the "x" and "y" values.
    EXPECT_EQ(npc->exact_x, 300.0);
    EXPECT_EQ(npc->exact_y, 400.0);
    EXPECT_EQ(value(*npc, kNpcX), 300.0);
    EXPECT_EQ(value(*npc, kNpcY), 400.0);
    EXPECT_EQ(working(frames).number(kCutsceneY), 0.0);
}

TEST_F(ParameterStringTest, DuringASceneRandomsMayBeUnmarkedButEffectsNot) {
    Sprite* mother = create_Mother(0, 0);
    frames.place_instance(mother, frames.layer(0));
    // This value on the Mother instance is what tells the spawners that a scene is running.
    set_value(*mother, kMotherCutscene, 1);

    // The randoms spawner marks its object before reading the string, so the token can clear the
    // mark. With the same parameters the effects spawner still ends with the mark at 1.
    params({0, 1, 1}, 4, "#CutsceneMade,0");
    spawn_randoms(frames);
    Sprite* randoms = last_created();
    EXPECT_EQ(value(*randoms, kRandomsCutsceneMade), 0.0);
    EXPECT_EQ(value(*randoms, kRandomsType), 5.0);

    // The parameters are not set again: they stay in the block after the first spawner has read
    // them.
    spawn_effects(frames);
    EXPECT_EQ(value(*last_created(), kEffectsCutsceneMade), 1.0);

    set_value(*mother, kMotherCutscene, 0);
    params({0, 1, 1}, 4, "");
    // Outside a scene the mark is 0 without any token asking for it.
    spawn_randoms(frames);
    EXPECT_EQ(value(*last_created(), kRandomsCutsceneMade), 0.0);
}

TEST_F(ParameterStringTest, EditEffectsActsOnTheEffectsOfOneFixedValueAndRestoresTheSelection) {
    Sprite* a = make_effect(10, 10);
    Sprite* b = make_effect(20, 20);
    make_effect(30, 30);
    ObjectList& effects = frames.list(kEffectsList);
    // All three effects are selected first, so that a count of 3 after the edit proves the routine
    // put the selection back.
    effects.select_all();
    working(frames).table().insert_double("cutscene_y", 77);

    params({b->get_fixed_value()}, 2, "Opacity,0,Destroy,X,5");
    edit_effects(frames);
    // Destroy only marks the object, so its values can still be read. The alpha of 0 comes from
    // the token before Destroy, and the y of 77 from the forced position.
    EXPECT_NE(b->flags & FrameObject::kDestroyed, 0u);
    EXPECT_EQ(b->exact_x, 20.0) << "X was Destroy's value";
    EXPECT_EQ(b->blend_color.a, 0);
    EXPECT_EQ(b->exact_y, 77.0);
    EXPECT_EQ(a->flags & FrameObject::kDestroyed, 0u);
    EXPECT_EQ(a->blend_color.a, 255);
    EXPECT_EQ(effects.selected_count(), 3);

    // No effect of that value: nothing, not even the forced position.
    working(frames).set(kCutsceneY, 55);
    // No effect has this fixed value. The forced y must stay at 55 for whoever comes next, as
    // nothing was there to use it.
    params({12345.0}, 2, "X,1");
    edit_effects(frames);
    EXPECT_EQ(working(frames).number(kCutsceneY), 55.0);
    EXPECT_EQ(a->exact_x, 10.0);
}

TEST_F(ParameterStringTest, ReadingKeysAreMadeOnlyWhenAbsent) {
    frames.working().clear();
    // One key exists beforehand with a value unlike the starting one, so the 7 shows that it was
    // kept and not made anew.
    working(frames).table().insert_double("tokencount", 7);
    init_parameter_keys(frames);
    const Hashtable& w = frames.working();
    EXPECT_EQ(w.get_number("tokencount"), 7.0);
    for (const char* key : {"parameter", "switchcheck", "variable"}) {
        EXPECT_TRUE(w.has_key(key)) << key;
        EXPECT_EQ(w.get_number(key), 0.0) << key;
    }
    for (const char* key : {"token1", "token2"}) {
        // The type is checked as well as the text, because the token keys have to start as
        // strings, unlike the four number keys.
        EXPECT_TRUE(w.get_value(key).is_string()) << key;
        EXPECT_EQ(w.get_value(key).text(), "") << key;
    }
}

}  // namespace parameter_strings_test
