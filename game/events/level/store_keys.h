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
    "ability1",
    "all_loot",
    "all_schematics",
    "anusanusanus",
    "areacheck",
    "ashsays",
    "banuna",
    "base_volume",
    "basefx_vol",
    "batteried",
    "batteried_elec",
    "behave",
    "bgm_1",
    "bgm_2",
    "bgm_3",
    "bgm_4",
    "bgm_channel",
    "bgm_freq",
    "bgm_lock",
    "blocky_loot",
    "blowdoor_quads",
    "bossbarx",
    "bossbary1",
    "bossbary2",
    "bossmax",
    "bullets",
    "carry_royal",
    "concern_loot",
    "concernb_loot",
    "contrastock1",
    "controller",
    "controller_pad",
    "credit_roll",
    "cutscene",
    "cutscene_no",
    "cutscene_pos",
    "cutscene_query",
    "cutscene_skip",
    "cutscene_x",
    "cutscene_y",
    "damage_quads",
    "deadzone",
    "desert_loot",
    "dooropener",
    "dooropener2",
    "dooropener3",
    "elevator_use",
    "elevator_use_x",
    "endpause",
    "exit_dir",
    "exit_mapx",
    "exit_mapy",
    "exit_x_offset",
    "exit_y_offset",
    "facing",
    "file",
    "finishcutscene",
    "fmina_behave",
    "folder",
    "forcenight",
    "forestcontrol",
    "freshtrees",
    "from_a",
    "from_x",
    "from_y",
    "gen_off",
    "gen_on",
    "help",
    "hurted",
    "isi_loot",
    "keyget",
    "kickbacking",
    "killshoot",
    "killspecial",
    "lastsaveslot",
    "leticia_banner",
    "leticia_banner2",
    "leticia_nobanner",
    "lifted_boxkey",
    "loadedsomething",
    "lock_press",
    "lower_volume",
    "make_checkpoint",
    "map_icons",
    "map_icons2",
    "mapload",
    "mapscrolly",
    "mapz",
    "menucreation",
    "menuuu",
    "mist",
    "mistop",
    "mistx",
    "mountain_loot",
    "moved_blowblock",
    "moved_to_place",
    "newpause",
    "night",
    "nodeflect",
    "nofade",
    "nofade2",
    "nohide",
    "nopause",
    "objective",
    "parameter",
    "party",
    "polarityswitch",
    "position",
    "powerup_menu_whotalk",
    "powerupnames",
    "rain",
    "random1",
    "random2",
    "random3",
    "redblock_death",
    "redeye1x",
    "redeye2x",
    "rocksbashed",
    "roulette_time",
    "set_music",
    "setting11",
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
    "shockedash",
    "showcomponents",
    "silverdash_dashing",
    "silverdash_donex",
    "silverdash_doney",
    "silverdash_fast",
    "silverdash_startend",
    "silverdash_travel",
    "silverdash_x1",
    "silverdash_x2",
    "silverdash_y1",
    "silverdash_y2",
    "skipped_to_room",
    "skippo2",
    "snow",
    "snow2",
    "snowdir",
    "stackactive",
    "stackcharge",
    "stackslot1",
    "stackslot2",
    "stackslot3",
    "stackslots",
    "stackslotswas",
    "statuetype",
    "strait_loot",
    "subtractive",
    "switchcheck",
    "tesla_sound",
    "testtalk",
    "token1",
    "token2",
    "tokencount",
    "tools",
    "tower_loot",
    "transition_wasroom",
    "transitype",
    "tweakfill",
    "used_elevator",
    "usu_add",
    "usu_lerp",
    "usu_npcx",
    "usu_npcy",
    "usu_sub",
    "usu_youx",
    "usu_youy",
    "variable",
    "waitarea",
    "waitingpause",
    "warps",
    "wood_loot",
    "wrenchagain",
    "wrenchplus",
    "wrenchplus2",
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
