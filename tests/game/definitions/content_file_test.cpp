/*
 * Loads content definition files into the table of object types and checks two results together:
 * the content held for a type afterwards, and the exact lines the load prints. A test writes a
 * small JSON file into its own working folder or takes the fixture file, calls load_content, sorts
 * the captured log with the helpers below, then reads object_content by type id. A type that gets
 * no usable content is expected to hold a placeholder, so that creators still make objects with a
 * size. The loaded table is shared by the whole process, so a test loads what it needs before it
 * looks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "content_test_support.h"
#include "game/definitions/creators.h"
#include "game/definitions/object_content.h"
#include "game/definitions/object_type_table.h"
#include "tests/support/scratch_files.h"

namespace content_file_test {

using definitions_test::ContentWorkspace;

// Splits at line feeds and drops them. A log that ends in a line feed gives no extra empty line at
// the end, so "a\nb\n" becomes two entries, and an empty log gives none.
std::vector<std::string> lines_of(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The log without the lines for types the file leaves out.
std::vector<std::string> lines_besides_missing(const std::string& log) {
    std::vector<std::string> out;
    for (const std::string& line : lines_of(log)) {
        // Searching backwards from position 0 can match at the very start of the line and nowhere
        // else, so this is a test for a prefix. A line that merely contains these words further on
        // is kept.
        if (line.rfind("No content for ", 0) != 0) out.push_back(line);
    }
    return out;
}

// Counts the lines that the filter above takes out, as the difference between the two lengths: 10
// lines in the log with 3 left after filtering means 7 types reported missing.
int missing_lines(const std::string& log) {
    return static_cast<int>(lines_of(log).size() - lines_besides_missing(log).size());
}

// How many types can have an entry in a content file. The bool from takes_content adds 0 or 1. The
// tests use it to work out how many "No content for" lines a load must print.
int content_types() {
    int n = 0;
    for (const ObjectType& type : kObjectTypes) n += takes_content(type.kind);
    return n;
}

// Expects the type's placeholder: one animation of one frame of the
// placeholder image, named as the type's table is expected to begin.
void expect_placeholder(int id, const char* first_animation) {
    // Adds the type id to the message of a failure below, since tests call this helper for several
    // types in a row.
    SCOPED_TRACE(id);
    const ObjectContent& c = object_content(id);
    EXPECT_TRUE(c.placeholder);
    // A pattern backdrop shows a single image and is checked by image and size. The function
    // returns before the animation checks, so first_animation is not compared for this kind.
    if (object_type(id).kind == ObjectKind::PatternBackdrop) {
        EXPECT_EQ(c.image_id, kPlaceholderImageId);
        EXPECT_GT(c.width, 0);
        EXPECT_GT(c.height, 0);
        return;
    }
    // The sizes are asserted before the elements are indexed, because reading past the end of an
    // empty vector is undefined. A failed assertion leaves this helper but not the test that
    // called it.
    ASSERT_EQ(c.animations.size(), 1u);
    EXPECT_EQ(c.animations[0].name, first_animation);
    ASSERT_EQ(c.animations[0].directions.size(), 1u);
    ASSERT_EQ(c.animations[0].directions[0].frames.size(), 1u);
    EXPECT_EQ(c.animations[0].directions[0].frames[0].image_id, kPlaceholderImageId);
}

using ContentFile = ContentWorkspace;

// Loads the fixture as it stands. Nothing but lines about missing types may be logged, which shows
// that no entry was ignored or replaced.
TEST_F(ContentFile, TheFixtureFileLoadsWhole) {
    const std::string log = load_content();
    EXPECT_EQ(lines_besides_missing(log), std::vector<std::string>{});
    int given = 0;
    // Counts the types whose content came from the file: they take content and did not end as
    // placeholders. The rest must have one missing line apiece, so given types and missing lines
    // add up to content_types().
    for (const ObjectType& type : kObjectTypes) given += takes_content(type.kind) && !object_content(type.id).placeholder;
    EXPECT_EQ(given, 37);
    EXPECT_EQ(missing_lines(log), content_types() - given);
    EXPECT_NE(log.find("No content for Object0, a placeholder instead\n"), std::string::npos);

    const ObjectContent& robin = object_content(116);
    EXPECT_FALSE(robin.placeholder);
    ASSERT_EQ(robin.animations.size(), 4u);
    EXPECT_EQ(robin.animations[0].name, "Idle");
    EXPECT_EQ(robin.animations[1].name, "Running");
    EXPECT_EQ(robin.width, 126);  // the game fixes Robin's size
    const Animation& running = robin.animations[1];
    ASSERT_EQ(running.directions.size(), 2u);
    // Directions are kept as a list with their angle in degrees, not indexed by angle: facing
    // right is entry 0 and facing left, at 180, is entry 1.
    EXPECT_EQ(running.directions[0].angle, 0.0f);
    EXPECT_EQ(running.directions[1].angle, 180.0f);
    EXPECT_EQ(running.directions[1].speed, 12.0f);
    EXPECT_EQ(running.directions[1].loops, -1);
    const AnimationDirection& jumping = robin.animations[2].directions[0];
    EXPECT_EQ(jumping.loops, 1);
    ASSERT_EQ(jumping.frames.size(), 2u);
    EXPECT_EQ(jumping.frames[0].duration, 1.0f);
    EXPECT_EQ(jumping.frames[1].duration, 2.0f);
    // Durations and image ids belong to the single frame. The second jumping frame lasts twice as
    // long as the first and shows the image that follows it.
    EXPECT_EQ(jumping.frames[1].image_id, jumping.frames[0].image_id + 1);
    EXPECT_EQ(robin.animations[3].directions[0].loop_back_frame, 1);

    const ObjectContent& object190 = object_content(190);
    EXPECT_EQ(object190.width, 40);
    EXPECT_EQ(object190.height, 24);
    EXPECT_EQ(object190.animations[0].directions[0].frames.size(), 3u);

    const ObjectContent& object9 = object_content(9);
    EXPECT_FALSE(object9.placeholder);
    EXPECT_EQ(object9.width, 256);
    EXPECT_EQ(object9.height, 64);
    // The image must be one the workspace's asset file holds and not record 0. With kFixtureImages
    // at 80, that leaves ids 1 to 79.
    EXPECT_GT(object9.image_id, 0);
    EXPECT_LT(object9.image_id, definitions_test::kFixtureImages);

    expect_placeholder(0, "Default");
    expect_placeholder(18, "Default");
}

// Gives entries that break one rule after another, with one good entry among them. A refused entry
// must cost no more than itself: loading goes on with the next, and the type concerned is treated
// as if the file had left it out.
TEST_F(ContentFile, EntriesThatDoNotMatchTheTypeTableAreIgnored) {
    scratch::write_bytes("content.json", R"({"types": [
        {"id": 9, "kind": "sprite", "name": "Object9", "width": 8, "height": 8,
         "animations": [{"name": "Default", "directions": [{"speed": 1, "loops": -1, "frames": [1]}]}]},
        {"id": 116, "kind": "sprite", "name": "Robin2",
         "animations": [{"name": "Idle", "directions": [{"speed": 1, "loops": -1, "frames": [1]}]}]},
        {"id": 300, "kind": "sprite", "name": "Object300"},
        {"id": 37, "kind": "array", "name": "Object37"},
        {"kind": "sprite", "name": "NPC"},
        {"id": 86, "kind": "sprite", "name": "NPC",
         "animations": [{"name": "Default", "directions": [{"speed": 1, "loops": -1, "frames": [2, 3]}]}]},
        {"id": 86, "kind": "sprite", "name": "NPC",
         "animations": [{"name": "Other", "directions": [{"speed": 1, "loops": -1, "frames": [4]}]}]},
        {"id": 190, "kind": "sprite", "name": "Object190",
         "animations": [{"name": "Default", "directions": [{"speed": 1, "loops": -1, "frames": [5]}]}]},
        {"id": 229, "kind": "sprite", "name": "Object229", "width": 10, "height": 10,
         "animations": [{"name": "Default", "directions": [{"speed": 1, "loops": -1, "frames": []}]}]},
        {"id": 230, "kind": "sprite", "name": "Object230", "width": 10, "height": 10,
         "animations": [{"name": "Default", "directions": [{"speed": 1, "loops": 0.5, "frames": [6]}]}]},
        {"id": 18, "kind": "pattern_backdrop", "name": "Object18", "width": 0, "height": 10, "image": 7}
    ]})");
    const std::string log = load_content("content.json");
    // Entries are numbered from 0 in file order, accepted ones included. Entry 5 is the valid NPC,
    // so the list goes from 4 to 6.
    const std::vector<std::string> expected = {
        "Content entry 0 ignored: 9 sprite Object9 does not match type 9 pattern_backdrop Object9",
        "Content entry 1 ignored: 116 sprite Robin2 does not match type 116 sprite Robin",
        "Content entry 2 ignored: 300 sprite Object300 is no type id",
        "Content entry 3 ignored: 37 array Object37: this kind takes no content",
        "Content entry 4 ignored: \"id\", \"kind\" and \"name\" are required",
        "Content entry 6 ignored: NPC is given twice",
        "Content entry 7 ignored: Object190: \"width\" is missing",
        "Content entry 8 ignored: Object229: animation \"Default\": \"frames\" is not a list of at least one entry",
        "Content entry 9 ignored: Object230: animation \"Default\": \"loops\" is not a whole number",
        "Content entry 10 ignored: Object18: \"width\" is out of range",
    };
    EXPECT_EQ(lines_besides_missing(log), expected);
    // Only NPC was given; every other type is missing and says so.
    EXPECT_EQ(missing_lines(log), content_types() - 1);
    EXPECT_NE(log.find("No content for Robin, a placeholder instead\n"), std::string::npos);
    EXPECT_NE(log.find("No content for Object9, a placeholder instead\n"), std::string::npos);

    // The first of the two NPC entries wins. It has the two frames 2 and 3, while the refused
    // duplicate has the single frame 4, so the frame count tells which one was kept.
    const ObjectContent& npc = object_content(86);
    EXPECT_FALSE(npc.placeholder);
    ASSERT_EQ(npc.animations.size(), 1u);
    EXPECT_EQ(npc.animations[0].directions[0].frames.size(), 2u);
    // Types with a refused entry hold placeholders. Their animation names come from what the type
    // is expected to begin with, not from the refused entry.
    expect_placeholder(9, "");
    expect_placeholder(116, "Idle");
    expect_placeholder(190, "Default");
    expect_placeholder(229, "Default");
    expect_placeholder(18, "");
}

// These entries are well formed and match their types, but four of them name images outside the
// records 0 to 79 of the workspace's asset file. That is found apart from the checks on the entry
// itself and has its own log line.
TEST_F(ContentFile, AnImageTheAssetFileLacksGivesAPlaceholder) {
    scratch::write_bytes("content.json", R"({"types": [
        {"id": 116, "kind": "sprite", "name": "Robin", "animations": [
            {"name": "Idle", "directions": [{"speed": 1, "loops": -1, "frames": [1]}]},
            {"name": "Running", "directions": [{"speed": 1, "loops": -1, "frames": [2, {"image": 5000}]}]}]},
        {"id": 260, "kind": "sprite", "name": "Object260", "width": 20, "height": 20,
         "animations": [{"name": "1", "directions": [{"speed": 1, "loops": -1, "frames": [-4]}]}]},
        {"id": 190, "kind": "sprite", "name": "Object190", "width": 20, "height": 20,
         "animations": [{"name": "Default", "directions": [{"speed": 1, "loops": -1, "frames": [10370]}]}]},
        {"id": 9, "kind": "pattern_backdrop", "name": "Object9", "width": 100, "height": 50, "image": 900},
        {"id": 18, "kind": "pattern_backdrop", "name": "Object18", "width": 100, "height": 50, "image": 3}
    ]})");
    const std::string log = load_content("content.json");
    const std::vector<std::string> expected = {
        "Content of Robin shows an image the asset file lacks, a placeholder instead: 5000",
        "Content of Object260 shows an image the asset file lacks, a placeholder instead: -4",
        "Content of Object190 shows an image the asset file lacks, a placeholder instead: 10370",
        "Content of Object9 shows an image the asset file lacks, a placeholder instead: 900",
    };
    // One line per type, naming the image that was not found. For Robin the images 1 and 2 exist,
    // yet the single frame with 5000 is enough to replace the whole content, its good "Idle"
    // animation included.
    EXPECT_EQ(lines_besides_missing(log), expected);
    // The file gives five types. The four that were replaced do not count as missing as well, so
    // no type is reported twice.
    EXPECT_EQ(missing_lines(log), content_types() - 5);
    expect_placeholder(116, "Idle");
    expect_placeholder(260, "1");
    expect_placeholder(190, "Default");
    expect_placeholder(9, "");
    // Image 3 is within the asset file, so this backdrop keeps its content although its neighbours
    // in the list lost theirs.
    EXPECT_FALSE(object_content(18).placeholder);
    EXPECT_EQ(object_content(18).image_id, 3);

    // Placeholders have a size: nothing divides by a zero image size.
    Sprite* robin = create_Robin(0, 0);
    EXPECT_EQ(robin->get_animation_name(), "Idle");
    EXPECT_EQ(robin->image, get_image(kPlaceholderImageId));
    EXPECT_EQ(robin->get_image_width(), kPlaceholderImageSize);
    // Robin's object size stays 126 by 148 while the image shown has the placeholder's size. Width
    // and height of the object do not follow the image for this type.
    EXPECT_EQ(robin->width, 126);
    EXPECT_EQ(robin->height, 148);
    robin->dispose();
    Sprite* door = create_object_260(0, 0);
    EXPECT_EQ(door->get_animation_name(), "1");
    // The entry asked for 20 by 20. That size went with the rest of the replaced content, and the
    // door takes the size of the placeholder image.
    EXPECT_EQ(door->width, kPlaceholderImageSize);
    door->dispose();
    PatternBackdrop* backdrop = create_object_9(0, 0);
    EXPECT_EQ(backdrop->image->width, kPlaceholderImageSize);
    EXPECT_EQ(backdrop->width, kPlaceholderImageSize);
    backdrop->dispose();
}

TEST_F(ContentFile, WithoutAnAssetFileEveryTypeIsAPlaceholder) {
    std::filesystem::remove("Assets.dat");
    // Resetting after the file is removed makes the load look for the asset file again, so records
    // indexed earlier cannot stand in for it.
    reset_asset_index();
    const std::string log = load_content();
    const std::vector<std::string> lines = lines_besides_missing(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Could not open asset file ./Assets.dat");
    EXPECT_EQ(lines.size(), 38u);  // the asset file, then each of the 37 types given
    // A type is reported once, however many of its images cannot be found. Otherwise there would
    // be more than 37 lines after the first.
    EXPECT_EQ(lines[1], "Content of Object2 shows an image the asset file lacks, a placeholder instead: 1");
    for (const ObjectType& type : kObjectTypes) {
        if (takes_content(type.kind)) {
            EXPECT_TRUE(object_content(type.id).placeholder) << type.id;
        }
    }
}

// When the file cannot be used as a whole, one line explains it and no line per type follows. The
// cases cover a path that cannot be opened, text that is not complete JSON, and valid JSON without
// the expected list.
TEST_F(ContentFile, AMissingOrUnreadableFileLogsOnceAndLeavesPlaceholders) {
    struct Case {
        const char* path;
        const char* bytes;  // null: no file
        const char* line;
        bool folder = false;  // a folder of that name instead of a file
    };
    const Case cases[] = {
        {"absent.json", nullptr, "Could not open content file absent.json\n"},
        {"folder.json", nullptr, "Could not open content file folder.json\n", true},
        {"broken.json", "{\"types\": [", "Could not read content file broken.json\n"},
        {"empty.json", "", "Could not read content file empty.json\n"},
        {"nolist.json", "{\"type\": []}", "Content file has no \"types\" list: nolist.json\n"},
        {"array.json", "[]", "Content file has no \"types\" list: array.json\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case starts from the fixture, so the placeholders are new.
        load_content();
        // A null pointer writes nothing: absent.json then does not exist, and folder.json is made
        // as a folder by the next line.
        if (c.bytes != nullptr) scratch::write_bytes(c.path, c.bytes);
        if (c.folder) scratch::fresh_folder(c.path);
        // Compares the entire log, line feed included, so a single "No content for" line after the
        // message would fail the case.
        EXPECT_EQ(load_content(c.path), c.line);
        expect_placeholder(116, "Idle");
        expect_placeholder(69, "Kerthunk");
        expect_placeholder(162, "Default");
        expect_placeholder(9, "");
    }
    // The game still makes every type, at a size other than 0.
    for (const ObjectType& type : kObjectTypes) {
        // The creator returns a base pointer. The cast to Sprite below is valid because other
        // kinds are skipped here.
        if (type.kind != ObjectKind::Sprite) continue;
        auto* sprite = static_cast<Sprite*>(create_object_by_id(type.id, 0, 0));
        EXPECT_GT(sprite->width, 0) << type.id;
        EXPECT_GT(sprite->height, 0) << type.id;
        sprite->dispose();
    }
}

// What no sprite can hold is refused before it is copied: a direction of
// more frames than a sprite counts, and lists nested far deeper than the
// format goes (each of which the parser would hold level by level).
TEST_F(ContentFile, WhatTheGameCannotHoldIsRefused) {
    // Builds an NPC entry whose one direction has count frames, each showing image 2, which the
    // asset file holds. A count of 3 gives the list 2,2,2, so the number of frames is the one
    // thing that varies.
    const auto npc_with_frames = [](std::size_t count) {
        std::string frames;
        for (std::size_t i = 0; i < count; ++i) frames += i == 0 ? "2" : ",2";
        return R"({"types": [{"id": 86, "kind": "sprite", "name": "NPC", "animations": [{"name": "Walk",)"
               R"( "directions": [{"speed": 1, "loops": -1, "frames": [)" + frames + "]}]}]}]}";
    };
    // The limit is inclusive: 65536 frames load in full, and one more refuses the entry.
    scratch::write_bytes("longest.json", npc_with_frames(65536));
    EXPECT_EQ(lines_besides_missing(load_content("longest.json")), std::vector<std::string>{});
    EXPECT_EQ(object_content(86).animations[0].directions[0].frames.size(), 65536u);

    scratch::write_bytes("too_long.json", npc_with_frames(65537));
    EXPECT_EQ(lines_besides_missing(load_content("too_long.json")),
              std::vector<std::string>{
                  "Content entry 0 ignored: NPC: animation \"Walk\": a direction has more than 65536 frames"});
    // The content of the load before, with its 65536 frames, must not remain when the new entry is
    // refused.
    expect_placeholder(86, "Default");

    struct Case {
        const char* path;
        int depth;  // lists opened inside "types"
        const char* line;
    };
    const Case cases[] = {
        // 64 levels in all (the file's object, "types" and the lists in it)
        // are read, and the entry is then ignored as any other non-object.
        {"deep.json", 62, "Content entry 0 ignored: not an object\n"},
        {"deeper.json", 63, "Content file nests deeper than 64 levels: deeper.json\n"},
        {"deepest.json", 1000000, "Content file nests deeper than 64 levels: deepest.json\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        load_content();
        const std::string depth(static_cast<std::size_t>(c.depth), '[');
        // A depth of 2 writes {"types": [[[]]]}. The outer object and the "types" list add two
        // levels, so 62 makes 64 and is read, while 63 makes 65 and is refused.
        scratch::write_bytes(c.path, "{\"types\": [" + depth + std::string(static_cast<std::size_t>(c.depth), ']') + "]}");
        const std::vector<std::string> lines = lines_besides_missing(load_content(c.path));
        // The expected texts end in a line feed, which lines_of has removed from the log, so the
        // last character is cut off before comparing.
        EXPECT_EQ(lines, std::vector<std::string>{std::string(c.line, std::strlen(c.line) - 1)});
        expect_placeholder(116, "Idle");
    }
}

// A sprite points into the animation table it was made from. Loading other content must leave that
// old table alive and unchanged for as long as instances may use it.
TEST_F(ContentFile, InstancesKeepTheirTableWhenContentIsReloaded) {
    load_content();
    Sprite* robin = create_Robin(0, 0);
    const Animation* before = robin->animation;
    load_content("absent.json");
    EXPECT_EQ(robin->animation, before);
    EXPECT_EQ(robin->animation->name, "Idle");
    // This is the check that tells the tables apart: the fixture gives Robin four animations and
    // the placeholder one, while both begin with "Idle".
    EXPECT_EQ(robin->animations.size(), 4u);
    robin->dispose();
}

}  // namespace content_file_test
