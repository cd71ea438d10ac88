// The starting values of the keys that the rest of the game reads from
// the working and progress stores, so that a new game, a save from an
// older version or a cleared working store always finds them. Every
// default is an insert: a key that exists keeps its value (the two
// exceptions are the map scroll flag and a forced night). A group whose
// first key is absent is inserted as a whole; a group whose first key is
// present is left alone, even when later keys of it are missing.
#include <span>
#include <string>
#include <string_view>

#include "game/definitions/values/object141.h"
#include "game/definitions/values/object233.h"
#include "game/events/level/level.h"
#include "game/events/rooms/rooms.h"
#include "runtime/text.h"

namespace store_defaults_cpp {

enum class Where { kWorking, kProgress };
using enum Where;

struct KeyDefault {
    Where store;
    StoreKey key;
    double number;
    std::string_view text;
    bool is_text;
};
constexpr KeyDefault number(Where store, StoreKey key, double n) { return {store, key, n, {}, false}; }
constexpr KeyDefault text(Where store, StoreKey key, std::string_view t) { return {store, key, 0.0, t, true}; }

// The story flags of the areas.
constexpr KeyDefault kAreaStoryFlags[] = {
    number(kWorking, kBlockrock, 0), number(kWorking, kWasteland, 0),
    number(kWorking, kIsilugar, 0),  number(kWorking, kShockwood, 0),
    number(kWorking, kTower, 0),     number(kWorking, kMountain, 0),
    number(kWorking, store_key("sh_concern"), 0),   number(kWorking, kCityArea, 0),
    number(kWorking, kSecondStronghold, 0),  number(kWorking, kFinale, 0),
    number(kWorking, kSelectedExtra, 0),
};
// The equipped upgrades. "stackslotswas" starts as the "stackslots" just inserted.
constexpr KeyDefault kStackSlotDefaults[] = {
    number(kProgress, kStackSlots, 0),  number(kProgress, store_key("stackslotswas"), 0),
    number(kProgress, store_key("stackslot1"), 1),  number(kProgress, store_key("stackslot2"), 1),
    number(kProgress, store_key("stackslot3"), 1),  number(kProgress, kStackActive, 0),
    number(kProgress, kStackCharge, 0),
};
constexpr KeyDefault kLootCounts[] = {
    number(kProgress, store_key("blocky_loot"), 0),   number(kProgress, store_key("concern_loot"), 0),
    number(kProgress, store_key("concernb_loot"), 0), number(kProgress, store_key("desert_loot"), 0),
    number(kProgress, store_key("isi_loot"), 0),      number(kProgress, store_key("mountain_loot"), 0),
    number(kProgress, store_key("strait_loot"), 0),   number(kProgress, store_key("tower_loot"), 0),
    number(kProgress, store_key("wood_loot"), 0),     number(kProgress, kAllLoot, 0),
    number(kProgress, kAllSchematics, 0),
};
constexpr KeyDefault kToolsAndParty[] = {
    text(kProgress, kTools, "0,0,0,0,"),
    text(kProgress, kBullets, "1,0,0,0,"),
    text(kProgress, kParty, ""),
};
constexpr KeyDefault kBanners[] = {
    number(kProgress, kLeticiaBanner, 1),
    number(kProgress, kLeticiaBanner2, 0),
    number(kProgress, kLeticiaNoBanner, 0),
};
constexpr KeyDefault kQuadsAndMapScroll[] = {
    number(kProgress, kDamageQuads, 0),
    number(kProgress, kMapScrollY, 0),
};
constexpr KeyDefault kHelp[] = {number(kProgress, kHelpProgress, 0)};
constexpr KeyDefault kNightDefaults[] = {
    number(kProgress, kNight, 0),
    number(kProgress, kForceNight, 0),
};
constexpr KeyDefault kLastSaveSlot[] = {number(kProgress, kLastSaveSlotKey, 1)};
constexpr KeyDefault kWarpsAndObjective[] = {
    number(kProgress, kWrenchPlus, 1),
    text(kProgress, kWarps, "1,1,1,1,0,0,0,0,0,0"),
    number(kProgress, kObjective, 1725),
    number(kWorking, kWrenchPlus2, 0),
    text(kProgress, kMapIcons, ""),
};
constexpr KeyDefault kBannerTexts[] = {
    number(kWorking, kWaitArea, 0),
    text(kWorking, store_key("powerupnames"),
         "Stun-Gun Cools Faster,Bomb Gun Cools Faster,Spark Gun Cools Faster,Spin Wrench Longer,"
         "Stay Electric Longer,Hold Breath Longer,Wrench Spin Bigger Attack,Wrench Bomb Detonation"),
    text(kProgress, store_key("contrastock1"), "2,2,3"),
};

constexpr char kAbilityKeyPrefix[] = "ability";
// The only area whose map scrolls vertically.
constexpr char kVerticalMapArea[] = "tower";

// The collection table's first rows: column 3 the row's own number, the
// counts 0.
constexpr int kCollectionRows = 8;
constexpr int kCollectionRowNumber = 3;
constexpr int kCollectionCounts[] = {4, 5, 6, 9};

Store store_of(Frames& frames, Where where) { return where == kWorking ? working(frames) : progress(frames); }

void insert_defaults(Frames& frames, std::span<const KeyDefault> defaults) {
    for (const KeyDefault& d : defaults) {
        Store store = store_of(frames, d.store);
        if (d.is_text) {
            store.insert_text(d.key, std::string(d.text));
        } else {
            store.insert(d.key, d.number);
        }
    }
}

// The group as a whole when its first key is absent.
bool insert_group(Frames& frames, std::span<const KeyDefault> group) {
    if (store_of(frames, group.front().store).has(group.front().key)) {
        return false;
    }
    insert_defaults(frames, group);
    return true;
}

void init_table_rows(Frames& frames) {
    Array& table = collection_table(frames);
    for (int i = 0; i < kCollectionRows; ++i) {
        add_global(frames, kGlobalCounter, 1);
        const double row = global(frames, kGlobalCounter);
        const int y = double_to_int(row);
        table.set_double_2d(kCollectionRowNumber, y, row);
        for (int column : kCollectionCounts) {
            table.set_int_2d(column, y, 0);
        }
    }
}

}  // namespace store_defaults_cpp

