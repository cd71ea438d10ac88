// The demo pack maker's reading of which animations the game's code selects
// on which types: small sources with each way the code names a sprite and
// an animation, and the calls it must guess at or leave unresolved.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/animation_uses.h"

namespace {

using tools::AnimationUse;
using tools::SourceText;

std::vector<std::string> uses_of(const tools::AnimationScan& scan) {
    std::vector<std::string> out;
    for (const AnimationUse& use : scan.uses) {
        out.push_back(use.type + " " + use.animation + " " + use.file + ":" + std::to_string(use.line));
    }
    std::sort(out.begin(), out.end());
    return out;
}

const SourceText kLists{"values.h",
                        "inline constexpr int kHudItemList = type_list(\"Object220\");\n"
                        "inline constexpr int kOverlay140List = type_list(\"Object140\");\n"
                        "inline constexpr const char* kMenuItemAnimation = \"LastInterface\";\n"};

TEST(AnimationUses, EachWayTheCodeNamesTheSpriteAndTheAnimation) {
    const SourceText code{"code.cpp", R"(const std::string kLand = "Land";
void a(Frames& frames) {
    Sprite& puff = spawn_at(frames, create_Effects, 0, 0, 1);
    puff.set_animation("Smoke 1");
    Sprite* smoke = create_object_212(0, 0);
    smoke->set_animation(lit ? "Yep" : "Nope");
    each_instance(frames, kHudItemList, [&](Sprite& item) { item.set_animation(kMenuItemAnimation); });
    spawn_shaped_at(frames, create_Effects, 0, 0, 1, [&](Sprite& spark) { spark.set_animation("Spark"); });
    player_sprite(frames).set_animation("Hurt");
    Sprite& robin = player_sprite(frames);
    restart_animation(robin, kLand);
    const char* answer = b == 0 ? "No" : "Yes";
    smoke->set_animation(answer);
}
struct Body {
    Sprite& robin;  // the whole body
    Sprite& legs;
    double speed;
};
Body body(Frames& frames) { return Body{player_sprite(frames), first_sprite(frames, kOverlay140List), 0}; }
void b(Body& b) {
    // b.legs.set_animation("Commented out");
    restart_animation(b.legs, "Running");
}
)"};
    const tools::AnimationScan scan = tools::scan_animation_uses({kLists, code});
    EXPECT_EQ(uses_of(scan), (std::vector<std::string>{
                                 "Effects Smoke 1 code.cpp:4",
                                 "Effects Spark code.cpp:8",
                                 "Object140 Running code.cpp:23",
                                 "Object212 No code.cpp:13",
                                 "Object212 Nope code.cpp:6",
                                 "Object212 Yep code.cpp:6",
                                 "Object212 Yes code.cpp:13",
                                 "Object220 LastInterface code.cpp:7",
                                 "Robin Hurt code.cpp:9",
                                 "Robin Land code.cpp:11",
                             }));
    EXPECT_TRUE(scan.unresolved.empty());
}

// A sprite whose type neither the file nor its function's callers show
// stands for each type the file makes or lists, marked as a guess; a name
// built at run time, or a sprite in a file that names no type, is counted,
// never given a name or a type.
TEST(AnimationUses, WhatTheCodeDoesNotShowIsGuessedOrCounted) {
    const SourceText code{"code.cpp", R"(void a(Frames& frames, Sprite& given, int n) {
    given.set_animation("Walk");
    Sprite& puff = spawn_at(frames, create_Effects, 0, 0, 1);
    puff.set_animation("Goop " + number_to_string(n));
    puff.set_animation(string(emitter, kRandomsStrString));
    each_instance(frames, kHudItemList, [&](Sprite& item) { item.set_animation(item_name(item)); });
    call_spawn_effects(frames, "Top", 0, 0, "Animation," + name);
}
)"};
    const SourceText bare{"bare.cpp", "void b(Sprite& s) { s.set_animation(\"Idle\"); }\n"};
    const tools::AnimationScan scan = tools::scan_animation_uses({kLists, code, bare});
    EXPECT_EQ(uses_of(scan), (std::vector<std::string>{"Effects Walk code.cpp:2", "Object220 Walk code.cpp:2"}));
    for (const AnimationUse& use : scan.uses) EXPECT_TRUE(use.guessed) << use.type;
    std::vector<std::string> unresolved;
    for (const tools::UnresolvedSelection& u : scan.unresolved) unresolved.push_back(u.file + ":" + std::to_string(u.line));
    std::sort(unresolved.begin(), unresolved.end());
    EXPECT_EQ(unresolved, (std::vector<std::string>{"bare.cpp:1", "code.cpp:4", "code.cpp:5", "code.cpp:6", "code.cpp:7"}));
}

