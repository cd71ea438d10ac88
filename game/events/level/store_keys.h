#pragma once
// The constant keys of the named-value stores. Every key text that event
// code writes as a constant is listed here once, and its place in the list
// is its cache slot in every store, for the whole program. A key is made
// with `store_key("text")`, which fails to compile for a text missing from
// the list; the list itself is checked at compile time: sorted (so no text
// appears twice), lower case, and no more texts than a store has slots.
//
// Adding a key: insert its text in alphabetical order. Slots are never
// stored anywhere, so inserting in the middle is safe.
#include <array>
#include <string_view>

#include "runtime/hashtable.h"

namespace store_key_list {

inline constexpr std::string_view kTexts[] = {
    "accept_royal",
    "accept_royal2",
    "accept_royal3",
    "all_loot",
    "andress2",
    "anusanusanus",
    "autoplay",
    "base_volume",
    "base_volume2",
    "basefx_vol",
    "behave",
    "behave2",
    "behave3",
    "bgm_channel",
    "bgm_freq",
    "birdstomp",
    "bullets",
    "caught_mina",
    "character1",
    "character2",
    "collection",
    "collectsize",
    "cooldown",
    "credit_create",
    "cutscene",
    "cutscene_x",
    "cutscene_y",
    "deaths",
    "defense",
    "detonatored",
    "difficulty",
    "electrifying",
    "elrodebugscore",
    "error_x",
    "error_y",
    "facing",
    "file",
    "firsttime",
    "folder",
    "forest_tower_choices",
    "glad_for_elro",
    "globalobjectsz1",
    "globalobjectsz2",
    "globalobjectsz3",
    "gun_used",
    "gunpower",
    "heli_mode",
    "heli_tilt",
    "heli_x",
    "heli_y",
    "hoproll",
    "idle",
    "isi_mina_choices",
    "isi_mina_impress",
    "keys",
    "last_song",
    "leticia_banner",
    "leticia_nobanner",
    "lock_press",
    "lock_song",
    "lockedgame",
    "lower_volume",
    "lower_volume2",
    "lunchroom_royal",
    "make_checkpoint",
    "map_icons",
    "map_icons2",
    "mapx",
    "mapy",
    "mina_score",
    "minadebugscore",
    "minimap",
    "music_var",
    "newgame+",
    "newpause",
    "newsong",
    "night",
    "nofade",
    "nofade2",
    "nohide",
    "option7",
    "panwidth",
    "parameter",
    "position",
    "powerups",
    "preventing_finalskip",
    "quads",
    "roulette_mode",
    "roulette_time",
    "roulette_type",
    "royaldebugscore",
    "set_lower_volume",
    "setting3",
    "setting4",
    "sh_blockrock",
    "sh_cityone",
    "sh_concern",
    "sh_concernb",
    "sh_extra",
    "sh_finale",
    "sh_isilugar",
    "sh_mountain",
    "sh_shockwood",
    "sh_tower",
    "sh_wasteland",
    "skipped_to_room",
    "skippo2",
    "spawncount",
    "stackactive",
    "stackslot1",
    "stackslot2",
    "stackslot3",
    "stackslots",
    "status",
    "stay_safe",
    "subtractive",
    "subtractive2",
    "subtractive_goal",
    "subtractive_speed",
    "switchcheck",
    "textinger",
    "textinger2",
    "textinger_save",
    "textinger_save_step",
    "time",
    "token1",
    "token2",
    "tokencount",
    "tools",
    "towercell_question",
    "transcend_royal",
    "tremors",
    "tremors_count",
    "tremors_last",
    "tremors_particles",
    "tremors_prevent",
    "tremors_severity",
    "tremors_wait",
    "tweakfill",
    "tweakpercent",
    "variable",
    "waitingpause",
    "walkrandom",
    "walkwait",
    "who_told_concern",
    "wrenchplus",
};

inline constexpr int kCount = static_cast<int>(std::size(kTexts));

constexpr bool is_lower_case(std::string_view text) {
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') return false;
    }
    return !text.empty();
}

constexpr bool sorted_unique_lower_case() {
    for (int i = 0; i < kCount; ++i) {
        if (!is_lower_case(kTexts[i])) return false;
        if (i > 0 && !(kTexts[i - 1] < kTexts[i])) return false;
    }
    return true;
}

static_assert(kCount <= Hashtable::kCacheSlots, "more constant store keys than a store has cache slots");
static_assert(sorted_unique_lower_case(), "store key texts must be lower case, sorted and unique");

}  // namespace store_key_list

// A constant key: its text and the cache slot that belongs to the text.
struct StoreKey {
    std::string_view text;
    int slot;
};

consteval StoreKey store_key(std::string_view text) {
    for (int i = 0; i < store_key_list::kCount; ++i) {
        if (store_key_list::kTexts[i] == text) {
            return StoreKey{store_key_list::kTexts[i], i};
        }
    }
    // Not a constant expression: a key missing from the list stops the build.
    throw "store key text missing from store_key_list::kTexts";
}