void update_warps_and_loot_markers(Frames& frames) {
    using namespace store_defaults_cpp;
    Store w = working(frames);
    Store p = progress(frames);
    insert_group(frames, kAreaStoryFlags);
    insert_group(frames, kStackSlotDefaults);
    insert_group(frames, kLootCounts);
    if (insert_group(frames, kToolsAndParty)) {
        set_value(first_sprite(frames, kOverlay141List), kOverlayGunUsed, 1);
    }
    insert_group(frames, kBanners);
    insert_defaults(frames, kQuadsAndMapScroll);
    if (room_entry(frames)) {
        set_map_scroll_flag(frames);
    }
    insert_defaults(frames, kHelp);
    insert_group(frames, kNightDefaults);
    insert_defaults(frames, kLastSaveSlot);
    // A set, not an insert: a forced night wins over every other group.
    if (p.number(kForceNight) == 1) {
        p.set(kNight, 1);
    }
    insert_defaults(frames, kWarpsAndObjective);
    w.table().insert_value(std::string(kMapIcons2.text), p.table().get_value(std::string(kMapIcons.text)));
    if (!p.has(kFirstAbility)) {
        set_global(frames, kGlobalCounter, 0);
        add_ability_keys(frames);
    }
    insert_defaults(frames, kBannerTexts);
    Array& table = collection_table(frames);
    if (table.y_size < kCollectionRows) {
        table.resize(static_cast<unsigned>(table.x_size), kCollectionRows, static_cast<unsigned>(table.z_size));
        set_global(frames, kGlobalCounter, 0);
        init_table_rows(frames);
    }
    if (!p.has(kTweakFill)) {
        p.insert(kTweakFill, 0);
        call_routine(frames, kFillTableArray);
        call_routine(frames, kFillTweakTable);
    }
}

void set_map_scroll_flag(Frames& frames) {
    using namespace store_defaults_cpp;
    Store p = progress(frames);
    p.set(kMapScrollY, 1);
    if (string(level_controller(frames), kLevelControllerStrArea) != kVerticalMapArea) {
        p.set(kMapScrollY, 0);
    }
}

void add_ability_keys(Frames& frames) {
    using namespace store_defaults_cpp;
    const int count = double_to_int(global(frames, kGlobalAbilityCount));
    for (int i = 0; i < count; ++i) {
        add_global(frames, kGlobalCounter, 1);
        progress(frames).table().insert_string(kAbilityKeyPrefix + number_to_string(global(frames, kGlobalCounter)),
                                               empty_string);
    }
}
