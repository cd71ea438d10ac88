/*
 * Exercises Hashtable, a table of numbers and texts under string keys, first in memory and then
 * through its save files. The in-memory tests cover the split between inserting and setting, and
 * the slot calls, where a small integer remembers the entry of a constant key. The file tests
 * build bytes by hand or with save, let load merge them into a table, and compare the result
 * through contents. Each file test starts with fresh_folder on a name of its own, so none depends
 * on what another wrote.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>

#include "runtime/hashtable.h"
#include "support/scratch_files.h"

namespace hashtable_test {

// Far above every file these tests write.
constexpr std::uint64_t kBound = std::uint64_t{1} << 20;

using scratch::u32;

// A slot is filled exactly when has_cached answers true for a key that is absent.
bool slot_filled(const Hashtable& table, int slot) { return table.has_cached(slot, "#absent#"); }

// Runs the action with standard output captured and returns what it printed. GoogleTest allows one
// capture at a time, so the action must not start a capture itself.
std::string logged(const std::function<void()>& action) {
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

// key -> text of the content ("n:<number>" or "s:<text>"), to compare tables.
std::map<std::string, std::string> contents(const Hashtable& table) {
    // An ordered map makes the comparison independent of the table's own entry order. The prefix
    // keeps the text "5" ("s:5") apart from the number 5 ("n:5").
    std::map<std::string, std::string> out;
    for (const auto& [key, number] : table.get_entries()) {
        const Value& value = table.get_value(key);
        out[key] = value.is_string() ? "s:" + value.text() : "n:" + value.to_string();
    }
    return out;
}

// Key lookup ignores case throughout: "Count", "count" and "COUNT" are one entry, and the entry
// count of 1 confirms it. The setters and the arithmetic calls on "missing" must neither create
// that key nor disturb the existing one.
TEST(HashtableTest, InsertsAddOnlyAbsentKeysAndSettersChangeOnlyPresentOnes) {
    Hashtable table(0, 0, 143);
    table.insert_int("Count", 1);
    table.insert_int("count", 2);      // present: unchanged
    table.insert_string("COUNT", "x");  // present: unchanged
    table.set_int("missing", 5);
    table.set_string("missing", "x");
    table.set_double("missing", 1.5);
    table.add_int("missing", 1);
    table.subtract_double("missing", 1);
    Value v;
    v.set_string("x");
    table.set_value("missing", v);
    EXPECT_FALSE(table.has_key("missing"));
    EXPECT_EQ(table.get_entries().size(), 1u);
    EXPECT_TRUE(table.get_value("count").equals_int(1));

    // From 1: adding 4 gives 5, adding 0.5 gives 5.5, and subtracting 2 leaves 3.5. Integer and
    // double arithmetic share one number.
    table.add_int("COUNT", 4);
    table.add_double("count", 0.5);
    table.subtract_double("count", 2);
    EXPECT_EQ(table.get_number("count"), 3.5);
    table.set_string("count", "12.5");
    EXPECT_EQ(table.get_number("Count"), 12.5);  // text read as a number
    table.add_int("count", 1);                   // a text entry holds no number field
    // The sum starts from 0, not from the 12.5 that get_number reads out of the text, so the entry
    // becomes the number 1 and stops being text.
    EXPECT_TRUE(table.get_value("count").equals_int(1));

    table.insert_value("Party", v);
    table.insert_double("speed", 2.25);
    EXPECT_TRUE(table.get_value("party").equals_string("x"));
    Value key;
    key.set_string("SPEED");
    EXPECT_EQ(table.get_value_by_value(key).get_number(), 2.25);
    key.reset();
    key.set_number(1);
    // Addresses are compared, not contents: a key that is not text gives the very same object as a
    // key that is absent. Callers thus get a readable Value of 0 in both cases.
    EXPECT_EQ(&table.get_value_by_value(key), &table.get_value("nothing"));  // the null Value
    EXPECT_EQ(table.get_value("nothing").get_number(), 0);

    table.remove("PARTY");
    // The second removal finds no entry and must do nothing.
    table.remove("party");
    EXPECT_FALSE(table.has_key("party"));
    table.clear();
    EXPECT_EQ(table.get_entries().size(), 0u);
    EXPECT_TRUE(table.get_entries().empty());
}

// A slot call takes a slot number and a key. Once filled, the slot leads to the entry without the
// key, which is why slot_filled can probe it with a key that is not in the table. The same slot
// must therefore go with the same key at each call.
TEST(HashtableTest, ConstantKeysUseTheirSlots) {
    Hashtable table(0, 0, 54);
    EXPECT_EQ(table.get_number_cached(1, "gold"), 0);
    EXPECT_FALSE(slot_filled(table, 1));  // a miss fills nothing

    table.insert_int_cached(1, "gold", 10);  // adds and fills
    EXPECT_TRUE(slot_filled(table, 1));
    // The entry exists, so 99 is ignored and the value stays 10. Then 10 + 5 - 2 + 0.5 - 1.5 - 3
    // gives the 9 read below through the ordinary lookup.
    table.insert_int_cached(1, "gold", 99);
    table.add_int_cached(1, "gold", 5);
    table.subtract_int_cached(1, "gold", 2);
    table.add_double_cached(1, "gold", 0.5);
    table.subtract_double_cached(1, "gold", 1.5);
    Value three;
    three.set_number(3);
    table.subtract_value_cached(1, "gold", three);
    EXPECT_EQ(table.get_number("gold"), 9);

    table.insert_int("party", 1);
    // Inserting fills a slot when it adds the entry, not when it finds the key already present.
    // The read two lines further on is what fills slot 2.
    table.insert_int_cached(2, "party", 7);  // present: no change, slot stays empty
    EXPECT_FALSE(slot_filled(table, 2));
    EXPECT_EQ(table.get_raw_number_cached(2, "party"), 1);
    EXPECT_TRUE(slot_filled(table, 2));  // a hit fills it

    table.insert_string_cached(3, "objective", "find the key");
    EXPECT_EQ(table.get_string_cached(3, "objective"), "find the key");
    EXPECT_EQ(table.get_string_cached(4, "missing"), "");
    // Setting through a slot may change the kind of the entry: the text becomes "12.5", which
    // still reads as a number, and then the integer 4.
    table.set_string_cached(3, "objective", "12.5");
    EXPECT_EQ(table.get_number_cached(3, "objective"), 12.5);
    table.set_int_cached(3, "objective", 4);
    EXPECT_TRUE(table.get_value("objective").equals_int(4));
    // The slot setters follow the same rule as the plain ones: with no entry for the key, nothing
    // is added.
    table.set_double_cached(5, "absent", 1);
    table.set_value_cached(5, "absent", three);
    EXPECT_FALSE(table.has_key("absent"));

    // Rehashing moves no entry: a filled slot still reaches its Value.
    for (int i = 0; i < 2000; ++i) {
        table.insert_int("filler" + std::to_string(i), i);
    }
    // The write goes through the ordinary lookup and the read through slot 1. Seeing 77 shows that
    // the slot reaches the live entry and does not hold a copy of its value.
    table.set_int("gold", 77);
    EXPECT_EQ(table.get_number_cached(1, "gold"), 77);

    // Removal has to empty the slot too. A slot left filled would still lead to the removed entry
    // and make has_cached report "gold" as present.
    table.remove("gold");
    EXPECT_FALSE(slot_filled(table, 1));
    EXPECT_FALSE(table.has_cached(1, "gold"));
    table.insert_double_cached(1, "gold", 1.5);
    EXPECT_EQ(table.get_number("gold"), 1.5);

    table.clear();
    // All three were filled before the clear: slot 1 by the insert just above, slot 2 by a read,
    // and slot 3 by its first insert.
    for (int slot : {1, 2, 3}) {
        EXPECT_FALSE(slot_filled(table, slot));
    }
}

// One save case: fill prepares an empty table, and bytes is the complete file expected from it.
struct SavedCase {
    const char* what;
    std::function<void(Hashtable&)> fill;
    std::string bytes;
};

// The layout is the six bytes MAP1.0, a 32-bit entry count, then for each entry the key, a 32-bit
// type and the payload. Lengths include the closing zero byte, so "setting6" is stored with 9 and
// "Bo" with 3. Type 1 is followed by an eight-byte double and type 2 by a length and text. The
// number case is thus 6 + 4 + 4 + 9 + 4 + 8 = 35 bytes.
TEST(HashtableSave, WritesTheExactBytes) {
    scratch::fresh_folder("map_bytes");
    const SavedCase cases[] = {
        {"empty", [](Hashtable&) {}, "MAP1.0" + u32(0)},
        {"number", [](Hashtable& t) { t.insert_double("setting6", 1.5); },
         "MAP1.0" + u32(1) + u32(9) + "setting6" + '\0' + u32(1) + scratch::f64(1.5)},
        {"text, key kept as written", [](Hashtable& t) { t.insert_string_cached(0, "Party", "Bo"); },
         "MAP1.0" + u32(1) + u32(6) + "Party" + '\0' + u32(2) + u32(3) + "Bo" + '\0'},
    };
    for (const auto& c : cases) {
        Hashtable table(0, 0, 173);
        c.fill(table);
        EXPECT_EQ(logged([&] { table.save("map_bytes\\out"); }), "Hashtable (Unspecified): Save map_bytes\\out\n")
            << c.what;
        EXPECT_EQ(scratch::read_bytes("map_bytes/out"), c.bytes) << c.what;
    }
    // Saving must leave no temporary file beside the result.
    EXPECT_FALSE(std::filesystem::exists("map_bytes/out.tmp"));
}

TEST(HashtableLoad, ReadsAFileWrittenByHandAndMerges) {
    scratch::fresh_folder("map_hand");
    // The entries cover each way load reads a payload. Type 0 is a 32-bit integer followed by four
    // more bytes, here "junk", which must be skipped or the next key length would be read from
    // them. The unknown type 9 has no payload and gives 0. A text of length 0 has no closing zero
    // byte and gives an empty text.
    scratch::write_bytes("map_hand/save1", "MAP1.0" + u32(5) +                             //
                                              scratch::text("Setting3") + u32(0) + u32(-7) + "junk" +  //
                                              scratch::text("volume") + u32(1) + scratch::f64(0.75) +  //
                                              scratch::text("name") + u32(2) + scratch::text("Ada") +  //
                                              scratch::text("odd") + u32(9) +                       //
                                              scratch::text("empty") + u32(2) + u32(0));
    Hashtable table(0, 0, 54);
    // This text is replaced by the number 0.75 from the file, while "kept" is not in the file and
    // must survive the merge.
    table.insert_string("volume", "loud");
    table.insert_int("kept", 3);
    // Fills slot 7, so that the last check can see load empty it.
    table.get_number_cached(7, "kept");
    bool whole = false;
    // The path differs from the file on disk in case and separator, yet the file is found, and the
    // log repeats the path exactly as it was passed in.
    EXPECT_EQ(logged([&] { whole = table.load("MAP_HAND\\Save1", kBound); }), "Hashtable (Unspecified): Load MAP_HAND\\Save1\n");
    EXPECT_TRUE(whole);
    const std::map<std::string, std::string> expected = {
        {"setting3", "n:-7"}, {"volume", "n:0.75"}, {"name", "s:Ada"}, {"odd", "n:0"}, {"empty", "s:"}, {"kept", "n:3"},
    };
    EXPECT_EQ(contents(table), expected);
    EXPECT_FALSE(slot_filled(table, 7));  // load empties every slot
}

TEST(HashtableLoad, SavedTablesLoadBackTheSame) {
    scratch::fresh_folder("map_round");
    std::filesystem::create_directories("map_round/data");
    Hashtable table(0, 0, 54);
    table.insert_string("objective", "go north");
    table.insert_double("x", -0.1);
    table.insert_int("-met_guard", 1);
    // The slot insert keeps the capital letter, as the byte test shows, so the saved file holds
    // "Capital" and the loaded table holds "capital". Only the expectation is adjusted for that
    // below.
    table.insert_string_cached(0, "Capital", "");
    table.save("map_round\\data\\point");
    Hashtable loaded(0, 0, 54);
    loaded.load("map_round/data/point", kBound);
    auto expected = contents(table);
    expected.erase("Capital");
    expected["capital"] = "s:";  // keys are lower-cased on the way in
    EXPECT_EQ(contents(loaded), expected);
    // contents compares numbers as text, which could hide a rounding difference. This compares the
    // double itself, which must come back bit for bit.
    EXPECT_EQ(loaded.get_number("x"), -0.1);
}

TEST(HashtableLoad, FailuresLogAndChangeNothing) {
    scratch::fresh_folder("map_fail");
    scratch::write_bytes("map_fail/wrong", "ARR1.0" + u32(0));
    scratch::write_bytes("map_fail/short", "MAP");
    // Six bytes, as long as the real magic, containing an escape character, a delete and a byte
    // above the ASCII range. The explicit length bounds the string.
    scratch::write_bytes("map_fail/binary", std::string("\x1b[2J\x7f\x80", 6) + u32(0));
    // A whole map file's start, then gigabytes: refused by its size alone.
    scratch::write_sparse("map_fail/huge", std::uint64_t{4} << 30, "MAP1.0" + u32(1) + scratch::text("setting6") +
                                                                       u32(2) + scratch::text("x"));
    Hashtable table(0, 0, 173);
    table.insert_int("setting6", 1);
    EXPECT_EQ(logged([&] { table.load("map_fail\\none", kBound); }),
              "Hashtable (Unspecified): Load map_fail\\none\nCould not load hashtable map_fail\\none\n");
    EXPECT_EQ(logged([&] { table.load("map_fail\\wrong", kBound); }),
              "Hashtable (Unspecified): Load map_fail\\wrong\n"
              "Invalid HASHTABLE_MAGIC: map_fail\\wrong\nARR1.0 MAP1.0\n");
    EXPECT_EQ(logged([&] { table.load("map_fail\\short", kBound); }),
              "Hashtable (Unspecified): Load map_fail\\short\nInvalid HASHTABLE_MAGIC: map_fail\\short\nMAP MAP1.0\n");
    // A damaged file's first bytes go into the log escaped, never raw.
    EXPECT_EQ(logged([&] { table.load("map_fail\\binary", kBound); }),
              "Hashtable (Unspecified): Load map_fail\\binary\nInvalid HASHTABLE_MAGIC: map_fail\\binary\n"
              "\\x1b[2J\\x7f\\x80 MAP1.0\n");
    // The refusal names the file as the load's line does.
    EXPECT_EQ(logged([&] { table.load("./map_fail\\huge", kBound); }),
              "Hashtable (Unspecified): Load ./map_fail\\huge\nFile too large, not read: ./map_fail\\huge\n");
    // One check after all five failures: the entry set at the start is still the whole content.
    EXPECT_EQ(contents(table), (std::map<std::string, std::string>{{"setting6", "n:1"}}));
    testing::internal::CaptureStdout();
    for (const char* path :
         {"map_fail\\none", "map_fail\\wrong", "map_fail\\short", "map_fail\\binary", "map_fail\\huge"}) {
        EXPECT_FALSE(table.load(path, kBound)) << path << " is not read whole";
    }
    testing::internal::GetCapturedStdout();
}

// Every cut of a valid file applies exactly the entries that are complete:
// a truncated save never zeroes or half-writes a live value.
TEST(HashtableLoad, ACutFileAppliesOnlyItsCompleteEntries) {
    scratch::fresh_folder("map_cut");
    const std::string first = scratch::text("first") + u32(1) + scratch::f64(2);
    const std::string live = scratch::text("live") + u32(2) + scratch::text("new text");
    const std::string file = "MAP1.0" + u32(2) + first + live;
    // The bound is inclusive, so the last round loads the whole file and is the one in which load
    // must return true.
    for (size_t length = 0; length <= file.size(); ++length) {
        scratch::write_bytes("map_cut/f", file.substr(0, length));
        Hashtable table(0, 0, 143);
        table.insert_int("live", 5);
        testing::internal::CaptureStdout();
        const bool whole = table.load("map_cut/f", kBound);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(whole, length == file.size()) << "cut at " << length;
        // The 10 is the header: six magic bytes and four of count. The first entry counts as
        // complete from the byte that ends its double.
        const bool has_first = length >= 10 + first.size();
        const bool has_live = length == file.size();
        EXPECT_EQ(table.has_key("first"), has_first) << "cut at " << length;
        // One byte short of the full file, the closing zero of the text is missing, and the entry
        // must still read 5.
        EXPECT_EQ(table.get_value("live").to_string(), has_live ? "new text" : "5") << "cut at " << length;
    }
}

TEST(HashtableLoad, HostileCountsAndLengthsReadNothingBeyondTheFile) {
    scratch::fresh_folder("map_hostile");
    // In order: a huge count with no entries behind it, a huge key length, a huge text length, and
    // an entry for "live" that stops before its number. In the last two the key is already read
    // when the data runs out, so they also check that "live" is not touched early.
    const std::string cases[] = {
        "MAP1.0" + u32(0xFFFFFFFF),
        "MAP1.0" + u32(3) + u32(0xFFFFFFFF) + "key",
        "MAP1.0" + u32(1) + scratch::text("live") + u32(2) + u32(0xFFFFFFFF) + "text",
        "MAP1.0" + u32(0xFFFFFFFF) + scratch::text("live") + u32(1),
    };
    for (const auto& bytes : cases) {
        scratch::write_bytes("map_hostile/f", bytes);
        Hashtable table(0, 0, 143);
        table.insert_int("live", 5);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(table.load("map_hostile/f", kBound));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(table.get_entries().size(), 1u);
        EXPECT_TRUE(table.get_value("live").equals_int(5));
    }
}

TEST(HashtableSave, AFailedSaveLogsAndKeepsThePreviousFile) {
    scratch::fresh_folder("map_full");
    std::filesystem::create_directories("map_full/data");
    Hashtable table(0, 0, 173);
    table.insert_int("setting6", 1);
    table.save("map_full\\data\\settings");
    // The bytes of a good save, kept to compare with after the failed one.
    const std::string previous = scratch::read_bytes("map_full/data/settings");

    // The values alone come to 200 * 40 = 8000 bytes, well past the limit set below.
    for (int i = 0; i < 200; ++i) {
        table.insert_string("key" + std::to_string(i), std::string(40, 'v'));
    }
    // Writes past 1 KiB fail, as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ would end the process by default; ignored, it lets the write return an error that
    // save can handle. Only the soft limit is lowered, so the process may raise it again, and it
    // must do so before anything else writes a larger file.
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const std::string log = logged([&] { table.save("map_full\\data\\settings"); });
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(log, "Hashtable (Unspecified): Save map_full\\data\\settings\n"
                   "Could not save hashtable map_full\\data\\settings\n");
    // The old file must be identical, so a save may not write over it before the new content is
    // complete. The unfinished temporary file must be gone as well.
    EXPECT_EQ(scratch::read_bytes("map_full/data/settings"), previous);
    EXPECT_FALSE(std::filesystem::exists("map_full/data/settings.tmp"));

    // Save does not create missing folders; it fails with the same message as for a full disk.
    EXPECT_EQ(logged([&] { table.save("map_full\\nowhere\\settings"); }),
              "Hashtable (Unspecified): Save map_full\\nowhere\\settings\n"
              "Could not save hashtable map_full\\nowhere\\settings\n");
}

}  // namespace hashtable_test