// The ways a name or a sprite reaches a selection from elsewhere: a lambda
// over a list variable or handed a list among other arguments, a helper's
// parameters followed to its calls (through a helper of a header), a
// table's field, an element of an array of names, and a stem with a drawn
// number (written there or in a variable set before, in a call or a spawn
// string).
TEST(AnimationUses, NamesAndSpritesHandedOnAreFollowed) {
    const SourceText helpers{"helpers.h", R"(inline void show_animation(Sprite& sprite, const char* name) {
    if (!sprite.is_animation(name)) restart_animation(sprite, name);
}
)"};
    const SourceText code{"code.cpp", R"(struct Light {
    int layer;
    const char* animation;
};
constexpr Light kLights[] = {{1, "Cone"}, {2, kMenuItemAnimation}};
constexpr const char* kPoses[] = {"Sit", "Kneel"};
void turn(Sprite& body, const std::string& pose) { show_animation(body, pose); }
void a(Frames& frames, int n) {
    ObjectList& notices = frames.list(kHudItemList);
    each_selected(notices, [](Sprite& notice) { notice.set_animation("Checkpoint2"); });
    narrow_each(frames, kOverlay140List, test, [](Sprite& legs) { legs.set_animation("Kick"); });
    Sprite& robin = player_sprite(frames);
    turn(robin, "Bow");
    for (const Light& l : kLights) {
        Sprite& e = spawn_at(frames, create_Effects, 0, 0, l.layer);
        e.set_animation(l.animation);
    }
    robin.set_animation(kPoses[n]);
    const int image = random(2) + 1;
    Sprite* drop = create_Effects(0, 0);
    drop->set_animation("Goop " + number_to_string(random(3)));
    call_spawn_effects(frames, "Top", 0, 0, "Animation,Drip " + number_to_string(image) + ",#Resize,-100");
}
)"};
    const tools::AnimationScan scan = tools::scan_animation_uses({kLists, helpers, code});
    EXPECT_EQ(uses_of(scan), (std::vector<std::string>{
                                 "Effects Cone code.cpp:16",
                                 "Effects Drip 1 code.cpp:22",
                                 "Effects Drip 2 code.cpp:22",
                                 "Effects Goop 0 code.cpp:21",
                                 "Effects Goop 1 code.cpp:21",
                                 "Effects Goop 2 code.cpp:21",
                                 "Effects LastInterface code.cpp:16",
                                 "Object140 Kick code.cpp:11",
                                 "Object220 Checkpoint2 code.cpp:10",
                                 "Robin Bow code.cpp:13",
                                 "Robin Kneel code.cpp:18",
                                 "Robin Sit code.cpp:18",
                             }));
    for (const AnimationUse& use : scan.uses) EXPECT_FALSE(use.guessed) << use.animation;
    EXPECT_TRUE(scan.unresolved.empty());
}

// A variable takes the type of its nearest binding before the call.
TEST(AnimationUses, AReusedNameTakesItsLatestBinding) {
    const SourceText code{"code.cpp", R"(void a(Frames& frames) {
    Sprite* s = create_Effects(0, 0);
    s->set_animation("Puff");
}
void b(Frames& frames) {
    Sprite* s = create_object_220(0, 0);
    s->set_animation("Menu");
}
)"};
    EXPECT_EQ(uses_of(tools::scan_animation_uses({kLists, code})),
              (std::vector<std::string>{"Effects Puff code.cpp:3", "Object220 Menu code.cpp:7"}));
}

// The names after the "Animation" key of the spawn strings: those handed to
// the effects' spawners, kept in a constant or passed through a helper go to
// "Effects"; one handed (or whose constant is handed) to another spawner's
// thunk takes its type. Side-by-side literals read as one; a name finished
// at run time is counted; "!Animation" is a named string, not the key.
TEST(AnimationUses, SpawnStringsNameAnimationsOfWhatTheyAreHandedTo) {
    const SourceText code{"code.cpp", R"(constexpr const char* kPuff = "Animation,Blue Puff,Width*,1.5";
constexpr const char* kWave = "Animation,Wave,#NextAnim,0";
constexpr const char* kWorry = "!Animation,Worry";
void a(Frames& frames, int n) {
    call_spawn_effects(frames, "Top", 0, 0, "Animation,Overstun,#MoveDir,-90,#MoveSpeed,50");
    spawn_smoke(frames, 1, 2, "#Type,-5,Animation,Smoke 2,#MoveSpeed," + std::to_string(n));
    call_spawn_effects(frames, "Top", 0, 0, "Back,#Opacity,5,"
                                            "Animation,Default2,AnimFrame,4");
    call_edit_demo(frames, 3, kWave);
    call_edit_demo(frames, 4, kWorry);
    call_spawn_demo(frames, "Sprites", 0, 0, "Animation,Bow,#Id,2");
    call_spawn_effects(frames, "Top", 0, 0, "Animation,Goop " + std::to_string(n));
    call_spawn_effects(frames, "Top", 0, 0, std::string("Animation,") + kName);
    set_value(frames, "Animation");
}
)"};
    const tools::AnimationScan scan = tools::scan_animation_uses({kLists, code});
    EXPECT_EQ(uses_of(scan), (std::vector<std::string>{
                                 "Demo Bow code.cpp:11",
                                 "Demo Wave code.cpp:2",
                                 "Effects Blue Puff code.cpp:1",
                                 "Effects Default2 code.cpp:7",
                                 "Effects Overstun code.cpp:5",
                                 "Effects Smoke 2 code.cpp:6",
                             }));
    for (const AnimationUse& use : scan.uses) EXPECT_TRUE(use.spawned) << use.animation;
    EXPECT_EQ(scan.unresolved.size(), 2u);
}

}  // namespace
