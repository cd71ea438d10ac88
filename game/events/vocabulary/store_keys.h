/*
 * Turns the texts that name store entries into compile-time keys, so that a use at run time needs
 * neither a spelling check nor a search for the slot. Data runs one way: the sorted text list
 * fixes each slot by position, two static asserts check the list, `store_key` scans it during
 * compilation and returns a text with its index, and the named constants keep those results for
 * event code. The constants hold no state; the values live in the stores. As a slot is only a
 * position, code that exchanges keys must be compiled against the same list. A few plain numbers
 * stand among the keys: they are values that go with the key beside them.
 */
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

// Order is by character code, not by dictionary: '!' comes before '+', then '-', the digits, '_'
// and the letters. So "city_1+" stands before "city_11+", "choices12" before "choices2", and
// "blocky2" before "blocky_14+". A new text moves every later one up by one slot: "-arrival" would
// go in after "-alien_fight" (slot 2) and take slot 3 from "-back_east".
inline constexpr std::string_view kTexts[] = {
    "-252door",
    "-253door",
    "-alien_fight",
    "-back_east",
    "-bastion",
    "-black1beat",
    "-blacktower",
    "-blacktower2",
    "-boss11",
    "-capmount",
    "-cavestory",
    "-concern_info",
    "-concernboss_2",
    "-cutsc1",
    "-cutscbirds",
    "-darkcave_boss",
    "-elro_grey",
    "-elrogone",
    "-elrohome",
    "-elromachine",
    "-elropath_eastcon",
    "-enter_concern",
    "-ferrier_chemico",
    "-fightsoldiers",
    "-fitzroy_path",
    "-forest_carver",
    "-forest_carver9",
    "-fuckisidoor",
    "-getusurp",
    "-gunargument",
    "-hanniconcern",
    "-hanniforest2",
    "-intibuttons",
    "-laurelai2",
    "-lawrence",
    "-leave_east",
    "-mad_black",
    "-mechina_done",
    "-mendelejev",
    "-midway",
    "-midway2",
    "-midway3",
    "-midway_door_1+",
    "-midway_door_2+",
    "-midway_door_6+",
    "-midwayyy",
    "-mina_eastcon",
    "-minaferrier",
    "-minamachines",
    "-mooncrack",
    "-mother",
    "-mother2",
    "-mountmina",
    "-nobel",
    "-omega_controller",
    "-pearlygates",
    "-pearlygates2",
    "-presandpit",
    "-psychopomps",
    "-quicktravelfind",
    "-robin_eastcon",
    "-royalsand",
    "-royalwhisper2",
    "-sandpit",
    "-seen_bastion",
    "-seetower",
    "-shard_guy",
    "-silvercave",
    "-splitup",
    "-splitup_chemico",
    "-theconcern",
    "-ticketpath_eastcon",
    "-tolo_tower",
    "-tower_crafter",
    "-tower_tolo",
    "-towergunback",
    "-towerprisonkey",
    "-trivialdoor",
    "-vinedoor",
    "-watchman1",
    "-watchman_b1",
    "-watchman_b2",
    "-zinaida_done",
    "1+concern+5+pulley",
    "100attacking",
    "100mode",
    "101attacking",
    "101effect",
    "101mode",
    "101targeting",
    "101weapon",
    "102mode",
    "102weapon",
    "252+roadblock",
    "253+roadblock",
    "253open",
    "3-3-blowdoor",
    "70+roadblock",
    "78+roadblock",
    "81354",
    "81355",
    "9+battery+mountain+21+",
    "ability1",
    "accept_royal",
    "accept_royal2",
    "accept_royal3",
    "act",
    "act2",
    "active_ability10",
    "active_ability12",
    "active_ability14",
    "active_ability16",
    "actstring",
    "adasfasgasg",
    "add",
    "aimreds",
    "alarm",
    "alarm2",
    "alarm3",
    "all_loot",
    "all_schematics",
    "alonetext",
    "alterflies",
    "andress",
    "andress2",
    "angle",
    "anglego1",
    "anglego2",
    "anglego3",
    "anim",
    "anim_add",
    "anim_faster",
    "anim_goop",
    "anim_idle",
    "anim_lerp",
    "anim_new",
    "anim_sine",
    "anim_sine2",
    "anim_twitch",
    "anim_val",
    "anus",
    "anusanusanus",
    "applied",
    "applythings",
    "areacheck",
    "armpoint1x",
    "armpoint1y",
    "armpoint2x",
    "armpoint2y",
    "armpoint3x",
    "armpoint3y",
    "armpoint4x",
    "armpoint4y",
    "asharrows",
    "ashmadeyou",
    "ashmode",
    "ashsays",
    "attack",
    "attack2",
    "autoplay",
    "b1pillars",
    "backdrop",
    "backhint",
    "backhome",
    "backhomer",
    "badink",
    "balls",
    "banana",
    "banuna",
    "base_volume",
    "base_volume2",
    "basefx_vol",
    "basey",
    "basey2",
    "batteried",
    "batteried_elec",
    "beat_pomps",
    "beatnobel",
    "beep_elevator",
    "bees",
    "bees2",
    "behave",
    "behave2",
    "behave3",
    "behave4",
    "bezierx",
    "beziery",
    "bflash",
    "bg_junk",
    "bg_junk2",
    "bgm_1",
    "bgm_2",
    "bgm_3",
    "bgm_4",
    "bgm_channel",
    "bgm_freq",
    "bgm_lock",
    "bgunfire",
    "bgunfire2",
    "birbs",
    "birdstomp",
    "black",
    "black2",
    "black_behave",
    "black_behave2",
    "black_behave3",
    "black_cocky",
    "black_count",
    "black_death",
    "black_dontbehave",
    "black_enemies",
    "black_go",
    "black_gos",
    "black_gox",
    "black_goy",
    "black_grabs",
    "black_lerp",
    "black_mode",
    "black_runthing",
    "black_stage",
    "black_start",
    "black_wasx",
    "black_wasy",
    "blackbodydead",
    "blackmove",
    "blacktower",
    "blacktower2",
    "blades",
    "blades0",
    "bladesacc",
    "bladeshitable",
    "bladeshitwait",
    "bladespeed",
    "blockerturn",
    "blocky2",
    "blocky_14+",
    "blocky_2+",
    "blocky_3+",
    "blocky_5+",
    "blocky_loot",
    "blowdoor_quads",
    "blownaway",
    "blubber",
    "blue",
    "bluegone",
    "bluegoo1",
    "bluegoo2",
    "boat_a",
    "boat_bob",
    "boat_dir",
    "boat_go1",
    "boat_go2",
    "boat_go3",
    "boat_move",
    "boat_player",
    "boat_x",
    "boat_y",
    "boatfloat",
    "boatie",
    "body_distance",
    "boobs",
    "boogey",
    "boss1",
    "boss11",
    "bossbarx",
    "bossbary1",
    "bossbary2",
    "bossmax",
    "bossy",
    "bossy2",
    "bottom",
    "bottom2",
    "brainslug",
    "bthunder",
    "bulletchoice",
    "bulletchoice_made",
    "bullets",
    "burnup",
    "bush",
    "butt",
    "buttjuice",
    "buttkey",
    "buttonmasher",
    "buttonmasher2",
    "butts",
    "butts2",
    "butts3",
    "butts4",
    "buttsauce",
    "buttspray",
    "buum",
    "buum2",
    "cannonsssss",
    "carry_royal",
    "cat",
    "caught_mina",
    "cavestory",
    "cbadd",
    "cbehave",
    "cbehave2",
    "ccenter",
    "cground",
    "challenge",
    "challenge_gas",
    "challenge_hp",
    "changedream",
    "changepad",
    "character1",
    "character2",
    "charged_vator",
    "cheatwrench",
    "check_if_on",
    "checkfuck",
    "checkingpoint",
    "checklift",
    "checkpowerup",
    "chemico",
    "choice",
    "choiceback",
    "choicechanged",
    "choicemade0",
    "choicemade1",
    "choicemade2",
    "choicemenu",
    "choicemenu2",
    "choicemenucount",
    "choicemenucount2",
    "choicemenulimit",
    "choicemenulimit2",
    "choicemenuscroll",
    "choicemenustring",
    "choices0",
    "choices1",
    "choices12",
    "choices2",
    "choices3",
    "choices4",
    "choices5",
    "choices8",
    "choices9",
    "choicewaittick",
    "chrome",
    "chrome_first",
    "circle",
    "city_1+",
    "city_11+",
    "city_12+",
    "city_15+",
    "city_4+",
    "city_7+",
    "clearing",
    "close",
    "close2",
    "close3",
    "close4",
    "close5",
    "close6",
    "clouds",
    "cmassattack",
    "cocka",
    "cockact1",
    "cockact2",
    "cockact3",
    "cockact4",
    "cockanim",
    "cockb1",
    "cockb2",
    "cockb3",
    "cockblock",
    "cockblue",
    "cockcharge",
    "cockdeath",
    "cockfight",
    "cockgrounded",
    "cockjump",
    "cockphase",
    "cockrobin",
    "cockrocks",
    "cockscroll",
    "cocktrail",
    "cockturn",
    "cog",
    "cog_shake",
    "cog_shake2",
    "cog_speed",
    "cog_stalk1",
    "cog_stalk2",
    "collection",
    "collectsize",
    "completion",
    "concern_loot",
    "concern_meeting",
    "concernb_1+",
    "concernb_2+",
    "concernb_3+",
    "concernb_loot",
    "concernboss",
    "confirm",
    "confirmdeny",
    "contramerchant",
    "contrastock1",
    "controller",
    "controller_pad",
    "controller_pad_set",
    "controlmap",
    "controlmapeee",
    "controlmapy",
    "cooldown",
    "cracks",
    "cracks2",
    "craftcount1",
    "craftcount2",
    "craftcount3",
    "craftcount4",
    "crash",
    "crashland",
    "crashland2",
    "crawlcheck",
    "credit_create",
    "credit_end",
    "credit_place",
    "credit_roll",
    "credit_roll_x",
    "credit_seeds1",
    "credit_seeds2",
    "credit_seeds3",
    "credit_speed",
    "crushing",
    "crushy",
    "cscroll",
    "ctagout",
    "ctogether",
    "ctogether2",
    "curious_pupils",
    "custompad",
    "cutsc1",
    "cutscene",
    "cutscene_no",
    "cutscene_pos",
    "cutscene_query",
    "cutscene_skip",
    "cutscene_x",
    "cutscene_y",
    "damage_quads",
    "dark_city",
    "darkcave_boss",
    "darkcave_boss_start",
    "darken",
    "darkening",
    "darland",
    "dead_pupils",
    "deadash",
    "deadzone",
    "deaths",
    "decompression",
    "decompression2",
    "defense",
    "delete",
    "deletion",
    "demo_1_0",
    "demo_2_0",
    "demo_3_0",
    "demo_3_1",
    "demo_4_0",
    "demo_4_1",
    "demo_666_0",
    "demo_666_2",
    "demo_666_3",
    "demo_666_5",
    "demo_666_6",
    "demo_666_7",
    "demo_7_0",
    "demo_8_0",
    "demo_8_1",
    "demquads",
    "deny",
    "des",
    "des2",
    "des3",
    "des4",
    "des5",
    "descent_kills",
    "descent_spawns",
    "descent_spawns2",
    "desert_23+",
    "desert_25+",
    "desert_loot",
    "desertpuzzle",
    "desertpuzzle2",
    "desertpuzzle3",
    "desertpuzzlex",
    "detonatored",
    "difficulty",
    "digattack",
    "digino",
    "digisounds",
    "digital",
    "digital2",
    "digital3",
    "digitalrate",
    "dizz",
    "dodgedown",
    "dodgeside",
    "done",
    "donefight",
    "dontshootdamnit",
    "doooor",
    "door",
    "door2",
    "door3",
    "door4",
    "door5",
    "dooropener",
    "dooropener2",
    "dooropener3",
    "doorway",
    "drawingmap",
    "dubjump",
    "dunes1",
    "dunes2",
    "e_active",
    "e_add",
    "e_add2",
    "e_armbottomy",
    "e_armleftx",
    "e_armrightx",
    "e_armtopy",
    "e_behave",
    "e_darknut",
    "e_dir",
    "e_drip",
    "e_forceground",
    "e_hurtable",
    "e_maxhealthpoop",
    "e_random2",
    "e_scroll",
    "e_scrolll",
    "e_scrollr",
    "e_silveradd",
    "e_silveradd2",
    "e_silveradd3",
    "e_silverattack",
    "e_silverbehave",
    "e_silverbehave2",
    "e_silverdir",
    "e_silverdirlock",
    "e_silverdistance",
    "e_silverdrag",
    "e_silverdrag2",
    "e_silverdrops",
    "e_silverfollow",
    "e_silvery",
    "e_speed",
    "e_speedmax",
    "e_tendon",
    "e_walls",
    "el-move",
    "el-move2",
    "el_move",
    "electrico",
    "electrifying",
    "elecwrench",
    "elevate",
    "elevatin",
    "elevator",
    "elevator_use",
    "elevator_use_x",
    "elro",
    "elro2",
    "elro_behave",
    "elro_behave2",
    "elro_center",
    "elro_score",
    "elrocheck1",
    "elrocheck2",
    "elrodebugscore",
    "elromachine_",
    "elrosword",
    "end_part",
    "end_time1",
    "end_time2",
    "end_var",
    "enddemo",
    "ended",
    "endglasses",
    "ending",
    "endit",
    "endpause",
    "endpause2",
    "endresults",
    "endut",
    "endvar",
    "enemy-5-2320-544",
    "enter",
    "error_x",
    "error_y",
    "escort_mina",
    "escorter",
    "escorter_vel",
    "escortmina",
    "event",
    "exit",
    "exit2",
    "exit_dir",
    "exit_mapx",
    "exit_mapy",
    "exit_x_offset",
    "exit_xadd",
    "exit_y_offset",
    "exit_yadd",
    "exited",
    "expertise",
    "explodehouse",
    "expose_mina",
    "externalspeed",
    "facing",
    "fanny",
    "fanny2",
    "fanny3",
    "ferrier",
    "ferrier_first",
    "fightor",
    "fightsoldiers",
    "file",
    "final_battle",
    "finishcutscene",
    "firefastor",
    "first_time",
    "firsttime",
    "firstworkbench",
    "fitzblitz",
    "fitzover",
    "fitzroy_fight",
    "flashrails",
    "flashtileage",
    "flawed_boxpuzzle",
    "floora",
    "floormove",
    "floorw",
    "floorx",
    "floorx2",
    "fmina",
    "fmina_behave",
    "fmina_behave2",
    "fmina_shoot",
    "folder",
    "forcenight",
    "forest_bipedro",
    "forest_carver",
    "forest_carver3",
    "forest_tower_choices",
    "forestcontrol",
    "freshtrees",
    "from_a",
    "from_x",
    "from_xl",
    "from_xr",
    "from_y",
    "from_yl",
    "from_yr",
    "fruru",
    "fucking_space_fade",
    "fuckisidoor",
    "fucklanding",
    "fucksilver",
    "galvawrench",
    "garbagebosshealth",
    "garbagebosshearts",
    "gas",
    "gen_off",
    "gen_on",
    "glad_for_elro",
    "glasses",
    "glasses2",
    "globalobjectsz1",
    "globalobjectsz2",
    "globalobjectsz3",
    "go_ferrier",
    "gofight",
    "goodflower",
    "goopey",
    "goroom",
    "goroooom2",
    "got_isi_key",
    "gotelse1",
    "gotelse2",
    "gotelse3",
    "gotelsex",
    "gotstuffs",
    "ground",
    "guideflies",
    "gun_used",
    "gunpower",
    "gustavo1",
    "halfchub",
    "hand_hits",
    "handpat1",
    "hangshoot",
    "hannibal_alistair",
    "hardrain",
    "hazard_armor",
    "healthloss",
    "heart",
    "heli_behave",
    "heli_behave2",
    "heli_gox",
    "heli_goy",
    "heli_healthbar",
    "heli_hp",
    "heli_maxhp",
    "heli_mode",
    "heli_mode2",
    "heli_mode3",
    "heli_mode4",
    "heli_moveangle",
    "heli_movemode",
    "heli_movespeed",
    "heli_movex",
    "heli_shield",
    "heli_speed",
    "heli_text",
    "heli_tilt",
    "heli_topspeed",
    "heli_volume1",
    "heli_volume2",
    "heli_x",
    "heli_y",
    "hello_readers",
    "help",
    "helper_bubbles",
    "hidemina",
    "hiderobin",
    "hiding",
    "highlightcog",
    "him_city",
    "hit",
    "hit2",
    "hitleft",
    "hitright",
    "hittop",
    "hopcar",
    "hoproll",
    "house_1+",
    "hurted",
    "hurtretort",
    "hurtyou",
    "idle",
    "infront",
    "inti_bar",
    "inti_character",
    "inti_coptrollers",
    "inti_death",
    "inti_go",
    "inti_gox",
    "inti_hp",
    "inti_hp2",
    "inti_hurt",
    "inti_inmiddle",
    "inti_mode",
    "inti_moveto",
    "inti_noflash",
    "inti_shock",
    "inti_shock2",
    "inti_sidebehave",
    "inti_sides",
    "inti_sign",
    "inti_start",
    "into_concern",
    "intro",
    "intro_skipped",
    "isi",
    "isi_desert_link",
    "isi_lightup",
    "isi_loot",
    "isi_mina_choices",
    "isi_mina_impress",
    "isi_shakes",
    "isi_x",
    "isi_y",
    "isiboss",
    "isifight1",
    "isikey1",
    "isikey2",
    "isikey3",
    "itbegins",
    "item_message",
    "ivorygoop",
    "joinup",
    "joypad",
    "joysetting",
    "jump",
    "jumpjumps",
    "jumplevel",
    "jumpx1",
    "jumpy1",
    "keepspearing",
    "keepsway",
    "keeptheshock",
    "key+mountain+42+2576384",
    "keyget",
    "keypickup_isi_6+_784_512",
    "keys",
    "keysteal",
    "kibuka_hp",
    "kibuka_hp2",
    "kibuka_hurt",
    "kickbacking",
    "killshoot",
    "killspecial",
    "knock",
    "knock2",
    "landin",
    "lasers!2",
    "last_song",
    "lastsaveslot",
    "launching",
    "laurelai",
    "laurelai2",
    "lawrence",
    "leapers",
    "leapers2",
    "leave",
    "leaved",
    "leaving",
    "ledgehide",
    "lenient",
    "lerp_stalk1",
    "lerp_stalk2",
    "leticia_banner",
    "leticia_banner2",
    "leticia_done",
    "leticia_nobanner",
    "lifted_boxkey",
    "lighten",
    "lights1",
    "lights2",
    "lo",
    "loadedfile",
    "loadedsomething",
    "loadingallsaves",
    "lock+mountain+41+191488",
    "lock_press",
    "lock_song",
    "lockedgame",
    "lockwrench_away",
    "logos",
    "logos2",
    "logos_count",
    "logos_num",
    "logos_order",
    "lovetext",
    "lower_volume",
    "lower_volume2",
    "lunchroom_royal",
    "mad_black",
    "mad_black2",
    "mad_black3",
    "mad_black_sign",
    "make_a_setting",
    "make_a_setting2",
    "make_a_setting_pad",
    "make_checkpoint",
    "make_controller",
    "make_eyethunk",
    "make_menu",
    "makecarver",
    "makecarver2",
    "makedark",
    "makedark2",
    "makeminashoot",
    "makesave",
    "makewaves",
    "man",
    "map_icons",
    "map_icons2",
    "map_updated",
    "mapload",
    "mapscrolly",
    "mapx",
    "mapx1",
    "mapx2",
    "mapy",
    "mapy1",
    "mapy2",
    "mapz",
    "me-aboverobin",
    "me-behave1",
    "me-behave2",
    "me-behave3",
    "me-betweenattack",
    "me-bezier",
    "me-birds1",
    "me-birds2",
    "me-birds3",
    "me-birds4",
    "me-bodx",
    "me-bodx2",
    "me-body",
    "me-body2",
    "me-boom",
    "me-center",
    "me-climbspeed",
    "me-close",
    "me-deadall",
    "me-deadcore1",
    "me-deadcore2",
    "me-deadcore3",
    "me-death",
    "me-death2",
    "me-death3",
    "me-fellover",
    "me-floor",
    "me-floors",
    "me-floorx",
    "me-followfloor",
    "me-forceadds",
    "me-gas",
    "me-gas2",
    "me-gassed",
    "me-glass",
    "me-gox",
    "me-goy",
    "me-grabber",
    "me-ground",
    "me-handsound1",
    "me-handsound2",
    "me-handx",
    "me-handy",
    "me-hit",
    "me-ignite",
    "me-ignited",
    "me-ignited2",
    "me-ignitetime",
    "me-invisible",
    "me-landing",
    "me-lerp",
    "me-lessbirds",
    "me-lessrepeat",
    "me-makeignite",
    "me-move1",
    "me-move2",
    "me-move3",
    "me-move4",
    "me-move5",
    "me-move6",
    "me-movefloor",
    "me-nearby",
    "me-noseed",
    "me-opacity",
    "me-opacity2",
    "me-peakx",
    "me-peaky",
    "me-phase",
    "me-placed",
    "me-ripfloor",
    "me-scroll",
    "me-seedfull",
    "me-seeds",
    "me-seeds2",
    "me-speed",
    "me-start",
    "me-starting",
    "me-sticks",
    "me-strikes",
    "me-string",
    "me-talk",
    "me-talk2",
    "me-targetdist",
    "me-targetx",
    "me-targety",
    "me-texts",
    "me-thornvary",
    "me-throb",
    "me-totalgone",
    "me-trail",
    "me-transforming",
    "me-wait",
    "me-wasx",
    "me-wasy",
    "measure",
    "measure2",
    "mechina",
    "mechina_done",
    "mechtext",
    "mend_appear",
    "mend_appear2",
    "mend_end",
    "menu",
    "menu2",
    "menu4pos",
    "menubackdrop",
    "menucreation",
    "menucreation2",
    "menuids",
    "menuuu",
    "mina_cave",
    "mina_extrapoint",
    "mina_score",
    "mina_seed",
    "mina_shoot",
    "mina_shootx",
    "mina_talk",
    "mina_visits",
    "minadebugscore",
    "minaferrier",
    "minahill",
    "minamachines",
    "minashoot",
    "minawaits",
    "minimap",
    "mist",
    "mistop",
    "mistx",
    "mo_animation",
    "mo_animvar1",
    "mo_animvar2",
    "mo_animvar3",
    "mo_animvar4",
    "mo_ball",
    "mo_ball2",
    "mo_ball3",
    "mo_ballangle",
    "mo_ballsizex",
    "mo_ballsizey",
    "mo_ballx",
    "mo_bally",
    "mo_behave",
    "mo_behave2",
    "mo_behave3",
    "mo_behave4",
    "mo_behave_busy",
    "mo_behave_jumps",
    "mo_behave_stop",
    "mo_firstseed",
    "mo_followtorso",
    "mo_go",
    "mo_goa",
    "mo_goa2",
    "mo_govomit",
    "mo_gox",
    "mo_goy",
    "mo_ground",
    "mo_groundpound",
    "mo_headbar",
    "mo_jointx1",
    "mo_jointx2",
    "mo_jointy1",
    "mo_jointy2",
    "mo_jump1",
    "mo_jump2",
    "mo_jumpfirst",
    "mo_jumpgox",
    "mo_jumpgoy",
    "mo_jumpheight",
    "mo_jumpwasx",
    "mo_jumpwasy",
    "mo_limitl",
    "mo_limitr",
    "mo_maind",
    "mo_mainx",
    "mo_mainy",
    "mo_multihits",
    "mo_nearedge",
    "mo_pushjointback1",
    "mo_pushjointback2",
    "mo_pushjointfront1",
    "mo_pushjointfront2",
    "mo_ride",
    "mo_ridexoff",
    "mo_rideyoff",
    "mo_rock",
    "mo_rockmaker",
    "mo_scroll",
    "mo_seeded",
    "mo_seeded2",
    "mo_shot",
    "mo_slowdown",
    "mo_start",
    "mo_summon",
    "mo_tailwag",
    "mo_turn",
    "mooncrack",
    "moontime",
    "moontime2",
    "moontime3",
    "moontime4",
    "moontimeend",
    "moontimey",
    "mountain_loot",
    "move",
    "move2",
    "move3",
    "move_shake",
    "moveaccel",
    "moved_blowblock",
    "moved_to_place",
    "movedir",
    "movenut",
    "movespeed",
    "moveto",
    "movetown",
    "movetown3",
    "movetown4",
    "multip",
    "murderrate",
    "murderrate2",
    "music_credits",
    "music_var",
    "myron_bar",
    "myronpolavonn",
    "near",
    "newgame+",
    "newgameplus",
    "newpause",
    "newsong",
    "night",
    "nmadd",
    "nmeffect1",
    "nmeffect2",
    "nmeffect3",
    "nmset",
    "nmshake",
    "nmstart",
    "no_cockturn",
    "no_west_train",
    "nodeflect",
    "nofade",
    "nofade2",
    "nogroundpound",
    "nohide",
    "nopause",
    "noplatforms",
    "nopower",
    "nostackstock",
    "o_x",
    "o_y",
    "objective",
    "odd_gustavo",
    "oedipus",
    "oedipuss",
    "omegaboat",
    "omegacontroller",
    "opensdoors",
    "option7",
    "ouchiez",
    "panning",
    "panwidth",
    "parameter",
    "party",
    "party_at_shockwood",
    "party_check",
    "partytime",
    "passcard",
    "pearlygates3",
    "petra",
    "petra_out",
    "phase",
    "phase2",
    "pitbat",
    "placements",
    "placements2",
    "playerangle",
    "point2x",
    "point2y",
    "point3x",
    "point3y",
    "pointx",
    "pointy",
    "pola_vonn",
    "polarityswitch",
    "polro",
    "polro_choice",
    "polro_gone",
    "polro_love",
    "polro_mechanic",
    "polro_week",
    "pontus",
    "pontushide",
    "pontushotline",
    "poseroyal",
    "poseroyal2",
    "position",
    "postlab",
    "powerup_menu_whotalk",
    "powerupnames",
    "powerups",
    "prevent_finalskip",
    "preventing_finalskip",
    "pride",
    "pride2",
    "prutt",
    "pullw1",
    "pullw2",
    "pullx1",
    "pullx2",
    "pully1",
    "pully2",
    "pusstime",
    "quad",
    "quad_bop",
    "quads",
    "quaker",
    "quicktravelfind",
    "quitgame",
    "ra",
    "ract",
    "ract2",
    "ract3",
    "radius",
    "rain",
    "rainy",
    "rainy2",
    "random1",
    "random2",
    "random3",
    "rbadd",
    "rbehave",
    "rbehave2",
    "reach_descent",
    "readingx",
    "readingy",
    "ready_to_set",
    "redblock_death",
    "redboss",
    "redeye1x",
    "redeye1y",
    "redeye2x",
    "redeye2y",
    "redeyes1",
    "rememberpurchase",
    "revivestackslot",
    "rmake",
    "robin_react1",
    "robin_react2",
    "rock",
    "rocketcontrol",
    "rocksbashed",
    "roofie",
    "roulette_mode",
    "roulette_time",
    "roulette_type",
    "royal_behave",
    "royal_score",
    "royalbang",
    "royalbombtip",
    "royaldebugscore",
    "royaldoors1",
    "royalmachine",
    "royalsad",
    "royalwhisper",
    "roystuff",
    "rprad",
    "rpsine",
    "rrand",
    "rscroll",
    "rsize",
    "rsvp",
    "rsvp2",
    "rswap1",
    "rswap2",
    "rumble",
    "rx",
    "rxbase",
    "ry",
    "rybase",
    "sad_robin",
    "sakbak",
    "sambawaits",
    "sandsundsond",
    "savedtown1",
    "saveit",
    "scarings",
    "scene_num",
    "scene_transition",
    "scrollar",
    "scrolling",
    "sdjhbfsued",
    "sdjhfsiudfhsuid",
    "secondfight",
    "secrets",
    "secrets2",
    "section",
    "seeash",
    "seeds",
    "seeds2",
    "seeeed",
    "seen_bastion",
    "seetower",
    "seeyou",
    "selection",
    "selectionx",
    "set_area_and_music",
    "set_lower_volume",
    "set_music",
    "setoff_watchman",
    "setting10",
    "setting11",
    "setting3",
    "setting4",
    "setting6",
    "setting7",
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
    "shakeo",
    "shaker",
    "shakesing",
    "shakesound",
    "shaking",
    "shockedash",
    "shocking",
    "shoot1",
    "shoot2",
    "shoot3",
    "shoot4",
    "shooting",
    "shooting1",
    "shooting2",
    "shot_a_contra",
    "shoved",
    "shoves",
    "showcomponents",
    "showdoor",
    "side",
    "silencing",
    "silfver",
    "silfver1",
    "silfver2",
    "silfver3",
    "silfver4",
    "silver_add",
    "silver_atk1",
    "silver_atk2",
    "silver_attack",
    "silver_behave",
    "silver_blockable",
    "silver_death",
    "silver_forceattack",
    "silver_gothurt",
    "silver_gothurt2",
    "silver_hasdodged",
    "silver_hitbomb",
    "silver_hitnormal",
    "silver_hop",
    "silver_leftwall",
    "silver_life",
    "silver_lifemax",
    "silver_nododge",
    "silver_noheadblock",
    "silver_rightwall",
    "silver_safedodges",
    "silver_x",
    "silver_y",
    "silverbutt",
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
    "silverho",
    "silverho2",
    "silverlining",
    "silverstart",
    "skiphim",
    "skipped",
    "skipped_to_room",
    "skippedit",
    "skippo",
    "skippo2",
    "skiptophase3",
    "sky",
    "slides",
    "slidesx",
    "slidesx2",
    "slidesy",
    "slidesy2",
    "slot",
    "slotorder",
    "slotorder2",
    "slowdrown",
    "smack",
    "smasho",
    "smasho2",
    "smokin",
    "smokin2",
    "smokin3",
    "smokin4",
    "smokin_s",
    "smooker",
    "snow",
    "snow2",
    "snowdir",
    "snowshow",
    "soldier+1472+1280+wood+14+",
    "soldier+448+1120+wood+14+",
    "soldier_friend",
    "soldiers",
    "soldiers2",
    "soldiers3",
    "sonargrass",
    "sound",
    "sounddown",
    "sounding",
    "space_homeward",
    "spareaslot",
    "spawncount",
    "speed",
    "speedto",
    "spin",
    "spinaccel",
    "spinspeed",
    "stackactive",
    "stackcharge",
    "stackslot1",
    "stackslot2",
    "stackslot3",
    "stackslots",
    "stackslotswas",
    "stalks",
    "start",
    "startash",
    "startboss",
    "startdemo",
    "startdemo2",
    "startdemotext",
    "startfight",
    "startinti",
    "startit",
    "startx",
    "starty",
    "starty2",
    "starty3",
    "starz",
    "statuetype",
    "status",
    "stay_safe",
    "stepgrass",
    "stepping",
    "stepsound",
    "stern",
    "stones",
    "stop_inti",
    "stop_nodebug",
    "stopnoise",
    "stoporangeclouds",
    "stopquickexit",
    "stoptext",
    "strait_loot",
    "subtractive",
    "subtractive2",
    "subtractive_goal",
    "subtractive_speed",
    "swingdom",
    "switchcheck",
    "tesla_sound",
    "tesla_spark",
    "testtalk",
    "testtalk2",
    "textinger",
    "textinger2",
    "textinger_save",
    "textinger_save_step",
    "theaterplaying",
    "theconcern",
    "thrower",
    "thundar",
    "tiles",
    "time",
    "title",
    "token1",
    "token2",
    "tokencount",
    "tolo_add",
    "tolo_mode",
    "tolo_stun_boom",
    "tolo_stun_shot",
    "tolo_stun_wrench",
    "tolo_stuns",
    "tolo_throwtime",
    "took_train",
    "toolchoice",
    "tools",
    "toplefthudhop",
    "toplefthudshake",
    "toplefthudx",
    "toplefthudy",
    "toplefthudy2",
    "tosender",
    "tosender2",
    "tosender3",
    "tower_loot",
    "tower_start",
    "tower_theater",
    "towercell_question",
    "towerkeys",
    "towerpassdialogue",
    "towerprisonhelp",
    "towerprisonkeyget",
    "towerprisonseeds",
    "town3",
    "train",
    "trainspeed",
    "trainy",
    "trainy2",
    "transcend_royal",
    "transition1",
    "transition2",
    "transition_music",
    "transition_wasroom",
    "transitioned",
    "transitype",
    "tree",
    "tree_end",
    "treeee",
    "treeees",
    "tremors",
    "tremors_count",
    "tremors_last",
    "tremors_particles",
    "tremors_prevent",
    "tremors_severity",
    "tremors_sound",
    "tremors_wait",
    "triedweakshot",
    "trigger_black",
    "trigger_silver3",
    "turkosa",
    "turn",
    "turn2",
    "tweak_own_16",
    "tweak_own_17",
    "tweak_was_used",
    "tweakfill",
    "tweakpercent",
    "tweaksplain",
    "udead",
    "unlocker",
    "used_elevator",
    "usu_add",
    "usu_lerp",
    "usu_npcx",
    "usu_npcy",
    "usu_sub",
    "usu_youx",
    "usu_youy",
    "value",
    "value2",
    "var1",
    "variable",
    "village17",
    "vulnerable",
    "waitarea",
    "waithit",
    "waitingpause",
    "waitsounds",
    "waittweaklore",
    "walkpoint",
    "walkrandom",
    "walkwait",
    "wall",
    "wanim",
    "wanim_add",
    "wanim_lerp",
    "wanim_lerpx",
    "wanim_lerpy",
    "wanim_sine",
    "wanim_var1",
    "wanim_var2",
    "wanim_var3",
    "warps",
    "wasx",
    "watchman1",
    "watchman2",
    "watchman3",
    "watchman_battle",
    "wattacks",
    "waves",
    "wayfast",
    "wb",
    "wb2",
    "wb3",
    "wbodx",
    "wbody",
    "wcenter",
    "wcentery",
    "weektext",
    "wfloor",
    "whand",
    "whangx",
    "whangy",
    "whatmenu",
    "wheelsmoke",
    "wheelspin",
    "whine",
    "white",
    "white2",
    "white3",
    "white4",
    "white5",
    "whiteywhite",
    "who_told_concern",
    "whonoised",
    "windy",
    "wood_10+",
    "wood_14+",
    "wood_2+",
    "wood_8+",
    "wood_loot",
    "worder",
    "worder2",
    "worder3",
    "worder4",
    "wormx",
    "wormx2",
    "wormx3",
    "wphase",
    "wred",
    "wrench_stalk",
    "wrenchagain",
    "wrenchattacked",
    "wrenchplus",
    "wrenchplus2",
    "wscroll",
    "wshakes",
    "wslime",
    "wstart",
    "x",
    "x_stalk1",
    "x_stalk2",
    "xaim",
    "y",
    "y_stalk1",
    "y_stalk2",
    "yesnox",
    "youdownthere",
    "zact",
    "zact2",
    "zact3",
    "zattack",
    "zattack2",
    "zflashing",
    "zinaida",
    "zinaida_done",
    "zinaidaaa",
    "zmove",
    "zrand",
    "zsplash",
    "zsummon",
    "zsummona",
    "zsummontime",
    "zsummonwarning",
    "ztimer",
};

// Taken from the array, so it follows the list by itself. The list now holds 1665 texts, which
// gives "-252door" slot 0 and "ztimer" slot 1664. The cast to int matches the type of the slots
// and loop counters.
inline constexpr int kCount = static_cast<int>(std::size(kTexts));

// Rejects rather than converts: one capital is enough to fail. "Lower case" here means free of A
// to Z, so digits and the signs '-', '+', '_' and '!' pass, as "lasers!2" and "city_1+" need.
constexpr bool is_lower_case(std::string_view text) {
    for (char c : text) {
        // Only the plain ASCII capitals are tested; a byte outside that range passes unseen, so
        // the check says nothing about accented letters.
        if (c >= 'A' && c <= 'Z') return false;
    }
    // An empty text has no capitals and would come through the loop. In a sorted list it could
    // only stand first, where the order check has no neighbour to compare, so it has to be refused
    // here.
    return !text.empty();
}

// Walks the list once and compares neighbours only. That is enough for the whole list, because the
// order carries over from pair to pair: if each text is below the next, no two texts anywhere in
// the list can be equal.
constexpr bool sorted_unique_lower_case() {
    for (int i = 0; i < kCount; ++i) {
        // Runs for each entry, the first included, while the order test below needs a predecessor.
        if (!is_lower_case(kTexts[i])) return false;
        // The strict comparison does two jobs: it fails on a pair in the wrong order and on a pair
        // of equal texts. A text that begins another one sorts first, so "boss1" then "boss11"
        // passes, while "boss11" then "boss1" stops the build. The test on i keeps the index i - 1
        // from going below 0.
        if (i > 0 && !(kTexts[i - 1] < kTexts[i])) return false;
    }
    // Reached only when no entry failed, so an empty result set of failures is the meaning of
    // true. It does not say which text is at fault when the assert below fires; look at the last
    // text inserted and its two neighbours.
    return true;
}

// The highest slot is kCount - 1, so equality is still allowed: with as many texts as cache slots,
// the last text uses the last slot. When this fires, the list has outgrown the stores' cache and
// the limit in Hashtable has to grow with it.
static_assert(kCount <= Hashtable::kCacheSlots, "more constant store keys than a store has cache slots");
// The lookup in `store_key` goes through the list from the front and would also work on an
// unsorted one. What it relies on is uniqueness: of two equal texts only the first could ever be
// returned, and the second would hold a slot for nothing.
static_assert(sorted_unique_lower_case(), "store key texts must be lower case, sorted and unique");

}  // namespace store_key_list

// A constant key: its text and the cache slot that belongs to the text.
struct StoreKey {
    // Views the literal in the list, which lives as long as the program, so a key may be copied
    // and kept freely. The whole text is the identity of an entry, with its dash, plus signs and
    // underscores.
    std::string_view text;
    // Position of the text in the list, from 0 to kCount - 1. Valid for this build only, as an
    // insertion shifts it: never write it as a number in code or into a save. `store_key` is what
    // keeps it in step with the text, so do not fill the pair in by hand.
    int slot;
};

// Being consteval, it runs in the compiler at each use and cannot take a text built at run time.
// The scan is linear, but that costs build time only. For "-boss11" it compares entries 0 to 8 and
// returns slot 8.
consteval StoreKey store_key(std::string_view text) {
    for (int i = 0; i < store_key_list::kCount; ++i) {
        // Compares the complete texts, so a beginning never matches: "boss1" does not find
        // "boss11", and "-boss11" and "boss11" are two entries. A capital in the argument can
        // never match, because the list holds none.
        if (store_key_list::kTexts[i] == text) {
            // The text is taken from the list rather than from the argument, so each key made for
            // a text views the same literal and the key does not depend on how the caller held its
            // characters.
            return StoreKey{store_key_list::kTexts[i], i};
        }
    }
    // Not a constant expression: a key missing from the list stops the build.
    throw "store key text missing from store_key_list::kTexts";
}

// The named constant keys, one name for each key text that event code
// names, in the order of their texts.
inline constexpr StoreKey kAlienFightFlag = store_key("-alien_fight");
// A dash at the front is part of the text. Many names show it with the ending Flag or Gate, but
// not this one, nor kFitzroyPath, kShardGuy or kTrivialDoor. Look at the text, not at the name, to
// know which of two similar keys is meant.
inline constexpr StoreKey kBlack1Beat = store_key("-black1beat");
// "-boss11", "boss11" (kBoss11) and "boss1" (kBoss1) are three entries with three slots. Writing
// one leaves the other two as they were.
inline constexpr StoreKey kBoss11Flag = store_key("-boss11");
// The list also has "cutsc1" without the dash, which has no name among these constants. A listed
// text without a name can still be used through `store_key` directly.
inline constexpr StoreKey kCutsc1Flag = store_key("-cutsc1");
inline constexpr StoreKey kCutscBirdsFlag = store_key("-cutscbirds");
inline constexpr StoreKey kElroHomeFlag = store_key("-elrohome");
// Goes with kFightSoldiers, whose text is the same without the dash. The two are read and written
// apart.
inline constexpr StoreKey kFightSoldiersFlag = store_key("-fightsoldiers");
inline constexpr StoreKey kFitzroyPath = store_key("-fitzroy_path");
// One of five keys around the same words: this one, then kMadBlack, kMadBlack2, kMadBlack3 and
// kMadBlackSign, none of which has the dash.
inline constexpr StoreKey kMadBlackFlag = store_key("-mad_black");
// The undashed twin is kMechinaDone. Swapping the two compiles without complaint, as both are
// valid keys of the same type.
inline constexpr StoreKey kMechinaDoneGate = store_key("-mechina_done");
// First of a family that stays dashed throughout: "-midway2", "-midway3", "-midwayyy" and the
// three door keys, all named much further down. The list has no "midway" without the dash.
inline constexpr StoreKey kMidwayFlag = store_key("-midway");
inline constexpr StoreKey kMotherFlag = store_key("-mother");
inline constexpr StoreKey kMountMinaFlag = store_key("-mountmina");
inline constexpr StoreKey kPsychopompsFlag = store_key("-psychopomps");
// kTheConcern is the same word without the dash and has its own slot.
inline constexpr StoreKey kTheConcernFlag = store_key("-theconcern");
inline constexpr StoreKey kTicketPathEastconFlag = store_key("-ticketpath_eastcon");
// Dashed twin of kZinaidaDone. Beside them stand kZinaida and kZinaidaTrigger, whose text is
// "zinaidaaa", so four texts differ only at their ends.
inline constexpr StoreKey kZinaidaDoneFlag = store_key("-zinaida_done");
// The number in front keeps equal words apart: "100attacking" is kMinaAttacking, "101attacking" is
// this key, and "100mode", "101mode" and "102mode" belong to three different name families. Change
// the number and you address another fighter's value.
inline constexpr StoreKey kAgentAttacking = store_key("101attacking");
// The wasteland puppet fight's state in the progress store (saved with the
// game): the royal-bomb hits still needed, the hit body's health, the arm
// shots' two states, and the agent on foot's mode, weapon, strike and
// effect timers; and, in the working store, the royal-bomb tip's mark.
inline constexpr StoreKey kKibukaHp = store_key("kibuka_hp");
inline constexpr StoreKey kKibukaHp2 = store_key("kibuka_hp2");
inline constexpr StoreKey kKibukaHurt = store_key("kibuka_hurt");
// Numbered 1 and 2 for the two arm shots. The plain "shooting" is kChaseShooting and belongs to
// the chase in house room 6.
inline constexpr StoreKey kShooting1 = store_key("shooting1");
inline constexpr StoreKey kShooting2 = store_key("shooting2");
inline constexpr StoreKey kAgentMode = store_key("101mode");
inline constexpr StoreKey kAgentWeapon = store_key("101weapon");
inline constexpr StoreKey kAgentTargeting = store_key("101targeting");
inline constexpr StoreKey kAgentEffect = store_key("101effect");
inline constexpr StoreKey kRoyalBombTip = store_key("royalbombtip");
// The plus sign is part of the text. The same pattern with 252 and 253 gives the tower's roadblock
// keys further down.
inline constexpr StoreKey kRoadblock70Open = store_key("70+roadblock");
inline constexpr StoreKey kRoadblock78Open = store_key("78+roadblock");
inline constexpr StoreKey kFirstAbility = store_key("ability1");
// The list has active_ability 10, 12, 14 and 16 and no odd numbers between them, so a step from
// one key to the next is 2. `store_key` with "active_ability11" would not compile.
inline constexpr StoreKey kActiveAbility10 = store_key("active_ability10");
// The first of three: this text carries no number, and the next two end in 2 and 3. There is no
// text ending in 1.
inline constexpr StoreKey kAcceptRoyal = store_key("accept_royal");
inline constexpr StoreKey kAcceptRoyal2 = store_key("accept_royal2");
inline constexpr StoreKey kAcceptRoyal3 = store_key("accept_royal3");
inline constexpr StoreKey kActiveAbility12 = store_key("active_ability12");
inline constexpr StoreKey kActiveAbility14 = store_key("active_ability14");
inline constexpr StoreKey kActiveAbility16 = store_key("active_ability16");
inline constexpr StoreKey kAllLoot = store_key("all_loot");
inline constexpr StoreKey kAloneText = store_key("alonetext");
inline constexpr StoreKey kAndress = store_key("andress");
inline constexpr StoreKey kAllSchematics = store_key("all_schematics");
inline constexpr StoreKey kAndress2 = store_key("andress2");
// The text gives no hint of the use, so search by the constant's name. kMenusOff uses the same
// word three times over; because whole texts are compared, the short one never matches the long
// one.
inline constexpr StoreKey kNoNightmare = store_key("anus");
inline constexpr StoreKey kMenusOff = store_key("anusanusanus");
inline constexpr StoreKey kApplyThings = store_key("applythings");
inline constexpr StoreKey kAreaCheck = store_key("areacheck");
// Four points with an x and a y each. The eight texts sort next to each other, point by point, and
// so take eight slots in a row, but code should go through the names and not count on that.
inline constexpr StoreKey kArmPoint1X = store_key("armpoint1x");
inline constexpr StoreKey kArmPoint1Y = store_key("armpoint1y");
inline constexpr StoreKey kArmPoint2X = store_key("armpoint2x");
inline constexpr StoreKey kArmPoint2Y = store_key("armpoint2y");
inline constexpr StoreKey kArmPoint3X = store_key("armpoint3x");
inline constexpr StoreKey kArmPoint3Y = store_key("armpoint3y");
inline constexpr StoreKey kArmPoint4X = store_key("armpoint4x");
inline constexpr StoreKey kArmPoint4Y = store_key("armpoint4y");
inline constexpr StoreKey kAshSays = store_key("ashsays");
inline constexpr StoreKey kAutoplay = store_key("autoplay");
inline constexpr StoreKey kFirstPillar = store_key("b1pillars");
inline constexpr StoreKey kBackdropStage = store_key("backdrop");
// One letter separates this from the next key, "backhomer". Both are listed, so a slip between
// them passes the compiler.
inline constexpr StoreKey kBackHome = store_key("backhome");
inline constexpr StoreKey kBackHomer = store_key("backhomer");
// Not a misspelt double of kBanana: "banana" and "banuna" are both in the list and are separate
// entries.
inline constexpr StoreKey kBanuna = store_key("banuna");
// The volume keys are spread by alphabet: this one, kVolumeBeforeDucking and kBaseFxVolume here,
// kLowerVolume, kDucking and kApplyVolume further down. The texts hardly show how they relate; the
// names do.
inline constexpr StoreKey kBaseVolume = store_key("base_volume");
// The 2 in the text does not make this a second base volume. By its name it keeps the level from
// before the ducking, the counterpart of kDucking, whose text is "lower_volume2".
inline constexpr StoreKey kVolumeBeforeDucking = store_key("base_volume2");
inline constexpr StoreKey kBaseFxVolume = store_key("basefx_vol");
inline constexpr StoreKey kBatteried = store_key("batteried");
inline constexpr StoreKey kBatteriedElec = store_key("batteried_elec");
inline constexpr StoreKey kBeepElevator = store_key("beep_elevator");
// A very general text. It and "behave2" to "behave4" are lent to several set pieces, each with its
// own meaning, so a value left behind by one would be read by the next that uses the same store.
inline constexpr StoreKey kBehave = store_key("behave");
inline constexpr StoreKey kBezierX = store_key("bezierx");
inline constexpr StoreKey kBezierY = store_key("beziery");
// Two counters for one job, named by use: the ticks here and the pulse in the next key. The texts
// differ only by the closing 2.
inline constexpr StoreKey kAmbienceTicks = store_key("bg_junk");
inline constexpr StoreKey kAmbiencePulse = store_key("bg_junk2");
inline constexpr StoreKey kBgm1 = store_key("bgm_1");
inline constexpr StoreKey kBgm2 = store_key("bgm_2");
inline constexpr StoreKey kBgm3 = store_key("bgm_3");
inline constexpr StoreKey kBgm4 = store_key("bgm_4");
inline constexpr StoreKey kBgmChannel = store_key("bgm_channel");
inline constexpr StoreKey kBgmFreq = store_key("bgm_freq");
inline constexpr StoreKey kBgmLock = store_key("bgm_lock");
inline constexpr StoreKey kBirbs = store_key("birbs");
inline constexpr StoreKey kBirdstomp = store_key("birdstomp");
inline constexpr StoreKey kBlackBodyDead = store_key("blackbodydead");
// Four keys share the word: "blacktower" and "blacktower2", each with and without a dash. The
// stage values 1 to 5 belong to this one alone.
inline constexpr StoreKey kBlackTower2 = store_key("blacktower2");  // the room-8 scene: 1 to 4 start it, 5 after
inline constexpr StoreKey kBlackMove = store_key("blackmove");
// Easily mixed up with kBlockyRoom2, whose text is "blocky_2+". They also sort apart, since the
// digit 2 comes before the underscore.
inline constexpr StoreKey kBlocky2 = store_key("blocky2");
inline constexpr StoreKey kBlowDoorQuads = store_key("blowdoor_quads");
inline constexpr StoreKey kBoatie = store_key("boatie");
inline constexpr StoreKey kPartyChange = store_key("boobs");
// Only the colour is in the text. The next three keys begin with the same letters but concern the
// goo, as their names say.
inline constexpr StoreKey kBlueSky = store_key("blue");
inline constexpr StoreKey kBlueGooGone = store_key("bluegone");
// "bluegoo1" and "bluegoo2" are not two of the same thing: the first is named as a gap and the
// second as a clock.
inline constexpr StoreKey kBlueGooGap = store_key("bluegoo1");
inline constexpr StoreKey kBlueGooClock = store_key("bluegoo2");
inline constexpr StoreKey kBoss1 = store_key("boss1");
// Without the dash; the dashed kBoss11Flag is a separate entry.
inline constexpr StoreKey kBoss11 = store_key("boss11");
inline constexpr StoreKey kBarX = store_key("bossbarx");
inline constexpr StoreKey kBarY1 = store_key("bossbary1");
inline constexpr StoreKey kBarY2 = store_key("bossbary2");
// Shared with the chase of house room 6, which has no key of its own for it. A change of meaning
// here has to fit both users.
inline constexpr StoreKey kBossMax = store_key("bossmax");
inline constexpr StoreKey kBulletChoice = store_key("bulletchoice");
inline constexpr StoreKey kBulletChoiceMade = store_key("bulletchoice_made");
inline constexpr StoreKey kBullets = store_key("bullets");
inline constexpr StoreKey kBurnup = store_key("burnup");
inline constexpr StoreKey kBush = store_key("bush");
inline constexpr StoreKey kCarryRoyal = store_key("carry_royal");
// The single letter c in front stands where the names say Corner. Other fights use the same
// endings behind another letter: "rbadd", "cscroll" against "rscroll" and "wscroll", so the first
// letter decides which fight is touched.
inline constexpr StoreKey kCornerVictoryClock = store_key("cbadd");
inline constexpr StoreKey kCornerBehave = store_key("cbehave");
inline constexpr StoreKey kCornerBehave2 = store_key("cbehave2");
inline constexpr StoreKey kCornerCenter = store_key("ccenter");
// One of several ground keys: "ground" (kGround), "cground" here, "me-ground" (kMeGround) and
// "mo_ground" (kMotherGround). Each fight reads only the text it names.
inline constexpr StoreKey kCornerGround = store_key("cground");
inline constexpr StoreKey kCornerMassAttack = store_key("cmassattack");
inline constexpr StoreKey kCornerScroll = store_key("cscroll");
inline constexpr StoreKey kCornerTagOut = store_key("ctagout");
inline constexpr StoreKey kCornerTogether = store_key("ctogether");
inline constexpr StoreKey kCornerTogether2 = store_key("ctogether2");
// Stands outside the alphabetical run. That is harmless, because a slot comes from the list and
// not from the place of the constant.
inline constexpr StoreKey kBeatPomps = store_key("beat_pomps");
inline constexpr StoreKey kChallenge = store_key("challenge");
inline constexpr StoreKey kCharacter1 = store_key("character1");
inline constexpr StoreKey kCharacter2 = store_key("character2");
inline constexpr StoreKey kChargedVator = store_key("charged_vator");
inline constexpr StoreKey kCheatWrench = store_key("cheatwrench");
// Three keys concern checkpoints: this request, kMakeCheckpoint ("make_checkpoint") and
// kCheckingPoint ("checkingpoint"). None of them implies another; each is its own entry.
inline constexpr StoreKey kCheckpointRequest = store_key("checkfuck");
inline constexpr StoreKey kCheckLift = store_key("checklift");
inline constexpr StoreKey kCheckPowerup = store_key("checkpowerup");
inline constexpr StoreKey kChemico = store_key("chemico");
inline constexpr StoreKey kChoice = store_key("choice");
inline constexpr StoreKey kChoiceBack = store_key("choiceback");
inline constexpr StoreKey kChoiceChanged = store_key("choicechanged");
// Counts from 0, so the third is kChoiceMade2. The two menu families above and below instead leave
// the first without a number and call the second 2.
inline constexpr StoreKey kChoiceMade0 = store_key("choicemade0");
inline constexpr StoreKey kChoiceMade1 = store_key("choicemade1");
inline constexpr StoreKey kChoiceMade2 = store_key("choicemade2");
inline constexpr StoreKey kChoiceMenu = store_key("choicemenu");
inline constexpr StoreKey kChoiceMenu2 = store_key("choicemenu2");
inline constexpr StoreKey kChoiceMenuCount = store_key("choicemenucount");
inline constexpr StoreKey kChoiceMenuCount2 = store_key("choicemenucount2");
inline constexpr StoreKey kChoiceMenuLimit = store_key("choicemenulimit");
inline constexpr StoreKey kChoiceMenuLimit2 = store_key("choicemenulimit2");
inline constexpr StoreKey kChoiceMenuScroll = store_key("choicemenuscroll");
inline constexpr StoreKey kChoiceMenuString = store_key("choicemenustring");
// Only 0, 4 and 5 have names. The list also holds choices 1, 2, 3, 8, 9 and 12; there are no texts
// for 6, 7, 10 or 11, so a `store_key` for those fails to compile.
inline constexpr StoreKey kChoices0 = store_key("choices0");
inline constexpr StoreKey kChoices4 = store_key("choices4");
inline constexpr StoreKey kChoices5 = store_key("choices5");
inline constexpr StoreKey kChoiceWaitTick = store_key("choicewaittick");
// Distinct from kChromeCue, whose text is plain "chrome".
inline constexpr StoreKey kChromeFirst = store_key("chrome_first");
inline constexpr StoreKey kClearing = store_key("clearing");
inline constexpr StoreKey kClouds = store_key("clouds");
// Six keys, the first without a number. The names tie them to the alien, but the texts are general
// and at least "close4" is used elsewhere too.
inline constexpr StoreKey kAlienClose = store_key("close");
inline constexpr StoreKey kAlienClose2 = store_key("close2");
inline constexpr StoreKey kAlienClose3 = store_key("close3");
// Also read by the chase of house room 6, which shares the text. Both work on the same entry when
// they use the same store.
inline constexpr StoreKey kAlienClose4 = store_key("close4");
inline constexpr StoreKey kAlienClose5 = store_key("close5");
inline constexpr StoreKey kAlienClose6 = store_key("close6");
inline constexpr StoreKey kCogClock = store_key("cog");
inline constexpr StoreKey kCogShake = store_key("cog_shake");
// The text only adds a 2 to "cog_shake"; by its name it holds the sign of the shake, not a second
// shake.
inline constexpr StoreKey kCogShakeSign = store_key("cog_shake2");
inline constexpr StoreKey kCogSpeed = store_key("cog_speed");
inline constexpr StoreKey kCollection = store_key("collection");
inline constexpr StoreKey kCollectSize = store_key("collectsize");
// "confirm", "confirmdeny" and "deny" are three keys. The middle one is not a combination the
// stores know about; setting it sets neither of the others.
inline constexpr StoreKey kConfirm = store_key("confirm");
inline constexpr StoreKey kConfirmDeny = store_key("confirmdeny");
inline constexpr StoreKey kController = store_key("controller");
inline constexpr StoreKey kContraMerchant = store_key("contramerchant");
inline constexpr StoreKey kControllerPad = store_key("controller_pad");
inline constexpr StoreKey kControllerPadSet = store_key("controller_pad_set");
// The two that follow add "eee" and "y" to this text. Complete comparison keeps the three apart.
inline constexpr StoreKey kControlMap = store_key("controlmap");
inline constexpr StoreKey kControlMapEee = store_key("controlmapeee");
inline constexpr StoreKey kControlMapY = store_key("controlmapy");
inline constexpr StoreKey kCooldown = store_key("cooldown");
inline constexpr StoreKey kCracks = store_key("cracks");
inline constexpr StoreKey kCracks2 = store_key("cracks2");
inline constexpr StoreKey kCraftCount1 = store_key("craftcount1");
inline constexpr StoreKey kCraftCount2 = store_key("craftcount2");
inline constexpr StoreKey kCraftCount3 = store_key("craftcount3");
inline constexpr StoreKey kCraftCount4 = store_key("craftcount4");
inline constexpr StoreKey kCrashLand = store_key("crashland");
inline constexpr StoreKey kCrashLand2 = store_key("crashland2");
inline constexpr StoreKey kCreditCreate = store_key("credit_create");
// Only part of the credits' keys: the end, the place, the speed and the seeds are named near the
// end, with the ending.
inline constexpr StoreKey kCreditRoll = store_key("credit_roll");
inline constexpr StoreKey kCreditRollX = store_key("credit_roll_x");
inline constexpr StoreKey kCustomPad = store_key("custompad");
inline constexpr StoreKey kCutscene = store_key("cutscene");
inline constexpr StoreKey kCutsceneNo = store_key("cutscene_no");
// Here and in the next two names the word cutscene is dropped, though the texts have it. Search
// for the text when looking for every key of a cutscene.
inline constexpr StoreKey kPosCounter = store_key("cutscene_pos");
inline constexpr StoreKey kQuery = store_key("cutscene_query");
// One of many skip keys. kSkipRequest is "skippo", kSkipScene "skippo2", kSkippedIt "skippedit",
// kSkippedToRoom "skipped_to_room" and kMotherSkipped plain "skipped". Check the text before
// reusing one.
inline constexpr StoreKey kSkipMark = store_key("cutscene_skip");
inline constexpr StoreKey kCutsceneX = store_key("cutscene_x");
inline constexpr StoreKey kCutsceneY = store_key("cutscene_y");
inline constexpr StoreKey kDamageQuads = store_key("damage_quads");
inline constexpr StoreKey kDarkCity = store_key("dark_city");
// "darkening" is not the cue "darken" (kDarkenCue), though one begins like the other.
inline constexpr StoreKey kDarkening = store_key("darkening");
inline constexpr StoreKey kDeadZone = store_key("deadzone");
inline constexpr StoreKey kDeaths = store_key("deaths");
// The numbered partner, "decompression2", is kDecompressionJolts and stands with the moon's keys.
inline constexpr StoreKey kDecompression = store_key("decompression");
inline constexpr StoreKey kDefense = store_key("defense");
// The digits are two numbers, 2 and 0, as in "demo_2_0", not twenty. The same goes for
// kDemo10Request, which is "demo_1_0". Later names of this family put the second number at the
// end, as kDemo3Cue1 does for "demo_3_1".
inline constexpr StoreKey kDemo20Request = store_key("demo_2_0");
inline constexpr StoreKey kDeny = store_key("deny");
// "des" to "des5" look like one numbered series but their names give unrelated uses: a remark and
// its timer, a speed stage and bonus, and a lift's floor. Do not loop over them or clear them as a
// group without checking each use.
inline constexpr StoreKey kRemarkTimer = store_key("des");
inline constexpr StoreKey kRemark = store_key("des2");
inline constexpr StoreKey kSpeedStage = store_key("des3");
inline constexpr StoreKey kSpeedBonus = store_key("des4");
inline constexpr StoreKey kLiftFloor = store_key("des5");
// The plus at the end belongs to the text, as in the other room texts. "desert_23+" is listed as
// well but has no name here.
inline constexpr StoreKey kDesert25Marker = store_key("desert_25+");
// The texts speak of a desert puzzle and the names of boxes. The order is list, index, score, then
// a mark with x at the end, which is no coordinate.
inline constexpr StoreKey kBoxList = store_key("desertpuzzle");
inline constexpr StoreKey kBoxIndex = store_key("desertpuzzle2");
inline constexpr StoreKey kBoxScore = store_key("desertpuzzle3");
inline constexpr StoreKey kBoxPuzzleFirstTold = store_key("desertpuzzlex");
inline constexpr StoreKey kDetonatored = store_key("detonatored");
inline constexpr StoreKey kDifficulty = store_key("difficulty");
// As general as a text can be; kDoneFight is the separate "donefight".
inline constexpr StoreKey kSceneDone = store_key("done");
inline constexpr StoreKey kDoneFight = store_key("donefight");
// Three keys for the openers, apart from the door cues "door2" to "door5" and from "opensdoors"
// (kOpensDoors).
inline constexpr StoreKey kDoorOpener = store_key("dooropener");
inline constexpr StoreKey kDoorOpener2 = store_key("dooropener2");
inline constexpr StoreKey kDoorOpener3 = store_key("dooropener3");
inline constexpr StoreKey kDrawingMap = store_key("drawingmap");
inline constexpr StoreKey kDubJump = store_key("dubjump");
inline constexpr StoreKey kElectrico = store_key("electrico");
inline constexpr StoreKey kDunes1 = store_key("dunes1");
inline constexpr StoreKey kDunes2 = store_key("dunes2");
inline constexpr StoreKey kElectrifying = store_key("electrifying");
inline constexpr StoreKey kElevate = store_key("elevate");
inline constexpr StoreKey kElevatorUse = store_key("elevator_use");
inline constexpr StoreKey kElevatorUseX = store_key("elevator_use_x");
inline constexpr StoreKey kElroRequest = store_key("elro");
inline constexpr StoreKey kElro2Request = store_key("elro2");
inline constexpr StoreKey kElroCenter = store_key("elro_center");
// Text and name cross over here. "elro_score" is kElroAnswersScore, while the plain name
// kElroScore stands for "elrodebugscore". Mina's and the royal's scores follow the same scheme, so
// take care when going from a text to a name.
inline constexpr StoreKey kElroAnswersScore = store_key("elro_score");
// This is the one with debug in its text. kMinaScore and kRoyalScore are likewise the keys with
// debug in theirs.
inline constexpr StoreKey kElroScore = store_key("elrodebugscore");
inline constexpr StoreKey kEndTime1 = store_key("end_time1");
inline constexpr StoreKey kEndDemo = store_key("enddemo");
inline constexpr StoreKey kEndPauseKey = store_key("endpause");
inline constexpr StoreKey kEndPauseClock = store_key("endpause2");
// One underscore apart from kEndingVar, which is "end_var" and belongs to the ending's scene
// machine. Both texts are listed, so the compiler cannot tell a slip.
inline constexpr StoreKey kEndVar = store_key("endvar");
inline constexpr StoreKey kEndut = store_key("endut");
// The name repeats the three numbers of the text in the same order: 5, 2320, 544. Should the text
// change, the name has to follow, because nothing checks one against the other.
inline constexpr StoreKey kEnemy5At2320x544 = store_key("enemy-5-2320-544");
// The text is a bare "enter", but the name narrows it to a bed. It has no tie to the exit keys
// below.
inline constexpr StoreKey kBedEntry = store_key("enter");
inline constexpr StoreKey kErrorX = store_key("error_x");
inline constexpr StoreKey kErrorY = store_key("error_y");
inline constexpr StoreKey kEvent = store_key("event");
// The keys from here to kExitYAdd form one set, with an offset and an add for each axis. "exit",
// "exit2" and "exited" begin the same way but are named elsewhere and serve other purposes.
inline constexpr StoreKey kExitDir = store_key("exit_dir");
inline constexpr StoreKey kExitMapX = store_key("exit_mapx");
inline constexpr StoreKey kExitMapY = store_key("exit_mapy");
inline constexpr StoreKey kExitXOffset = store_key("exit_x_offset");
inline constexpr StoreKey kExitXAdd = store_key("exit_xadd");
inline constexpr StoreKey kExitYOffset = store_key("exit_y_offset");
inline constexpr StoreKey kExitYAdd = store_key("exit_yadd");
inline constexpr StoreKey kExpertise = store_key("expertise");
inline constexpr StoreKey kFacing = store_key("facing");
// Plain "file"; the loaded file's key is "loadedfile" (kLoadedFile).
inline constexpr StoreKey kFile = store_key("file");
inline constexpr StoreKey kFinalBattle = store_key("final_battle");
// The descent: the arena fights' counters, the final room's scene requests,
// the final battle's state that the story writes, the digital breakdown.
inline constexpr StoreKey kButtonMasher = store_key("buttonmasher");
inline constexpr StoreKey kButtonMasher2 = store_key("buttonmasher2");
inline constexpr StoreKey kCockAct1 = store_key("cockact1");
inline constexpr StoreKey kCockBlock = store_key("cockblock");
inline constexpr StoreKey kCockFight = store_key("cockfight");
inline constexpr StoreKey kCompletion = store_key("completion");
inline constexpr StoreKey kCrushing = store_key("crushing");
// The last digits present are 0, 2, 3, 5, 6 and 7. There is no 1 and no 4 in the list, so a gap in
// the names is not an omission to be filled by guesswork.
inline constexpr StoreKey kDemo666Trigger0 = store_key("demo_666_0");
inline constexpr StoreKey kDemo666Trigger2 = store_key("demo_666_2");
inline constexpr StoreKey kDemo666Trigger3 = store_key("demo_666_3");
inline constexpr StoreKey kDemo666Trigger5 = store_key("demo_666_5");
inline constexpr StoreKey kDemo666Trigger6 = store_key("demo_666_6");
inline constexpr StoreKey kDemo666Trigger7 = store_key("demo_666_7");
inline constexpr StoreKey kDescentKills = store_key("descent_kills");
// Named as a state rather than a count, despite its text; the next key, with a 2, is the second
// state.
inline constexpr StoreKey kDescentSpawnState = store_key("descent_spawns");
inline constexpr StoreKey kDescentSpawnState2 = store_key("descent_spawns2");
// Spelled unlike its neighbours: the others begin with "digital" or "digi" and a plain word, so a
// search for "digital" does not find this one.
inline constexpr StoreKey kDigitalEnd = store_key("digino");
inline constexpr StoreKey kDigitalSounds = store_key("digisounds");
// "digital", "digital2" and "digital3" stand for flashes, overlays and specks. They are three
// effects side by side, not three steps of one.
inline constexpr StoreKey kDigitalFlashes = store_key("digital");
inline constexpr StoreKey kDigitalOverlays = store_key("digital2");
inline constexpr StoreKey kDigitalSpecks = store_key("digital3");
inline constexpr StoreKey kDigitalRate = store_key("digitalrate");
inline constexpr StoreKey kExposeMina = store_key("expose_mina");
inline constexpr StoreKey kGoFight = store_key("gofight");
// A pair of opposites behind a number: "measure" rises and "measure2" sinks, by their names.
inline constexpr StoreKey kMeasureRise = store_key("measure");
inline constexpr StoreKey kMeasureSink = store_key("measure2");
inline constexpr StoreKey kRedBoss = store_key("redboss");
inline constexpr StoreKey kSkipToPhase3 = store_key("skiptophase3");
// The release of the final struggle's crashed body, written by its scene.
inline constexpr StoreKey kStruggleRelease = store_key("seeeed");
// The w in front marks the final battle, not the worm. The worm's animation keys have the plain
// texts "anim", "anim_add" and so on, so "wanim" and "anim" must not be taken for each other.
inline constexpr StoreKey kBattleAnim = store_key("wanim");
inline constexpr StoreKey kBattleAnimAdd = store_key("wanim_add");
inline constexpr StoreKey kBattleAnimLerp = store_key("wanim_lerp");
// kBattleAnimLerp, the X and the Y are three separate values; the one without an axis is not the
// sum or default of the other two.
inline constexpr StoreKey kBattleAnimLerpX = store_key("wanim_lerpx");
inline constexpr StoreKey kBattleAnimLerpY = store_key("wanim_lerpy");
inline constexpr StoreKey kBattleAnimSine = store_key("wanim_sine");
inline constexpr StoreKey kBattleAnimVar1 = store_key("wanim_var1");
inline constexpr StoreKey kBattleAnimVar2 = store_key("wanim_var2");
inline constexpr StoreKey kBattleAnimVar3 = store_key("wanim_var3");
inline constexpr StoreKey kBattleB2 = store_key("wb2");
// Read the pair as "wbod" with an axis behind it: "wbodx" is the x and "wbody" the y. Seen alone,
// the second looks like the word body.
inline constexpr StoreKey kBattleBodyX = store_key("wbodx");
inline constexpr StoreKey kBattleBodyY = store_key("wbody");
// The x of the arena's centre by its place in the set; the y has its own key, kBattleCenterY,
// declared further down with the attack order.
inline constexpr StoreKey kBattleCenter = store_key("wcenter");
inline constexpr StoreKey kBattleFloor = store_key("wfloor");
// The final area: the final battle's state keys, the Saturn fight's set-up
// mark and its running attack, and the leap of its boss.
inline constexpr StoreKey kBattleStart = store_key("wstart");
inline constexpr StoreKey kBattleSlime = store_key("wslime");
// Number 2 of this set, kBattleB2, is declared some lines above. The order of the declarations
// means nothing to the stores.
inline constexpr StoreKey kBattleB = store_key("wb");
inline constexpr StoreKey kBattleB3 = store_key("wb3");
inline constexpr StoreKey kBattleScroll = store_key("wscroll");
inline constexpr StoreKey kBattleShakes = store_key("wshakes");
inline constexpr StoreKey kBattlePhase = store_key("wphase");
inline constexpr StoreKey kBattleAttacks = store_key("wattacks");
// The final battle's arena centre y, red flash (255 none), hand damage
// (100 and more: wrecked), hang point of the body animations, and its attack
// order: the pool of attack ids, the order being played, the position in it
// and its length.
inline constexpr StoreKey kBattleCenterY = store_key("wcentery");
// Here 255 means no flash, so 0 is not the neutral value. Code that resets the battle has to write
// 255 to turn it off.
inline constexpr StoreKey kBattleRed = store_key("wred");
inline constexpr StoreKey kBattleHand = store_key("whand");
inline constexpr StoreKey kBattleHangX = store_key("whangx");
inline constexpr StoreKey kBattleHangY = store_key("whangy");
// Four texts that differ only by a number hold four kinds of value: the pool is "worder", the
// order being played "worder2", the position "worder3" and the length "worder4". Mixing up two of
// them would put a number where a list is expected.
inline constexpr StoreKey kBattleOrderPool = store_key("worder");
inline constexpr StoreKey kBattleOrder = store_key("worder2");
inline constexpr StoreKey kBattleOrderPosition = store_key("worder3");
inline constexpr StoreKey kBattleOrderLength = store_key("worder4");
inline constexpr StoreKey kCockRobin = store_key("cockrobin");
inline constexpr StoreKey kCockB1 = store_key("cockb1");
inline constexpr StoreKey kCockB2 = store_key("cockb2");
inline constexpr StoreKey kCockB3 = store_key("cockb3");
inline constexpr StoreKey kCockA = store_key("cocka");
// The leap's keys carry the "me-" prefix that the second stronghold's fights use as well. They are
// the same entries for whoever names them, so the values of one fight stand where another looks
// for its own.
inline constexpr StoreKey kLeapProgress = store_key("me-lerp");
// By its name a rate, although the text says bezier. The points of the leap are the three x and y
// pairs below: from, to and peak.
inline constexpr StoreKey kLeapRate = store_key("me-bezier");
inline constexpr StoreKey kLeapFromX = store_key("me-wasx");
inline constexpr StoreKey kLeapFromY = store_key("me-wasy");
inline constexpr StoreKey kLeapToX = store_key("me-gox");
inline constexpr StoreKey kLeapToY = store_key("me-goy");
inline constexpr StoreKey kLeapPeakX = store_key("me-peakx");
inline constexpr StoreKey kLeapPeakY = store_key("me-peaky");
// The Saturn fight's cycle, trail, glow, rocks and defeat.
inline constexpr StoreKey kCockAct2 = store_key("cockact2");
inline constexpr StoreKey kCockAct3 = store_key("cockact3");
inline constexpr StoreKey kCockAct4 = store_key("cockact4");
inline constexpr StoreKey kCockPhase = store_key("cockphase");
inline constexpr StoreKey kCockCharge = store_key("cockcharge");
inline constexpr StoreKey kCockJump = store_key("cockjump");
inline constexpr StoreKey kCockScroll = store_key("cockscroll");
inline constexpr StoreKey kCockGrounded = store_key("cockgrounded");
inline constexpr StoreKey kJumpJumps = store_key("jumpjumps");
inline constexpr StoreKey kCockTrail = store_key("cocktrail");
inline constexpr StoreKey kCockAnim = store_key("cockanim");
inline constexpr StoreKey kCockBlue = store_key("cockblue");
inline constexpr StoreKey kCockRocks = store_key("cockrocks");
inline constexpr StoreKey kCockDeath = store_key("cockdeath");
inline constexpr StoreKey kCockTurn = store_key("cockturn");
inline constexpr StoreKey kNoCockTurn = store_key("no_cockturn");
inline constexpr StoreKey kFinish = store_key("finishcutscene");
// An underscore makes the difference: "first_time" is this setting and "firsttime" is kFirstTime.
// Both compile in either place.
inline constexpr StoreKey kFirstTimeSetting = store_key("first_time");
inline constexpr StoreKey kFirstTime = store_key("firsttime");
inline constexpr StoreKey kFirstWorkbench = store_key("firstworkbench");
inline constexpr StoreKey kFitzBlitz = store_key("fitzblitz");
inline constexpr StoreKey kFitzOver = store_key("fitzover");
inline constexpr StoreKey kFitzroyFight = store_key("fitzroy_fight");
inline constexpr StoreKey kFlawedBoxPuzzle = store_key("flawed_boxpuzzle");
// The texts with "fmina" are one set, from here to kMinaShotClock. The many other Mina keys have
// texts of their own and are not reset along with these.
inline constexpr StoreKey kMinaSetUp = store_key("fmina");
inline constexpr StoreKey kMinaBehave = store_key("fmina_behave");
inline constexpr StoreKey kMinaBehaveClock = store_key("fmina_behave2");
// Four keys speak of Mina shooting: "fmina_shoot" here, "mina_shoot" (kMinaCityShotClock),
// "minashoot" (kWhiteMinaShoot) and "makeminashoot" (kMakeMinaShoot). They belong to different
// scenes.
inline constexpr StoreKey kMinaShotClock = store_key("fmina_shoot");
inline constexpr StoreKey kFolder = store_key("folder");
inline constexpr StoreKey kForceNight = store_key("forcenight");
inline constexpr StoreKey kForestTowerChoices = store_key("forest_tower_choices");
inline constexpr StoreKey kForestControl = store_key("forestcontrol");
inline constexpr StoreKey kFreshTrees = store_key("freshtrees");
inline constexpr StoreKey kFromA = store_key("from_a");
// Start coordinates without a side. The four keys below, with l and r at the end of their texts,
// are separate and used for the left and right.
inline constexpr StoreKey kFromX = store_key("from_x");
inline constexpr StoreKey kFromY = store_key("from_y");
// Where the final battle's outer side links meet, right and left.
inline constexpr StoreKey kFromXLeft = store_key("from_xl");
inline constexpr StoreKey kFromXRight = store_key("from_xr");
inline constexpr StoreKey kFromYLeft = store_key("from_yl");
inline constexpr StoreKey kFromYRight = store_key("from_yr");
inline constexpr StoreKey kSpaceFade = store_key("fucking_space_fade");
inline constexpr StoreKey kFuckLanding = store_key("fucklanding");
// The text says health and the name says width: what is kept under it is named as the size of a
// bar. kBossHearts is the separate "garbagebosshearts".
inline constexpr StoreKey kBossBarWidth = store_key("garbagebosshealth");
inline constexpr StoreKey kBossHearts = store_key("garbagebosshearts");
// Off and on are two entries, not one switch. Writing one does not clear the other, so code that
// wants one state has to deal with both.
inline constexpr StoreKey kGenOff = store_key("gen_off");
inline constexpr StoreKey kGenOn = store_key("gen_on");
inline constexpr StoreKey kGladForElro = store_key("glad_for_elro");
inline constexpr StoreKey kGoFerrier = store_key("go_ferrier");
inline constexpr StoreKey kGoRoom = store_key("goroom");
// Written with more o's than the text above it and with a 2. Copy it from the list instead of
// typing it.
inline constexpr StoreKey kGoRoom2 = store_key("goroooom2");
inline constexpr StoreKey kGoopey = store_key("goopey");
inline constexpr StoreKey kGotElse1 = store_key("gotelse1");
inline constexpr StoreKey kGotElse2 = store_key("gotelse2");
inline constexpr StoreKey kGotElse3 = store_key("gotelse3");
// The x at the end is no coordinate: by its name this is about leaving, while 1 to 3 are numbered
// partners.
inline constexpr StoreKey kGotElseLeave = store_key("gotelsex");
inline constexpr StoreKey kGotStuffs = store_key("gotstuffs");
inline constexpr StoreKey kGuideFlies = store_key("guideflies");
// The plain form, without a fight's prefix. kCornerGround, kMeGround and kMotherGround are the
// prefixed ones.
inline constexpr StoreKey kGround = store_key("ground");
inline constexpr StoreKey kGunUsed = store_key("gun_used");
inline constexpr StoreKey kGunpower = store_key("gunpower");
inline constexpr StoreKey kHalfChub = store_key("halfchub");  // the special held 30 ticks: a bomb flies farther
inline constexpr StoreKey kHannibalAlistair = store_key("hannibal_alistair");
inline constexpr StoreKey kHazardArmor = store_key("hazard_armor");
inline constexpr StoreKey kHeliBehave = store_key("heli_behave");  // the second encounter's next attack of its pair
inline constexpr StoreKey kHeliBehave2 = store_key("heli_behave2");  // its step of the attack cycle
inline constexpr StoreKey kHeliGoX = store_key("heli_gox");  // a steering request to the helicopter fight
inline constexpr StoreKey kHeliGoY = store_key("heli_goy");
inline constexpr StoreKey kHeliHealthBar = store_key("heli_healthbar");
inline constexpr StoreKey kHeliHp = store_key("heli_hp");
inline constexpr StoreKey kHeliMaxHp = store_key("heli_maxhp");
// Modes 3 and 4 are declared here and modes 1 and 2 after the top speed. The first of the four has
// no number in its text: "heli_mode".
inline constexpr StoreKey kHeliMode3 = store_key("heli_mode3");
inline constexpr StoreKey kHeliMode4 = store_key("heli_mode4");
inline constexpr StoreKey kHeliMoveMode = store_key("heli_movemode");
inline constexpr StoreKey kHeliMoveSpeed = store_key("heli_movespeed");
inline constexpr StoreKey kHeliShield = store_key("heli_shield");
inline constexpr StoreKey kHeliSpeed = store_key("heli_speed");
inline constexpr StoreKey kHeliText = store_key("heli_text");
inline constexpr StoreKey kHeliTopSpeed = store_key("heli_topspeed");
inline constexpr StoreKey kHeliMode = store_key("heli_mode");
inline constexpr StoreKey kHeliMode2 = store_key("heli_mode2");
inline constexpr StoreKey kHeliMoveAngle = store_key("heli_moveangle");
inline constexpr StoreKey kHeliMoveX = store_key("heli_movex");
inline constexpr StoreKey kHeliTilt = store_key("heli_tilt");
// A pair of present value and aim: "heli_volume1" is the volume and "heli_volume2" the target. The
// numbers alone do not show which one is to be heard.
inline constexpr StoreKey kHeliVolume = store_key("heli_volume1");
inline constexpr StoreKey kHeliTargetVolume = store_key("heli_volume2");
// Stands among the helicopter keys only by its place. The weather's other texts are "rain",
// "rainy" and "rainy2".
inline constexpr StoreKey kHardRain = store_key("hardrain");
inline constexpr StoreKey kHeliX = store_key("heli_x");
inline constexpr StoreKey kHeliY = store_key("heli_y");
inline constexpr StoreKey kHelloReaders = store_key("hello_readers");
// Progress of the help; "helper_bubbles" below shares the first letters only.
inline constexpr StoreKey kHelpProgress = store_key("help");
inline constexpr StoreKey kHelperBubbles = store_key("helper_bubbles");
inline constexpr StoreKey kHopCar = store_key("hopcar");
inline constexpr StoreKey kHoproll = store_key("hoproll");
// Room texts of this form are an area, an underscore, the room number and a plus. Leave out the
// plus and `store_key` stops the build. The names write Room instead, as in kCityRoom11 for
// "city_11+".
inline constexpr StoreKey kHouseRoom1 = store_key("house_1+");
inline constexpr StoreKey kHurted = store_key("hurted");
inline constexpr StoreKey kIdle = store_key("idle");
inline constexpr StoreKey kIntro = store_key("intro");
inline constexpr StoreKey kIntroSkipped = store_key("intro_skipped");
// Not one of the isi chain points: "isi_x" and "isi_y" are used by the nightmare and are called
// kChainFollowX and kChainFollowY.
inline constexpr StoreKey kIsiDesertLink = store_key("isi_desert_link");
inline constexpr StoreKey kItBegins = store_key("itbegins");
inline constexpr StoreKey kItemMessage = store_key("item_message");
inline constexpr StoreKey kIsi = store_key("isi");
inline constexpr StoreKey kJoypad = store_key("joypad");
inline constexpr StoreKey kJoySetting = store_key("joysetting");
inline constexpr StoreKey kKeyGet = store_key("keyget");
// The text is "keys"; "keyget" just above is another entry, and the numbered isi keys have texts
// of their own.
inline constexpr StoreKey kKeysHeld = store_key("keys");
inline constexpr StoreKey kKickbacking = store_key("kickbacking");
inline constexpr StoreKey kKillShoot = store_key("killshoot");
inline constexpr StoreKey kKillSpecial = store_key("killspecial");
// The exclamation mark is part of the text. It passes the list's check, which refuses capitals
// only, and it sorts before letters, digits and the underscore.
inline constexpr StoreKey kLasers2 = store_key("lasers!2");
inline constexpr StoreKey kLastSong = store_key("last_song");
inline constexpr StoreKey kLaunching = store_key("launching");
inline constexpr StoreKey kLaurelai = store_key("laurelai");
inline constexpr StoreKey kLeticiaBanner = store_key("leticia_banner");
inline constexpr StoreKey kLeticiaBanner2 = store_key("leticia_banner2");
inline constexpr StoreKey kLeticiaDone = store_key("leticia_done");
inline constexpr StoreKey kLeticiaNoBanner = store_key("leticia_nobanner");
inline constexpr StoreKey kLiftedBoxKey = store_key("lifted_boxkey");
inline constexpr StoreKey kLights1 = store_key("lights1");
inline constexpr StoreKey kLights2 = store_key("lights2");
inline constexpr StoreKey kLoadedSomething = store_key("loadedsomething");
inline constexpr StoreKey kLoadingAllSaves = store_key("loadingallsaves");
inline constexpr StoreKey kLockPress = store_key("lock_press");
inline constexpr StoreKey kLockSong = store_key("lock_song");
inline constexpr StoreKey kLockedGame = store_key("lockedgame");
inline constexpr StoreKey kLockWrenchAway = store_key("lockwrench_away");
// The intro is found here and not under "intro": the texts from "logos" to "logos_order" are its
// own, and kIntro and kIntroSkipped are separate.
inline constexpr StoreKey kIntroStarts = store_key("logos");
inline constexpr StoreKey kLogosClock = store_key("logos2");
inline constexpr StoreKey kLogosCount = store_key("logos_count");
inline constexpr StoreKey kLogosNum = store_key("logos_num");
inline constexpr StoreKey kLogosOrder = store_key("logos_order");
inline constexpr StoreKey kLoveText = store_key("lovetext");
inline constexpr StoreKey kLowerVolume = store_key("lower_volume");
// A number 2 that means something else again: "lower_volume" is the lowered volume's key and this
// one marks the ducking.
inline constexpr StoreKey kDucking = store_key("lower_volume2");
inline constexpr StoreKey kLunchroomRoyal = store_key("lunchroom_royal");
inline constexpr StoreKey kMadBlack = store_key("mad_black");
inline constexpr StoreKey kMadBlack2 = store_key("mad_black2");
inline constexpr StoreKey kMadBlack3 = store_key("mad_black3");
inline constexpr StoreKey kMadBlackSign = store_key("mad_black_sign");
// Two relatives are named with the title menu: kMakeASetting2 and kMakeASettingPad. The three
// texts share a beginning and nothing else that the stores know of.
inline constexpr StoreKey kMakeASetting = store_key("make_a_setting");
inline constexpr StoreKey kMakeCheckpoint = store_key("make_checkpoint");
inline constexpr StoreKey kMakeMenu = store_key("make_menu");
inline constexpr StoreKey kMakeDark = store_key("makedark");
inline constexpr StoreKey kMakeDark2 = store_key("makedark2");
inline constexpr StoreKey kMakeMinaShoot = store_key("makeminashoot");
inline constexpr StoreKey kMan = store_key("man");
inline constexpr StoreKey kMapIcons = store_key("map_icons");
inline constexpr StoreKey kMapIcons2 = store_key("map_icons2");
inline constexpr StoreKey kMapUpdated = store_key("map_updated");
inline constexpr StoreKey kMapLoad = store_key("mapload");
inline constexpr StoreKey kMapScrollY = store_key("mapscrolly");
// Three x keys and three y keys: the plain ones and those numbered 1 and 2. kMapZ has no numbered
// partners.
inline constexpr StoreKey kMapX = store_key("mapx");
inline constexpr StoreKey kMapX1 = store_key("mapx1");
inline constexpr StoreKey kMapX2 = store_key("mapx2");
inline constexpr StoreKey kMapY = store_key("mapy");
inline constexpr StoreKey kMapY1 = store_key("mapy1");
inline constexpr StoreKey kMapY2 = store_key("mapy2");
inline constexpr StoreKey kMapZ = store_key("mapz");
// The "me-" texts are shared property: the final area's leap, the second stronghold's fights and
// the worm all name some of them. Before giving one a new meaning, look for every constant that
// begins with kMe, kLeap or kWorm.
inline constexpr StoreKey kMeBehave1 = store_key("me-behave1");
inline constexpr StoreKey kMeGround = store_key("me-ground");
// First of six scratch keys for a running move. Numbers 2 to 4 and 5 to 6 are declared in two
// later groups, so clearing them all means gathering the names from three places.
inline constexpr StoreKey kMeMove1 = store_key("me-move1");
// The second stronghold's fights beside the shared "me-" keys: the
// behaviour's sub-phases, the defeat's clocks; the vanisher's fading,
// floors, gas and clocks; the swordbirds' bird waves, pace, closeness and
// taunts.
inline constexpr StoreKey kMeBehave2 = store_key("me-behave2");
inline constexpr StoreKey kMeBehave3 = store_key("me-behave3");
inline constexpr StoreKey kMeDeath2 = store_key("me-death2");
inline constexpr StoreKey kMeDeath3 = store_key("me-death3");
inline constexpr StoreKey kMeInvisible = store_key("me-invisible");
inline constexpr StoreKey kMeOpacity = store_key("me-opacity");
inline constexpr StoreKey kMeOpacity2 = store_key("me-opacity2");
// "me-floor", "me-floors" and "me-floorx" differ by one letter at the end. The grabber's floor
// keys, "me-followfloor" and "me-movefloor", and the fury's "me-ripfloor" are further entries.
inline constexpr StoreKey kMeFloor = store_key("me-floor");
inline constexpr StoreKey kMeFloors = store_key("me-floors");
inline constexpr StoreKey kMeFloorX = store_key("me-floorx");
inline constexpr StoreKey kMeTransforming = store_key("me-transforming");
inline constexpr StoreKey kMeTotalGone = store_key("me-totalgone");
inline constexpr StoreKey kMePhase = store_key("me-phase");
// Three gas keys with this prefix; the bare "gas" is kGasCue, a scene's cue.
inline constexpr StoreKey kMeGas = store_key("me-gas");
inline constexpr StoreKey kMeGas2 = store_key("me-gas2");
inline constexpr StoreKey kMeGassed = store_key("me-gassed");
// "me-starting" is not "me-start" (kMeStart), the set-up mark that other fights use.
inline constexpr StoreKey kMeStarting = store_key("me-starting");
inline constexpr StoreKey kMeNearby = store_key("me-nearby");
inline constexpr StoreKey kMePlaced = store_key("me-placed");
// Four numbered entries for the birds. "me-lessbirds" is separate and is not a fifth of them.
inline constexpr StoreKey kMeBirds1 = store_key("me-birds1");
inline constexpr StoreKey kMeBirds2 = store_key("me-birds2");
inline constexpr StoreKey kMeBirds3 = store_key("me-birds3");
inline constexpr StoreKey kMeBirds4 = store_key("me-birds4");
inline constexpr StoreKey kMeSpeed = store_key("me-speed");
// The prefix keeps this apart from the alien's "close" keys.
inline constexpr StoreKey kMeClose = store_key("me-close");
inline constexpr StoreKey kMeTalk = store_key("me-talk");
inline constexpr StoreKey kMeTalk2 = store_key("me-talk2");
inline constexpr StoreKey kMeLessBirds = store_key("me-lessbirds");
inline constexpr StoreKey kMeStrikes = store_key("me-strikes");
inline constexpr StoreKey kMechina = store_key("mechina");
inline constexpr StoreKey kMechinaDone = store_key("mechina_done");
inline constexpr StoreKey kMechText = store_key("mechtext");
inline constexpr StoreKey kMenu = store_key("menu");
inline constexpr StoreKey kMenu2 = store_key("menu2");
inline constexpr StoreKey kMenuBackdrop = store_key("menubackdrop");
inline constexpr StoreKey kMenuCreation = store_key("menucreation");
inline constexpr StoreKey kMenuCreationStep = store_key("menucreation2");
inline constexpr StoreKey kMenuIds = store_key("menuids");
// Ends in three u's and stands for an open submenu; "menu" and "menu2" are the keys before it.
inline constexpr StoreKey kSubmenuOpen = store_key("menuuu");
inline constexpr StoreKey kMinaExtraPoint = store_key("mina_extrapoint");
// As with the other two characters, the text with an underscore is the story's score, and
// kMinaScore is the one with debug in its text.
inline constexpr StoreKey kMinaStoryScore = store_key("mina_score");
inline constexpr StoreKey kMinaVisits = store_key("mina_visits");
inline constexpr StoreKey kMinaScore = store_key("minadebugscore");
inline constexpr StoreKey kMinaWaits = store_key("minawaits");
inline constexpr StoreKey kMinimap = store_key("minimap");
inline constexpr StoreKey kMist = store_key("mist");
inline constexpr StoreKey kMistOp = store_key("mistop");
inline constexpr StoreKey kMistX = store_key("mistx");
inline constexpr StoreKey kMoonTime = store_key("moontime");
inline constexpr StoreKey kMoonTime2 = store_key("moontime2");
inline constexpr StoreKey kMoonTime3 = store_key("moontime3");
inline constexpr StoreKey kMoonTime4 = store_key("moontime4");
inline constexpr StoreKey kMoonTimeEnd = store_key("moontimeend");
inline constexpr StoreKey kMoonTimeY = store_key("moontimey");
inline constexpr StoreKey kMovedBlowBlock = store_key("moved_blowblock");
inline constexpr StoreKey kMovedToPlace = store_key("moved_to_place");
inline constexpr StoreKey kMurderRate = store_key("murderrate");
inline constexpr StoreKey kMurderRate2 = store_key("murderrate2");
inline constexpr StoreKey kMusicVar = store_key("music_var");
inline constexpr StoreKey kMyronBar = store_key("myron_bar");
// A plus sign against a word: "newgame+" here, "newgameplus" in the next key. The names tell them
// apart: one is New Game Plus as such, the other that it is being played.
inline constexpr StoreKey kNewGamePlus = store_key("newgame+");
inline constexpr StoreKey kPlayingNewGamePlus = store_key("newgameplus");
inline constexpr StoreKey kNewPause = store_key("newpause");
// Its screens: the pause menu, and the demo's pause picture in its place.
inline constexpr double kPauseScreen = 25;
// A value for kNewPause, not a key: it has no text and no slot. Whole numbers this small are exact
// in a double, so comparing for equality is reliable.
inline constexpr double kDemoPauseScreen = 37;
// The got-item screen, which shows the lines of "gotelse1" and "gotelse2".
inline constexpr double kItemNoticeScreen = 13;
inline constexpr StoreKey kNewSong = store_key("newsong");
inline constexpr StoreKey kNight = store_key("night");
inline constexpr StoreKey kNightmareSet = store_key("nmset");
// Its dream sets, the shapes the nightmare's host takes.
inline constexpr double kWalkerDream = 1;
// The shapes run 1, 2, 3, 4 from the walker to the crawler, and none of them is 0. They are values
// of kNightmareSet; a new shape needs a number that is not yet used here.
inline constexpr double kFlyerDream = 2;
inline constexpr double kTriDream = 3;
inline constexpr double kCrawlerDream = 4;
inline constexpr StoreKey kNightmareStarted = store_key("nmstart");
// The nightmare stalks: the stage clock (its reserved values below), the
// countdowns of the stages' effects and of the camera's shake.
inline constexpr StoreKey kNightmareClock = store_key("nmadd");
// The first of three fixed points on the clock, in rising order: 5000, 5165 and 8000. They share
// the number line with the ordinary count, so a stage's own times have to keep clear of them.
inline constexpr double kStageEndRequested = 5000;
// Lies 165 above the requested end. Moving either number alone changes that distance.
inline constexpr double kNextStage = 5165;
// The highest of the three, 2835 above the next-stage value.
inline constexpr double kClockRestart = 8000;
inline constexpr StoreKey kNightmareEffect1 = store_key("nmeffect1");
// Each effect has its own countdown, and the shake has another one. Stopping a single one leaves
// the rest running.
inline constexpr StoreKey kNightmareEffect2 = store_key("nmeffect2");
inline constexpr StoreKey kNightmareEffect3 = store_key("nmeffect3");
inline constexpr StoreKey kNightmareShake = store_key("nmshake");
// Its stalk puzzles: the swinging nut's phase and the ticks since the last
// wrench strike on it, the drive left after a strike on a cog, and the
// chain cursors the mechanics keep.
inline constexpr StoreKey kNutPhase = store_key("movenut");
// Counts for the wrench and the nut. The texts "wrenchattacked" and "wrenchagain" are other keys.
inline constexpr StoreKey kWrenchStalk = store_key("wrench_stalk");
// The stalk's number closes the text in the whole set: "cog_stalk1", "x_stalk1", "y_stalk1" and
// "lerp_stalk1" concern stalk 1, and those ending in 2 stalk 2. The plain "stalks" is kStalks.
inline constexpr StoreKey kCogStalk1 = store_key("cog_stalk1");
inline constexpr StoreKey kCogStalk2 = store_key("cog_stalk2");
inline constexpr StoreKey kStalkX1 = store_key("x_stalk1");
inline constexpr StoreKey kStalkY1 = store_key("y_stalk1");
inline constexpr StoreKey kStalkX2 = store_key("x_stalk2");
inline constexpr StoreKey kStalkY2 = store_key("y_stalk2");
// The nightmare's host: the flyer's beam aim point on the floor and the
// point its chain follows, the petal counter of the weakened sets, the
// stalks' fullness that ends a dream, and the request for the next stage.
inline constexpr StoreKey kFlyerAimX = store_key("aimreds");
// The text begins like an isi key, but the group it belongs to is the nightmare's. Someone who
// cleans up "isi_" texts by their beginning would catch this one too.
inline constexpr StoreKey kChainFollowX = store_key("isi_x");
inline constexpr StoreKey kChainFollowY = store_key("isi_y");
inline constexpr StoreKey kPetalCounter = store_key("goodflower");
// Kept per stalk, so the end of a dream concerns two values, this and the next.
inline constexpr StoreKey kStalkFull1 = store_key("lerp_stalk1");
inline constexpr StoreKey kStalkFull2 = store_key("lerp_stalk2");
inline constexpr StoreKey kChangeDream = store_key("changedream");
// The keys with No in front are entries of their own. The list has no "deflect", "fade", "hide",
// "pause" or "platforms" whose opposite they could be, so there is nothing to keep in step with
// them.
inline constexpr StoreKey kNoDeflect = store_key("nodeflect");
inline constexpr StoreKey kNoFade = store_key("nofade");
// A second, separate entry beside "nofade", not a stronger value of the same one.
inline constexpr StoreKey kNoFade2 = store_key("nofade2");
inline constexpr StoreKey kNoGroundPound = store_key("nogroundpound");
inline constexpr StoreKey kNoHide = store_key("nohide");
inline constexpr StoreKey kNoPause = store_key("nopause");
inline constexpr StoreKey kNoPlatforms = store_key("noplatforms");
inline constexpr StoreKey kNoStackStock = store_key("nostackstock");
inline constexpr StoreKey kObjective = store_key("objective");
inline constexpr StoreKey kOddGustavo = store_key("odd_gustavo");
inline constexpr StoreKey kOption7 = store_key("option7");
inline constexpr StoreKey kPanning = store_key("panning");
inline constexpr StoreKey kParameter = store_key("parameter");
inline constexpr StoreKey kParty = store_key("party");
inline constexpr StoreKey kPartyAtShockwood = store_key("party_at_shockwood");
inline constexpr StoreKey kPartyCheck = store_key("party_check");
inline constexpr StoreKey kPetra = store_key("petra");
inline constexpr StoreKey kPetraOut = store_key("petra_out");
// Points 2 and 3 carry their number, and the remaining pair is plain "pointx" and "pointy". There
// is no "point1x" in the list.
inline constexpr StoreKey kPoint2X = store_key("point2x");
inline constexpr StoreKey kPoint2Y = store_key("point2y");
inline constexpr StoreKey kPoint3X = store_key("point3x");
inline constexpr StoreKey kPoint3Y = store_key("point3y");
inline constexpr StoreKey kPointX = store_key("pointx");
inline constexpr StoreKey kPointY = store_key("pointy");
inline constexpr StoreKey kPolaVonn = store_key("pola_vonn");
inline constexpr StoreKey kPlacements = store_key("placements");
inline constexpr StoreKey kPlacements2 = store_key("placements2");
inline constexpr StoreKey kPolaritySwitch = store_key("polarityswitch");
// The week, the love and the mechanic each have a key; the counter "polro" and kPolroGone are
// declared with the isi room scenes.
inline constexpr StoreKey kPolroChoice = store_key("polro_choice");
inline constexpr StoreKey kPolroLove = store_key("polro_love");
inline constexpr StoreKey kPolroMechanic = store_key("polro_mechanic");
inline constexpr StoreKey kPolroWeek = store_key("polro_week");
inline constexpr StoreKey kPoseRoyal = store_key("poseroyal");
inline constexpr StoreKey kPoseRoyal2 = store_key("poseroyal2");
inline constexpr StoreKey kPosition = store_key("position");
inline constexpr StoreKey kPowerupMenuWhotalk = store_key("powerup_menu_whotalk");
inline constexpr StoreKey kPowerups = store_key("powerups");
// "prevent_" and "preventing_" are two entries, one under each of these names. They differ in
// three letters in the middle, so check which one is meant.
inline constexpr StoreKey kPreventFinalSkip = store_key("prevent_finalskip");
inline constexpr StoreKey kPreventingFinalSkip = store_key("preventing_finalskip");
inline constexpr StoreKey kPride = store_key("pride");
inline constexpr StoreKey kPride2 = store_key("pride2");
inline constexpr StoreKey kQuadBop = store_key("quad_bop");
// Plural here, while "quad" is kQuad. "quad_bop", "damage_quads", "blowdoor_quads" and "demquads"
// make four more keys around the word.
inline constexpr StoreKey kQuads = store_key("quads");
inline constexpr StoreKey kQuitGame = store_key("quitgame");
inline constexpr StoreKey kRain = store_key("rain");
inline constexpr StoreKey kRainy = store_key("rainy");
inline constexpr StoreKey kRainy2 = store_key("rainy2");
inline constexpr StoreKey kReadingX = store_key("readingx");
inline constexpr StoreKey kReadingY = store_key("readingy");
inline constexpr StoreKey kRedBlockDeath = store_key("redblock_death");
// Eye number, then axis. kRedEyes1 further down is "redeyes1", with an s, and is a clock rather
// than a place.
inline constexpr StoreKey kRedEye1X = store_key("redeye1x");
inline constexpr StoreKey kRedEye1Y = store_key("redeye1y");
inline constexpr StoreKey kRedEye2X = store_key("redeye2x");
inline constexpr StoreKey kRedEye2Y = store_key("redeye2y");
inline constexpr StoreKey kRememberPurchase = store_key("rememberpurchase");
inline constexpr StoreKey kReviveStackSlot = store_key("revivestackslot");
// The bare word; the city boss has "mo_rock" and "mo_rockmaker" of its own.
inline constexpr StoreKey kRock = store_key("rock");
inline constexpr StoreKey kRocksBashed = store_key("rocksbashed");
inline constexpr StoreKey kRouletteMode = store_key("roulette_mode");
// Mode, time and type together describe one roulette, so a reset has to cover the three of them.
inline constexpr StoreKey kRouletteTime = store_key("roulette_time");
inline constexpr StoreKey kRouletteType = store_key("roulette_type");
// The choices' score is the text with the underscore. kRoyalScore below is "royaldebugscore".
inline constexpr StoreKey kRoyalChoiceScore = store_key("royal_score");
inline constexpr StoreKey kRoyalScore = store_key("royaldebugscore");
inline constexpr StoreKey kSadRobin = store_key("sad_robin");
// The text has no readable meaning, so only the name tells the use. Copy it letter by letter:
// kFastForwardOff has another such text that begins with the same four letters.
inline constexpr StoreKey kPoundWithAttack = store_key("sdjhbfsued");
inline constexpr StoreKey kSecondFight = store_key("secondfight");
inline constexpr StoreKey kSetAreaAndMusic = store_key("set_area_and_music");
// Named for what it asks, applying the volume, while the value it concerns has a text of its own,
// "lower_volume".
inline constexpr StoreKey kApplyVolume = store_key("set_lower_volume");
inline constexpr StoreKey kSetMusic = store_key("set_music");
// The names of most settings keep their number. In the list "setting10" and "setting11" come
// before "setting3", since texts are compared character by character.
inline constexpr StoreKey kSetting10 = store_key("setting10");
// The exception among the numbered settings: the name says confirm, and nothing in it shows that
// the text is "setting11".
inline constexpr StoreKey kSettingConfirm = store_key("setting11");
inline constexpr StoreKey kSetting3 = store_key("setting3");
inline constexpr StoreKey kSetting4 = store_key("setting4");
inline constexpr StoreKey kSetting6 = store_key("setting6");
// Not kOption7, whose text is "option7".
inline constexpr StoreKey kSetting7 = store_key("setting7");
// The texts from here to kWasteland begin with "sh_", which the names leave out. That makes short
// names such as kTower, kMountain and kFinale, which are stores' keys and neither areas nor
// numbers.
inline constexpr StoreKey kBlockrock = store_key("sh_blockrock");
// The name says second stronghold and the text "sh_concernb". "sh_concern", without the b, is
// listed too but has no name here.
inline constexpr StoreKey kSecondStronghold = store_key("sh_concernb");
inline constexpr StoreKey kCityArea = store_key("sh_cityone");
inline constexpr StoreKey kSelectedExtra = store_key("sh_extra");
inline constexpr StoreKey kFinale = store_key("sh_finale");
inline constexpr StoreKey kIsilugar = store_key("sh_isilugar");
inline constexpr StoreKey kShockwood = store_key("sh_shockwood");
inline constexpr StoreKey kTower = store_key("sh_tower");
inline constexpr StoreKey kMountain = store_key("sh_mountain");
inline constexpr StoreKey kWasteland = store_key("sh_wasteland");
inline constexpr StoreKey kShakeo = store_key("shakeo");
// The text is "shakesing". "shakeo", "shaker", "shaking" and "shakesound" are four other keys, and
// the first letters are all they are sure to have in common.
inline constexpr StoreKey kShake = store_key("shakesing");
inline constexpr StoreKey kShakeSound = store_key("shakesound");  // the house rumble's level in dB
inline constexpr StoreKey kShockedAsh = store_key("shockedash");
inline constexpr StoreKey kShowComponents = store_key("showcomponents");
inline constexpr StoreKey kSilencing = store_key("silencing");
// Ten keys describe one dash, and all of their texts begin with "silverdash_". Start and end are
// held as X1, Y1 and X2, Y2, so a new dash has to replace all four coordinates together.
inline constexpr StoreKey kSilverDashDashing = store_key("silverdash_dashing");
inline constexpr StoreKey kSilverDashDoneX = store_key("silverdash_donex");
inline constexpr StoreKey kSilverDashDoneY = store_key("silverdash_doney");
inline constexpr StoreKey kSilverDashFast = store_key("silverdash_fast");
inline constexpr StoreKey kSilverDashStartEnd = store_key("silverdash_startend");
inline constexpr StoreKey kSilverDashTravel = store_key("silverdash_travel");
inline constexpr StoreKey kSilverDashX1 = store_key("silverdash_x1");
inline constexpr StoreKey kSilverDashX2 = store_key("silverdash_x2");
inline constexpr StoreKey kSilverDashY1 = store_key("silverdash_y1");
inline constexpr StoreKey kSilverDashY2 = store_key("silverdash_y2");
inline constexpr StoreKey kSkippedToRoom = store_key("skipped_to_room");
inline constexpr StoreKey kSkippedIt = store_key("skippedit");
// The text gives no clear sign of a request; the name does. kSkipScene is the numbered partner.
inline constexpr StoreKey kSkipRequest = store_key("skippo");
inline constexpr StoreKey kSkipScene = store_key("skippo2");
inline constexpr StoreKey kSkyFade = store_key("sky");
inline constexpr StoreKey kSlides = store_key("slides");
// The order of the slots and a second one beside it. "stackslots" is kStackSlots, and none of
// these has to do with the cache slot inside a key.
inline constexpr StoreKey kSlotOrder = store_key("slotorder");
inline constexpr StoreKey kSlotOrder2 = store_key("slotorder2");
inline constexpr StoreKey kSmooker = store_key("smooker");
inline constexpr StoreKey kSnow = store_key("snow");
inline constexpr StoreKey kSnow2 = store_key("snow2");
// A direction, kept apart from the two amounts "snow" and "snow2". "snowshow" is a scene's key.
inline constexpr StoreKey kSnowDir = store_key("snowdir");
inline constexpr StoreKey kSoldierFriend = store_key("soldier_friend");
inline constexpr StoreKey kSoundDown = store_key("sounddown");
inline constexpr StoreKey kSpaceHomeward = store_key("space_homeward");
inline constexpr StoreKey kSpawnCount = store_key("spawncount");
// By its name the present rate. The rate aimed at and the acceleration are "spinspeed"
// (kSpinTarget) and "spinaccel" (kSpinAccel), which belong to the Omega sequence.
inline constexpr StoreKey kSpinRate = store_key("spin");
inline constexpr StoreKey kStackActive = store_key("stackactive");
inline constexpr StoreKey kStackCharge = store_key("stackcharge");
inline constexpr StoreKey kStackSlots = store_key("stackslots");
inline constexpr StoreKey kStalks = store_key("stalks");
// "startdemo", "startdemo2" and "startdemotext" are three entries; the last is named with the
// title menu.
inline constexpr StoreKey kStartDemo = store_key("startdemo");
inline constexpr StoreKey kStartDemo2 = store_key("startdemo2");
// One of many start texts. "startash", "startboss", "startfight", "startinti", "startx" and the
// bare "start" all begin alike and serve different scenes.
inline constexpr StoreKey kStartIt = store_key("startit");
inline constexpr StoreKey kStarz = store_key("starz");
inline constexpr StoreKey kStatueType = store_key("statuetype");
inline constexpr StoreKey kStatus = store_key("status");
inline constexpr StoreKey kStaySafe = store_key("stay_safe");
inline constexpr StoreKey kStones = store_key("stones");
inline constexpr StoreKey kStopNoDebug = store_key("stop_nodebug");
inline constexpr StoreKey kStopNoise = store_key("stopnoise");
inline constexpr StoreKey kStopOrangeClouds = store_key("stoporangeclouds");
inline constexpr StoreKey kStopQuickExit = store_key("stopquickexit");
inline constexpr StoreKey kStopText = store_key("stoptext");
inline constexpr StoreKey kSubtractive = store_key("subtractive");
// The four texts of this group begin with "subtractive", but three of the names drop the word: the
// level kept, the goal and the speed. Someone who sees only kGoal in event code has to look here
// to find the group.
inline constexpr StoreKey kLevelKept = store_key("subtractive2");
inline constexpr StoreKey kGoal = store_key("subtractive_goal");
// Not the text "speed", which has the longer name kSpeedKey. Taking kSpeed for it would reach
// "subtractive_speed".
inline constexpr StoreKey kSpeed = store_key("subtractive_speed");
inline constexpr StoreKey kSwitchCheck = store_key("switchcheck");
inline constexpr StoreKey kTeslaSound = store_key("tesla_sound");
inline constexpr StoreKey kTeslaSpark = store_key("tesla_spark");
inline constexpr StoreKey kTestTalk = store_key("testtalk");
// A wait that goes with the talk in the key above, though its text only adds a 2.
inline constexpr StoreKey kTestTalkWait = store_key("testtalk2");
inline constexpr StoreKey kTextinger = store_key("textinger");
inline constexpr StoreKey kTextinger2 = store_key("textinger2");
// The save has a mark and a step, both behind "textinger_save"; the two earlier keys are separate
// from it.
inline constexpr StoreKey kTextingerSave = store_key("textinger_save");
inline constexpr StoreKey kTextingerSaveStep = store_key("textinger_save_step");
inline constexpr StoreKey kTheConcern = store_key("theconcern");
inline constexpr StoreKey kTime = store_key("time");
inline constexpr StoreKey kTitle = store_key("title");
inline constexpr StoreKey kToken1 = store_key("token1");
inline constexpr StoreKey kToken2 = store_key("token2");
inline constexpr StoreKey kTokenCount = store_key("tokencount");
inline constexpr StoreKey kToloAdd = store_key("tolo_add");
inline constexpr StoreKey kToloMode = store_key("tolo_mode");
// Three causes of a stun and, below, the plain "tolo_stuns". The list does not link the sum to its
// parts, so code that counts one has to see to the other.
inline constexpr StoreKey kToloStunBoom = store_key("tolo_stun_boom");
inline constexpr StoreKey kToloStunShot = store_key("tolo_stun_shot");
inline constexpr StoreKey kToloStunWrench = store_key("tolo_stun_wrench");
inline constexpr StoreKey kToloStuns = store_key("tolo_stuns");
inline constexpr StoreKey kToloThrowTime = store_key("tolo_throwtime");
inline constexpr StoreKey kToolChoice = store_key("toolchoice");
inline constexpr StoreKey kTools = store_key("tools");
inline constexpr StoreKey kTopLeftHudHop = store_key("toplefthudhop");
inline constexpr StoreKey kTopLeftHudShake = store_key("toplefthudshake");
inline constexpr StoreKey kTopLeftHudX = store_key("toplefthudx");
// Y and Y2 are two values for the same panel, while there is only one X.
inline constexpr StoreKey kTopLeftHudY = store_key("toplefthudy");
inline constexpr StoreKey kTopLeftHudY2 = store_key("toplefthudy2");
inline constexpr StoreKey kTowercellQuestion = store_key("towercell_question");
inline constexpr StoreKey kTown3 = store_key("town3");
inline constexpr StoreKey kTranscendRoyal = store_key("transcend_royal");
// "train" alone. "trainspeed" is the next key, and "trainy" and "trainy2" belong to set pieces
// elsewhere.
inline constexpr StoreKey kTrain = store_key("train");
inline constexpr StoreKey kTrainSpeed = store_key("trainspeed");
inline constexpr StoreKey kTransition1 = store_key("transition1");
inline constexpr StoreKey kTransition2 = store_key("transition2");
inline constexpr StoreKey kTransitionMusic = store_key("transition_music");
// The room that was left, as the name says more plainly than "transition_wasroom".
inline constexpr StoreKey kRoomLeft = store_key("transition_wasroom");
inline constexpr StoreKey kTransitioned = store_key("transitioned");
// Shortened in the text: "transitype" and not "transition_type". A search for "transition" misses
// it.
inline constexpr StoreKey kTransitionType = store_key("transitype");
// Four texts turn on the number of e's and an s: "tree", "treeee", "treeees" and, with its own
// word in front, "freshtrees". Take them from the names, as a miscounted letter may be another
// valid key.
inline constexpr StoreKey kTreeees = store_key("treeees");
// Grows the tree, by its name, and the next key with more e's sinks it. Confusing the two would
// ask for the opposite.
inline constexpr StoreKey kGrowMotherTree = store_key("tree");
inline constexpr StoreKey kSinkMotherTree = store_key("treeee");
// The base of a set whose texts go on with "tremors_" and a word. A request that is to be cleared
// fully has to cover the others as well.
inline constexpr StoreKey kTremors = store_key("tremors");
// "tremors_count" counts the jolts, as the name makes clear.
inline constexpr StoreKey kTremorsJolts = store_key("tremors_count");
inline constexpr StoreKey kTremorsLast = store_key("tremors_last");
inline constexpr StoreKey kTremorsParticles = store_key("tremors_particles");
inline constexpr StoreKey kTremorsPrevent = store_key("tremors_prevent");
inline constexpr StoreKey kTremorsSeverity = store_key("tremors_severity");
// A mark that the rumble has sounded, by its name, rather than a volume or a sound's identity.
inline constexpr StoreKey kTremorsRumbled = store_key("tremors_sound");
inline constexpr StoreKey kTremorsWait = store_key("tremors_wait");
inline constexpr StoreKey kTriggerBlack = store_key("trigger_black");
inline constexpr StoreKey kTurkosa = store_key("turkosa");
inline constexpr StoreKey kTurn = store_key("turn");
// A second entry beside "turn". Only the first is shared with the chase of house room 6.
inline constexpr StoreKey kTurn2 = store_key("turn2");
inline constexpr StoreKey kTweakFill = store_key("tweakfill");
inline constexpr StoreKey kTweakPercent = store_key("tweakpercent");
// Underscores in this text, none in "tweakfill" and "tweakpercent". The list also has
// "tweak_own_16" and "tweak_own_17", which have no names here.
inline constexpr StoreKey kTweakWasUsed = store_key("tweak_was_used");
inline constexpr StoreKey kTweaksPlain = store_key("tweaksplain");
inline constexpr StoreKey kGameOverClock = store_key("udead");
inline constexpr StoreKey kUsedElevator = store_key("used_elevator");
// The names say swap where the texts say "usu_". Four further texts with this beginning, for the
// npc's and the player's x and y, are in the list without a name. kSwapLineX and kSwapSweeps are
// not part of this set.
inline constexpr StoreKey kSwapAdd = store_key("usu_add");
inline constexpr StoreKey kSwapLerp = store_key("usu_lerp");
// Holds a saved value, by its name: whoever overwrites it during a swap loses what was to be
// restored at the end.
inline constexpr StoreKey kSwapSavedDim = store_key("usu_sub");
inline constexpr StoreKey kVariable = store_key("variable");
inline constexpr StoreKey kVillage17 = store_key("village17");
inline constexpr StoreKey kWaitArea = store_key("waitarea");
inline constexpr StoreKey kWaitingPause = store_key("waitingpause");
inline constexpr StoreKey kWaitSounds = store_key("waitsounds");
inline constexpr StoreKey kWaitTweakLore = store_key("waittweaklore");
// The text is only "wall"; the name says that it opens the left one in a fight.
inline constexpr StoreKey kOpenLeftFightWall = store_key("wall");
inline constexpr StoreKey kWarps = store_key("warps");
inline constexpr StoreKey kWeekText = store_key("weektext");
inline constexpr StoreKey kWhatMenu = store_key("whatmenu");
inline constexpr StoreKey kWindy = store_key("windy");
// "wrenchagain", "wrenchattacked", "wrenchplus" and "wrenchplus2" are four entries, apart from the
// nightmare's "wrench_stalk".
inline constexpr StoreKey kWrenchAgain = store_key("wrenchagain");
inline constexpr StoreKey kWrenchAttacked = store_key("wrenchattacked");
inline constexpr StoreKey kWrenchPlus = store_key("wrenchplus");
inline constexpr StoreKey kWrenchPlus2 = store_key("wrenchplus2");
// A text of one letter is still compared as a whole, so it matches neither "xaim" nor "x_stalk1".
// Being this general, it is best used through its name.
inline constexpr StoreKey kMenuX = store_key("x");
inline constexpr StoreKey kMenuY = store_key("y");
inline constexpr StoreKey kYesNoX = store_key("yesnox");
// The title menu, leaving the title, the save writer and the save-slot screen.
inline constexpr StoreKey kApplied = store_key("applied");
inline constexpr StoreKey kChangePad = store_key("changepad");
// The exit's clock is "exit" and its kind "exit2". The room exit's values, "exit_dir" and the
// rest, form another set.
inline constexpr StoreKey kExitClock = store_key("exit");
inline constexpr StoreKey kExitKind = store_key("exit2");
inline constexpr StoreKey kLastSaveSlotKey = store_key("lastsaveslot");
inline constexpr StoreKey kLoadedFile = store_key("loadedfile");
// Number 2 of "make_a_setting", declared far from the first because the group is sorted within
// itself.
inline constexpr StoreKey kMakeASetting2 = store_key("make_a_setting2");
inline constexpr StoreKey kMakeASettingPad = store_key("make_a_setting_pad");
inline constexpr StoreKey kMakeSave = store_key("makesave");
inline constexpr StoreKey kMenu4Pos = store_key("menu4pos");
inline constexpr StoreKey kReadyToSet = store_key("ready_to_set");
inline constexpr StoreKey kSelection = store_key("selection");
inline constexpr StoreKey kSlidesX = store_key("slidesx");
inline constexpr StoreKey kSlidesX2 = store_key("slidesx2");
inline constexpr StoreKey kSlidesY = store_key("slidesy");
inline constexpr StoreKey kSlidesY2 = store_key("slidesy2");
inline constexpr StoreKey kStartDemoText = store_key("startdemotext");
// The shortest of the three; "zinaida_done" and "zinaidaaa" follow as done mark and trigger.
inline constexpr StoreKey kZinaida = store_key("zinaida");
inline constexpr StoreKey kZinaidaDone = store_key("zinaida_done");
inline constexpr StoreKey kZinaidaTrigger = store_key("zinaidaaa");
// The isi room scenes: Polro's counter and the answers to his questions, the
// answer to Mina's question, the key notice, and the closing arena.
inline constexpr StoreKey kGotIsiKey = store_key("got_isi_key");
inline constexpr StoreKey kIsiLightUp = store_key("isi_lightup");
inline constexpr StoreKey kIsiFight1 = store_key("isifight1");
// The bare counter. Its text begins those of kPolroGone, kPolroChoice and the others, which no
// lookup confuses, since whole texts are compared.
inline constexpr StoreKey kPolro = store_key("polro");
inline constexpr StoreKey kPolroGone = store_key("polro_gone");
inline constexpr StoreKey kWhoToldConcern = store_key("who_told_concern");
// The middle areas' stories: the isi keys' and Mina's marks, the boss room's
// triggers and the White's timers; the wood's ferrier house; the tower's keys.
inline constexpr StoreKey kMinaCaught = store_key("caught_mina");
inline constexpr StoreKey kIsiMinaChoices = store_key("isi_mina_choices");
inline constexpr StoreKey kIsiMinaImpress = store_key("isi_mina_impress");
inline constexpr StoreKey kIsiBoss = store_key("isiboss");
inline constexpr StoreKey kTrivialDoor = store_key("-trivialdoor");
// Goes on with 3 and 4; the list has no "movetown2". The mark that the move is done has a text of
// a different kind, under kMoveTownDone.
inline constexpr StoreKey kMoveTown = store_key("movetown");
inline constexpr StoreKey kMoveTown3 = store_key("movetown3");
inline constexpr StoreKey kMoveTown4 = store_key("movetown4");
inline constexpr StoreKey kStopInti = store_key("stop_inti");
inline constexpr StoreKey kWhiteCue = store_key("white");
// Cues 3 to 5 continue with the second half of the area, near the carver and spear keys.
inline constexpr StoreKey kWhiteCue2 = store_key("white2");
// The isi boss room: its one-shot scene triggers ("door" is kShuttleDoor),
// the Inti fight's state, the floor tiles' blink and the White's boss bar.
inline constexpr StoreKey kIntiButtonsRaised = store_key("-intibuttons");
// Unreadable text, so the name is the only guide. It must match the list exactly, and a search for
// "movetown" will not find it.
inline constexpr StoreKey kMoveTownDone = store_key("adasfasgasg");
inline constexpr StoreKey kCheckIfOn = store_key("check_if_on");
// Begins with 2, because the first text, plain "door", bears the name kShuttleDoor. Code that
// clears the door cues of this room has to know that shared entry.
inline constexpr StoreKey kDoorCue2 = store_key("door2");
inline constexpr StoreKey kDoorCue3 = store_key("door3");
inline constexpr StoreKey kDoorCue4 = store_key("door4");
inline constexpr StoreKey kDoorCue5 = store_key("door5");
inline constexpr StoreKey kFlashTileAge = store_key("flashtileage");
inline constexpr StoreKey kHighlightCog = store_key("highlightcog");
inline constexpr StoreKey kIntiBar = store_key("inti_bar");
inline constexpr StoreKey kIntiCharacter = store_key("inti_character");
inline constexpr StoreKey kIntiCoptrollers = store_key("inti_coptrollers");
inline constexpr StoreKey kIntiDeath = store_key("inti_death");
inline constexpr StoreKey kIntiGo = store_key("inti_go");
// A target x. "inti_go" before it and "inti_moveto" below are separate keys.
inline constexpr StoreKey kIntiGoX = store_key("inti_gox");
inline constexpr StoreKey kIntiHp = store_key("inti_hp");
// Two health entries for one fight; the names do not say how they relate, so change neither
// without looking at its readers.
inline constexpr StoreKey kIntiHp2 = store_key("inti_hp2");
inline constexpr StoreKey kIntiHurt = store_key("inti_hurt");
inline constexpr StoreKey kIntiInMiddle = store_key("inti_inmiddle");
inline constexpr StoreKey kIntiMode = store_key("inti_mode");
inline constexpr StoreKey kIntiMoveTo = store_key("inti_moveto");
inline constexpr StoreKey kIntiNoFlash = store_key("inti_noflash");
inline constexpr StoreKey kIntiShock = store_key("inti_shock");
// Beside "inti_shock" and this one there are "shocking" and "keeptheshock". Only the last is
// tested by its presence, as its own comment says.
inline constexpr StoreKey kIntiShock2 = store_key("inti_shock2");
inline constexpr StoreKey kIntiSideBehave = store_key("inti_sidebehave");
inline constexpr StoreKey kIntiSides = store_key("inti_sides");
inline constexpr StoreKey kIntiSign = store_key("inti_sign");
inline constexpr StoreKey kIntiStart = store_key("inti_start");
// While present the Inti fight's shock does not run out.
inline constexpr StoreKey kKeepTheShock = store_key("keeptheshock");
inline constexpr StoreKey kNoPower = store_key("nopower");
inline constexpr StoreKey kSaveIt = store_key("saveit");
inline constexpr StoreKey kShocking = store_key("shocking");
// The words are the same as in kIntiStart, the other way round: "startinti" here and "inti_start"
// there. kStopInti, "stop_inti", is a third entry and does not undo either of them by itself.
inline constexpr StoreKey kStartInti = store_key("startinti");
// The White's encounter in area "isi": which attack came last (0 the
// glasses, 1 the pointing dash) and the glasses' pattern; the glasses'
// end countdown; the punches landed (5 more after the last) against the
// number that wins; two keys it only inserts.
inline constexpr StoreKey kWhiteGlasses = store_key("glasses");
// Only the attack choice is in "glasses"; the pattern has this key. The countdown that ends the
// attack is "endglasses".
inline constexpr StoreKey kWhiteGlassesPattern = store_key("glasses2");
inline constexpr StoreKey kWhiteEndGlasses = store_key("endglasses");
inline constexpr StoreKey kWhiteSeeds = store_key("seeds");
// The number to reach, compared with kWhiteSeeds. As 5 more are added after the last punch, the
// count can stand above this value, so a test for equality alone would not be enough.
inline constexpr StoreKey kWhiteSeedsToWin = store_key("seeds2");
inline constexpr StoreKey kWhiteHealthLoss = store_key("healthloss");
// One of the two keys that are only inserted here. The similar "mina_shoot" and "makeminashoot"
// belong to other scenes.
inline constexpr StoreKey kWhiteMinaShoot = store_key("minashoot");
inline constexpr StoreKey kWhiteyWhite = store_key("whiteywhite");
// The forest's cave boss room: the two pull points, the floor line and the
// rope's, the pull sound's request, the strips' tremble and easing rate,
// and the scene's cues for the pull machine and the grab ("balls" is
// kHouseReturn).
inline constexpr StoreKey kPullX1 = store_key("pullx1");
// Each pull point has an x, a y and a w, declared point by point. In the list the order is by
// letter: both w's, both x's, both y's.
inline constexpr StoreKey kPullY1 = store_key("pully1");
inline constexpr StoreKey kPullW1 = store_key("pullw1");
inline constexpr StoreKey kPullX2 = store_key("pullx2");
inline constexpr StoreKey kPullY2 = store_key("pully2");
inline constexpr StoreKey kPullW2 = store_key("pullw2");
// Two heights: "basey" is the floor's and "basey2" the rope's. The number does not stand for a
// second floor.
inline constexpr StoreKey kCaveFloorY = store_key("basey");
inline constexpr StoreKey kCaveRopeY = store_key("basey2");
// The pull sound's request. "sound" and "sounddown" are other keys.
inline constexpr StoreKey kSounding = store_key("sounding");
inline constexpr StoreKey kShaking = store_key("shaking");
inline constexpr StoreKey kMultip = store_key("multip");
inline constexpr StoreKey kPrutt = store_key("prutt");
inline constexpr StoreKey kBlubber = store_key("blubber");
// The forest's carver machine room: the arena closed, the boss scene
// started, the fight won (1) and closed (2); the scenes' cues to show the
// parts, start the chase camera and fill the stack slots.
inline constexpr StoreKey kForestCarverClosed = store_key("-forest_carver");
// Here the dash decides: "-forest_carver" is kForestCarverClosed and this undashed one starts the
// scene. In the next two keys it is number 9 that has the dash and number 3 that has none, though
// the names show no difference.
inline constexpr StoreKey kForestCarver = store_key("forest_carver");
inline constexpr StoreKey kForestCarver9 = store_key("-forest_carver9");
inline constexpr StoreKey kForestCarver3 = store_key("forest_carver3");
inline constexpr StoreKey kFanny = store_key("fanny");
inline constexpr StoreKey kFanny2 = store_key("fanny2");
inline constexpr StoreKey kFanny3 = store_key("fanny3");
// A quads key in a scene of its own; the common ones are kQuads and kQuad.
inline constexpr StoreKey kDemQuads = store_key("demquads");
// The forest's Ash room: the way into area "concern", Ash's arrows, and the
// scenes' cues to show her, open the doorway and start the sneaking.
inline constexpr StoreKey kEnterConcernFlag = store_key("-enter_concern");
// Into the area, against "-enter_concern" for the flag above it: two wordings and two entries.
inline constexpr StoreKey kIntoConcern = store_key("into_concern");
inline constexpr StoreKey kAshArrows = store_key("asharrows");
inline constexpr StoreKey kSeeAsh = store_key("seeash");
inline constexpr StoreKey kDoorway = store_key("doorway");
inline constexpr StoreKey kStartAsh = store_key("startash");
inline constexpr StoreKey kFerrier = store_key("ferrier");
inline constexpr StoreKey kFerrierFirst = store_key("ferrier_first");
// The dash is in the text although the name has no Flag. "chemico" alone is kChemico, and
// "-splitup_chemico" is a third.
inline constexpr StoreKey kFerrierChemico = store_key("-ferrier_chemico");
inline constexpr StoreKey kTowerKeys = store_key("towerkeys");
// Area "tower": the cell block's opening and the prisoners, the crafter,
// the watchman battles and the roadblock doors, the gun, the silver
// elevator, the theater and the black tower with its doors and the cues
// of its scenes.
inline constexpr StoreKey kTowerStart = store_key("tower_start");
inline constexpr StoreKey kTowerPrisonHelp = store_key("towerprisonhelp");
// The flag and kTowerPrisonKeyGet have texts that begin alike but for the dash. Having the one
// does not set the other.
inline constexpr StoreKey kTowerPrisonKeyFlag = store_key("-towerprisonkey");
inline constexpr StoreKey kTowerPrisonSeeds = store_key("towerprisonseeds");
inline constexpr StoreKey kButtKey = store_key("buttkey");
// "leaved" is not the cue "leave" (kLeaveCue) nor "leaving" (kWormLeaving).
inline constexpr StoreKey kLeaved = store_key("leaved");
// The same two words in the other order make the next key: "-tower_tolo" and "-tolo_tower". The
// names keep the order of the texts, so compare it when reading.
inline constexpr StoreKey kTowerToloFlag = store_key("-tower_tolo");
inline constexpr StoreKey kToloTowerFlag = store_key("-tolo_tower");
inline constexpr StoreKey kTheaterPlaying = store_key("theaterplaying");
inline constexpr StoreKey kTowerCrafterFlag = store_key("-tower_crafter");
inline constexpr StoreKey kElecWrench = store_key("elecwrench");
// The watchmen's texts: dashed and plain "watchman1", plain 2 and 3, and the two battle flags with
// b1 and b2. "-watchman1" and "-watchman_b1" are easily taken for each other.
inline constexpr StoreKey kWatchman1Flag = store_key("-watchman1");
inline constexpr StoreKey kWatchman1 = store_key("watchman1");
inline constexpr StoreKey kSetoffWatchman = store_key("setoff_watchman");
inline constexpr StoreKey kWatchman2 = store_key("watchman2");
inline constexpr StoreKey kWatchman3 = store_key("watchman3");
inline constexpr StoreKey kWatchmanBattle = store_key("watchman_battle");
inline constexpr StoreKey kWatchmanB1Flag = store_key("-watchman_b1");
inline constexpr StoreKey kWatchmanB2Flag = store_key("-watchman_b2");
inline constexpr StoreKey kTowerPrisonKeyGet = store_key("towerprisonkeyget");
// Doors 253 and 252 each have a roadblock key and a dashed door flag. Only 253 has a timer as
// well; the list has no "252open".
inline constexpr StoreKey kRoadblock253Open = store_key("253+roadblock");
inline constexpr StoreKey kRoadblock252Open = store_key("252+roadblock");
inline constexpr StoreKey kDoor253Flag = store_key("-253door");
inline constexpr StoreKey kDoor252Flag = store_key("-252door");
// The number stands directly before the word, without the plus that the roadblock texts have.
inline constexpr StoreKey kRoadblock253Timer = store_key("253open");
inline constexpr StoreKey kGunArgumentFlag = store_key("-gunargument");
inline constexpr StoreKey kAlterFlies = store_key("alterflies");
inline constexpr StoreKey kTowerGunBackFlag = store_key("-towergunback");
inline constexpr StoreKey kTriggerSilver3 = store_key("trigger_silver3");
// Spelled with an f before the v, as in "silfver1" to "silfver4" of the mountain. The texts of the
// Silver fight have no f, so a search for one spelling finds only half.
inline constexpr StoreKey kSilfver = store_key("silfver");
inline constexpr StoreKey kSilverStart = store_key("silverstart");
inline constexpr StoreKey kBadink = store_key("badink");
inline constexpr StoreKey kBoogey = store_key("boogey");
inline constexpr StoreKey kTowerTheater = store_key("tower_theater");
// One s; "oedipuss" with two is kOedipussCue in the Mother Tree room.
inline constexpr StoreKey kOedipus = store_key("oedipus");
inline constexpr StoreKey kBlackTowerFlag = store_key("-blacktower");
// The dashed 2. The stages 1 to 5 are kept in the undashed kBlackTower2, so this flag should not
// be asked for them.
inline constexpr StoreKey kBlackTower2Flag = store_key("-blacktower2");
inline constexpr StoreKey kBlackTower = store_key("blacktower");
inline constexpr StoreKey kTowerPassDialogue = store_key("towerpassdialogue");
inline constexpr StoreKey kToSender = store_key("tosender");
inline constexpr StoreKey kToSender2 = store_key("tosender2");
inline constexpr StoreKey kToSender3 = store_key("tosender3");
inline constexpr StoreKey kOpensDoors = store_key("opensdoors");
inline constexpr StoreKey kTilesCue = store_key("tiles");
inline constexpr StoreKey kLeaveCue = store_key("leave");
inline constexpr StoreKey kRobinReact1 = store_key("robin_react1");
inline constexpr StoreKey kRobinReact2 = store_key("robin_react2");
// Text made of digits only. It is still compared as text, and the number has to be written in
// quotes.
inline constexpr StoreKey kDoor81354Opened = store_key("81354");
inline constexpr StoreKey kDoor81355Opened = store_key("81355");
// The first number of the text is in the middle of the name and the second at the end: "demo_7_0"
// is Demo7, Cue0.
inline constexpr StoreKey kDemo7Cue0 = store_key("demo_7_0");
inline constexpr StoreKey kDemo8Cue0 = store_key("demo_8_0");
inline constexpr StoreKey kDemo8Cue1 = store_key("demo_8_1");
inline constexpr StoreKey kDemo4Cue0 = store_key("demo_4_0");
inline constexpr StoreKey kDemo4Cue1 = store_key("demo_4_1");
inline constexpr StoreKey kSilverHo = store_key("silverho");
inline constexpr StoreKey kSilverHo2 = store_key("silverho2");
// Area "isi": the early rooms' story (Samba's seat, Laurelai's talks, the
// laboratory sequence, the invitation), the soldiers' fight, the tremors,
// the vine door and the second and third keys.
inline constexpr StoreKey kSambaWaits = store_key("sambawaits");
// "laurelai" is kLaurelai and has no flag; the 2 has a dashed twin, the next key.
inline constexpr StoreKey kLaurelai2 = store_key("laurelai2");
inline constexpr StoreKey kLaurelai2Flag = store_key("-laurelai2");
inline constexpr StoreKey kPostLab = store_key("postlab");
inline constexpr StoreKey kGalvaWrench = store_key("galvawrench");
// Undashed twin of kFightSoldiersFlag.
inline constexpr StoreKey kFightSoldiers = store_key("fightsoldiers");
// Several texts end in fight: "gofight", "donefight", "secondfight", "startfight". They are
// requests and marks of different scenes.
inline constexpr StoreKey kStartFight = store_key("startfight");
inline constexpr StoreKey kJoinUp = store_key("joinup");
inline constexpr StoreKey kSavedTown1 = store_key("savedtown1");
inline constexpr StoreKey kRsvp = store_key("rsvp");
inline constexpr StoreKey kRsvp2 = store_key("rsvp2");
// The text holds the area, the room with its plus and two numbers, joined by underscores. All of
// it has to match, and the name shows only the room.
inline constexpr StoreKey kIsiRoom6KeyPickedUp = store_key("keypickup_isi_6+_784_512");
inline constexpr StoreKey kGustavo1 = store_key("gustavo1");
inline constexpr StoreKey kIsiShakes = store_key("isi_shakes");
inline constexpr StoreKey kIsiBlowDoor = store_key("3-3-blowdoor");
inline constexpr StoreKey kVineDoorFlag = store_key("-vinedoor");
// Keys 2 and 3 stand here; key 1 is declared with the area's second half.
inline constexpr StoreKey kIsiKey2 = store_key("isikey2");
inline constexpr StoreKey kIsiKey3 = store_key("isikey3");
// The late stories. The moon ("midway"): the arrival's marks and the keys it
// sets, the royal's door escort and emotes, the meeting's requests from its
// scene, the crack and the decompression, the shuttle door's timeline. The
// descent: its first arrival.
inline constexpr StoreKey kMidway2Flag = store_key("-midway2");
// Number 3 after "-midway" and "-midway2". All three start with the dash.
inline constexpr StoreKey kMidway3Flag = store_key("-midway3");
inline constexpr StoreKey kMidwayDoor1 = store_key("-midway_door_1+");
// Doors 1, 2 and 6 have entries. Numbers 3 to 5 are not in the list.
inline constexpr StoreKey kMidwayDoor2 = store_key("-midway_door_2+");
inline constexpr StoreKey kMidwayDoor6 = store_key("-midway_door_6+");
// Ends in three y's. The name tells what the longer text means: the arrival.
inline constexpr StoreKey kMidwayArrivedFlag = store_key("-midwayyy");
// The crack's flag; the undashed "mooncrack" is kMoonCrack, declared after the worm's keys.
inline constexpr StoreKey kMoonCrackFlag = store_key("-mooncrack");
// Area "mountain": the red eyes' clock, the silver cave's flag and its
// scene's cues, the dark cave's boss and its Eyethunk scene with the
// battery of room 21 that opens it, the watch end's scene and cues, the
// Omega controller's end, and the royal machine's scene and cues.
inline constexpr StoreKey kRedEyes1 = store_key("redeyes1");
inline constexpr StoreKey kSilverCaveFlag = store_key("-silvercave");
inline constexpr StoreKey kSilverButt = store_key("silverbutt");
// With this f spelling the four are the cave scene's cues, not state of a fight with Silver.
inline constexpr StoreKey kSilfver1 = store_key("silfver1");
inline constexpr StoreKey kSilfver2 = store_key("silfver2");
inline constexpr StoreKey kSilfver3 = store_key("silfver3");
inline constexpr StoreKey kSilfver4 = store_key("silfver4");
// Three keys: the plain one, the dashed flag and one that ends in "_start". Only complete texts
// tell them apart.
inline constexpr StoreKey kDarkCaveBoss = store_key("darkcave_boss");
inline constexpr StoreKey kDarkCaveBossFlag = store_key("-darkcave_boss");
inline constexpr StoreKey kDarkCaveBossStart = store_key("darkcave_boss_start");
// A number, a kind, the area and the room, each closed with a plus. kConcernPulley has the same
// parts in another order, with the kind at the end and no plus after it.
inline constexpr StoreKey kMountainBattery21 = store_key("9+battery+mountain+21+");
// Its text has the "e_" beginning of the mountain creature's keys, though it is declared with the
// story. Going by beginning alone would count it as one of the fight's values.
inline constexpr StoreKey kDarkNut = store_key("e_darknut");
inline constexpr StoreKey kMakeEyethunk = store_key("make_eyethunk");
inline constexpr StoreKey kSilverLining = store_key("silverlining");
inline constexpr StoreKey kFuckSilver = store_key("fucksilver");
inline constexpr StoreKey kPartyTime = store_key("partytime");
// The text is "delete", which says less than the name. "deletion" (kDeletion) and "tiles"
// (kTilesCue) are other entries.
inline constexpr StoreKey kDeleteTiles = store_key("delete");
inline constexpr StoreKey kDemo10Request = store_key("demo_1_0");
// Two things differ from kOmegaControllerFlag: the dash and the underscore between the words. So
// adding a dash to this text does not give the flag's, and "-omegacontroller" would not compile.
inline constexpr StoreKey kOmegaControllerDone = store_key("omegacontroller");
inline constexpr StoreKey kRoyalMachine = store_key("royalmachine");
inline constexpr StoreKey kButt = store_key("butt");
// The mountain's pit, Omega Eye and concern gate: the pit's entry mark and
// its scene's signals and alarm timers, the fight's clock, its hold, the
// grenade thrower's count, the tremor's start; the Eye room's signals and
// the Eye's fall clock; the walk-in's signal and the meeting's mark.
inline constexpr StoreKey kOmegaControllerFlag = store_key("-omega_controller");
inline constexpr StoreKey kPitBat = store_key("pitbat");
inline constexpr StoreKey kBuum = store_key("buum");
inline constexpr StoreKey kBuum2 = store_key("buum2");
// Three timers of one alarm, the first without a number.
inline constexpr StoreKey kAlarm = store_key("alarm");
inline constexpr StoreKey kAlarm2 = store_key("alarm2");
inline constexpr StoreKey kAlarm3 = store_key("alarm3");
inline constexpr StoreKey kBossy = store_key("bossy");
inline constexpr StoreKey kBossy2 = store_key("bossy2");
inline constexpr StoreKey kThrower = store_key("thrower");
inline constexpr StoreKey kShaker = store_key("shaker");
// The story's "omegaboat"; the boat's own position and movement are under texts that begin with
// "boat_".
inline constexpr StoreKey kOmegaBoat = store_key("omegaboat");
// "crash" is apart from "crashland" and "crashland2".
inline constexpr StoreKey kCrash = store_key("crash");
inline constexpr StoreKey kDeletion = store_key("deletion");
// Singular, against kQuads.
inline constexpr StoreKey kQuad = store_key("quad");
inline constexpr StoreKey kBlownAway = store_key("blownaway");
// The name adds Mina; the text is only "infront" and gives no hint of her.
inline constexpr StoreKey kMinaInFront = store_key("infront");
inline constexpr StoreKey kMyronPolavonn = store_key("myronpolavonn");
// Area "concern": the bastion that opens the elevator rows, the pulley of
// room 5+, the information scene, the way past room 18+ and the side
// quest's link; the shield boss, the Mina machines, the goop, the cells,
// the meeting, the sandpit and the train; and the cues of their scenes.
inline constexpr StoreKey kSeenBastion = store_key("-seen_bastion");
// A number, the area, the room and the kind of thing, joined by plus signs. No plus stands at the
// end, unlike in the battery's text.
inline constexpr StoreKey kConcernPulley = store_key("1+concern+5+pulley");
inline constexpr StoreKey kConcernInfoFlag = store_key("-concern_info");
inline constexpr StoreKey kGetUsurpFlag = store_key("-getusurp");
inline constexpr StoreKey kHanniConcernFlag = store_key("-hanniconcern");
inline constexpr StoreKey kConcernBoss = store_key("concernboss");
// More than a dash apart from kConcernBoss: the text also ends in "_2". The name says what it
// marks, that the intro is over.
inline constexpr StoreKey kConcernBossIntroDone = store_key("-concernboss_2");
inline constexpr StoreKey kMinaMachines = store_key("minamachines");
// Here the dashed twin is called Done instead of Flag. kMinaMachines is the same text without the
// dash.
inline constexpr StoreKey kMinaMachinesDone = store_key("-minamachines");
inline constexpr StoreKey kIvoryGoop = store_key("ivorygoop");
inline constexpr StoreKey kSandSundSond = store_key("sandsundsond");
inline constexpr StoreKey kRoyalSandFlag = store_key("-royalsand");
inline constexpr StoreKey kConcernMeeting = store_key("concern_meeting");
inline constexpr StoreKey kPreSandpitFlag = store_key("-presandpit");
// "-presandpit" and "-sandpit" are both dashed; the first is not a lower stage stored in the
// second.
inline constexpr StoreKey kSandpitFlag = store_key("-sandpit");
inline constexpr StoreKey kTookTrain = store_key("took_train");
inline constexpr StoreKey kShowDoor = store_key("showdoor");
// Written with four o's in a row. The common "door" has another name, kShuttleDoor.
inline constexpr StoreKey kDoooorCue = store_key("doooor");
inline constexpr StoreKey kDarlandCue = store_key("darland");
inline constexpr StoreKey kDemo3Cue0 = store_key("demo_3_0");
inline constexpr StoreKey kDemo3Cue1 = store_key("demo_3_1");
// Cue of a scene. The boss fight's values have texts that begin with "black_", with the
// underscore.
inline constexpr StoreKey kBlackCue = store_key("black");
inline constexpr StoreKey kChromeCue = store_key("chrome");
// The 2 belongs to the cue and follows kBlackCue; the chrome cue between them only stands there by
// order of declaration.
inline constexpr StoreKey kBlack2Cue = store_key("black2");
inline constexpr StoreKey kSoldiersCue = store_key("soldiers");
inline constexpr StoreKey kSoldiers2Cue = store_key("soldiers2");
inline constexpr StoreKey kSoldiers3Cue = store_key("soldiers3");
inline constexpr StoreKey kDarkenCue = store_key("darken");
inline constexpr StoreKey kLightenCue = store_key("lighten");
inline constexpr StoreKey kSmackCue = store_key("smack");
inline constexpr StoreKey kStartBoss = store_key("startboss");
// The death has the fight's "black_" beginning but is declared here with the scenes. Include it
// when looking for all keys of that fight.
inline constexpr StoreKey kBlackDeath = store_key("black_death");
// "scrollar" for this cue and "scrolling" for kScrolling, which is another area's.
inline constexpr StoreKey kScrollarCue = store_key("scrollar");
inline constexpr StoreKey kDizzCue = store_key("dizz");
inline constexpr StoreKey kJumpLevelCue = store_key("jumplevel");
inline constexpr StoreKey kSteppingCue = store_key("stepping");
// Past tense here. "ending" is kChaseEnding, and "endit" and "endut" are two more.
inline constexpr StoreKey kEndedCue = store_key("ended");
// Area "concernb": the return room's and the story rooms' marks, the entry
// scenes' marks and the checkpoint requests; the escort of room 16+ (the
// swinging obstacles held, its clock and speed, the player riding, the
// rails' flash); the three fights' rooms and the cues of their scenes.
inline constexpr StoreKey kBastionFlag = store_key("-bastion");
inline constexpr StoreKey kBackEastFlag = store_key("-back_east");
// Rooms 2 and 3 of the area; room 1 is named with the city, from where the way leads to it.
inline constexpr StoreKey kConcernbRoom2 = store_key("concernb_2+");
inline constexpr StoreKey kConcernbRoom3 = store_key("concernb_3+");
inline constexpr StoreKey kSplitUpFlag = store_key("-splitup");
inline constexpr StoreKey kSplitUpChemicoFlag = store_key("-splitup_chemico");
inline constexpr StoreKey kElroGoneFlag = store_key("-elrogone");
inline constexpr StoreKey kElroMachineFlag = store_key("-elromachine");
// The underscore stands at the end here, and the flag has its dash at the front. The bare
// "elromachine" is not in the list, so leaving off the last character stops the build.
inline constexpr StoreKey kElroMachineStarted = store_key("elromachine_");
inline constexpr StoreKey kMinaEastconFlag = store_key("-mina_eastcon");
inline constexpr StoreKey kLeaveEastFlag = store_key("-leave_east");
// Without the underscore it is done; "escort_mina" with it is kEscortRiding, the player riding.
// One character lies between a lasting mark and a state of the moment.
inline constexpr StoreKey kEscortMinaDone = store_key("escortmina");
inline constexpr StoreKey kRobinEastconFlag = store_key("-robin_eastcon");
inline constexpr StoreKey kElroPathEastconFlag = store_key("-elropath_eastcon");
inline constexpr StoreKey kElroCheck1 = store_key("elrocheck1");
inline constexpr StoreKey kElroCheck2 = store_key("elrocheck2");
inline constexpr StoreKey kMendelejevFlag = store_key("-mendelejev");
inline constexpr StoreKey kRocketControl = store_key("rocketcontrol");
inline constexpr StoreKey kNobelFlag = store_key("-nobel");
inline constexpr StoreKey kShotAContra = store_key("shot_a_contra");
inline constexpr StoreKey kRoyalWhisper = store_key("royalwhisper");
// Dashed and with a 2, while kRoyalWhisper is plain. There is neither a dashed first nor a plain
// second in the list.
inline constexpr StoreKey kRoyalWhisper2Flag = store_key("-royalwhisper2");
// The cue without the dash is kLawrenceCue.
inline constexpr StoreKey kLawrenceFlag = store_key("-lawrence");
inline constexpr StoreKey kSwingDom = store_key("swingdom");
// The escort's clock by the comment above, with its speed in the next key. The texts say
// "escorter" and not "escort".
inline constexpr StoreKey kEscorter = store_key("escorter");
inline constexpr StoreKey kEscorterVel = store_key("escorter_vel");
inline constexpr StoreKey kEscortRiding = store_key("escort_mina");
inline constexpr StoreKey kFlashRails = store_key("flashrails");
inline constexpr StoreKey kCatCue = store_key("cat");
// The plain word is a scene's cue. Using the elevator has "elevator_use", and the beast's elevator
// stage "elevatin".
inline constexpr StoreKey kElevatorCue = store_key("elevator");
inline constexpr StoreKey kMendAppearCue = store_key("mend_appear");
inline constexpr StoreKey kMendAppear2Cue = store_key("mend_appear2");
inline constexpr StoreKey kMendEndCue = store_key("mend_end");
inline constexpr StoreKey kEndItCue = store_key("endit");
inline constexpr StoreKey kGasCue = store_key("gas");
inline constexpr StoreKey kPassCardCue = store_key("passcard");
inline constexpr StoreKey kCheckingPoint = store_key("checkingpoint");
inline constexpr StoreKey kBeatNobel = store_key("beatnobel");
inline constexpr StoreKey kLawrenceCue = store_key("lawrence");
inline constexpr StoreKey kSnowShow = store_key("snowshow");
inline constexpr StoreKey kChallengeGas = store_key("challenge_gas");
// Used by the concern's black boss fight too, as its comment says, so it is not this area's alone.
inline constexpr StoreKey kChallengeHp = store_key("challenge_hp");
inline constexpr StoreKey kMeTrail = store_key("me-trail");
// Scratch keys 2 to 4 of the six. What they hold depends on the move that is running, so nothing
// outside that move should read them.
inline constexpr StoreKey kMeMove2 = store_key("me-move2");
inline constexpr StoreKey kMeMove3 = store_key("me-move3");
inline constexpr StoreKey kMeMove4 = store_key("me-move4");
inline constexpr StoreKey kMeScroll = store_key("me-scroll");
// The second stronghold's fights, beside the keys above and the leap's,
// start mark and arena centre that they share with the final area's: the
// running move's last scratch values, the defeat, the hit; the grabber's
// burning level, its burn's second level and clock, its landing, its floor
// platforms' cycle and the floor target it follows.
inline constexpr StoreKey kMeMove5 = store_key("me-move5");
// Last of the six scratch keys that begin with kMeMove1.
inline constexpr StoreKey kMeMove6 = store_key("me-move6");
// The first of the defeat's keys; "me-death2" and "me-death3" were declared earlier, as the
// defeat's clocks.
inline constexpr StoreKey kMeDeath = store_key("me-death");
inline constexpr StoreKey kMeHit = store_key("me-hit");
// With a d: this is the burning that counts. "me-ignite" without it is kMeIgnite, which has no
// effect.
inline constexpr StoreKey kMeIgnited = store_key("me-ignited");
inline constexpr StoreKey kMeIgnited2 = store_key("me-ignited2");
inline constexpr StoreKey kMeIgniteTime = store_key("me-ignitetime");
inline constexpr StoreKey kMeLanding = store_key("me-landing");
// A hyphen in the text. The underscored "el_move" has a longer name to make the difference
// visible.
inline constexpr StoreKey kElMove = store_key("el-move");
inline constexpr StoreKey kElMove2 = store_key("el-move2");
inline constexpr StoreKey kMeFollowFloor = store_key("me-followfloor");
// The grabber's attack cycle: its pause before an attack, the memory of
// its last attack, an ignition asked for, a pause cut short by a fall, its
// grab window and the ticks until the floor platforms may slide again.
inline constexpr StoreKey kMeWait = store_key("me-wait");
// What the grabber remembers between attacks; the pause is in "me-wait". Cleared, it no longer
// knows which attack it did last.
inline constexpr StoreKey kMeBetweenAttack = store_key("me-betweenattack");
inline constexpr StoreKey kMeMakeIgnite = store_key("me-makeignite");
inline constexpr StoreKey kMeFellOver = store_key("me-fellover");
inline constexpr StoreKey kMeGrabber = store_key("me-grabber");
// Ticks left until the platforms may slide, and not the slide itself, which runs under "el-move".
inline constexpr StoreKey kMeMoveFloor = store_key("me-movefloor");
// Two keys the grabber's defeat sets and nothing makes, so that its sets
// change nothing (its burning and floor keys are "me-ignited" and
// "el-move").
inline constexpr StoreKey kMeIgnite = store_key("me-ignite");
inline constexpr StoreKey kElMoveUnderscored = store_key("el_move");
inline constexpr StoreKey kWormAnim = store_key("anim");
// The worm's texts begin with "anim", but "anim_goop" and "anim_twitch" are called kAnimGoop and
// kAnimTwitch and are used by the beast's pose.
inline constexpr StoreKey kWormAnimAdd = store_key("anim_add");
inline constexpr StoreKey kWormAnimFaster = store_key("anim_faster");
// Area "city": the bastion's first scene, the shard guy's run, the gate
// sequence of room 3+ (its scenes, its talk marker, the way through), the
// bastion thread and the way to "concernb" it opens.
inline constexpr StoreKey kMother2Flag = store_key("-mother2");
inline constexpr StoreKey kShardGuy = store_key("-shard_guy");
inline constexpr StoreKey kPearlyGatesFlag = store_key("-pearlygates");
// Dashed like the first, whereas number 3 has no dash. The three do not form a series that could
// be built by adding a number.
inline constexpr StoreKey kPearlyGates2 = store_key("-pearlygates2");
inline constexpr StoreKey kPearlyGates3 = store_key("pearlygates3");
inline constexpr StoreKey kExitedCue = store_key("exited");
// Undashed. The dashed "-seen_bastion" is kSeenBastion and opens the elevator rows in area
// "concern". The word City in the name is all that warns of the difference.
inline constexpr StoreKey kCitySeenBastion = store_key("seen_bastion");
inline constexpr StoreKey kConcernbRoom1 = store_key("concernb_1+");
// The city's rooms the bastion's leave scene opens.
inline constexpr StoreKey kCityRoom15 = store_key("city_15+");
// The rooms are listed from the highest number down: 15, 12, 11, 7, 4 and 1. One scene opens all
// six, so adding a room there takes a text in the list and a name here.
inline constexpr StoreKey kCityRoom12 = store_key("city_12+");
inline constexpr StoreKey kCityRoom11 = store_key("city_11+");
inline constexpr StoreKey kCityRoom7 = store_key("city_7+");
inline constexpr StoreKey kCityRoom4 = store_key("city_4+");
inline constexpr StoreKey kCityRoom1 = store_key("city_1+");
// The Mother Tree room: the scene's cues (the tree's stern word, its guns'
// counters and their end, the end of the tree), and those of the Mother
// fight's scene: the quake, the first leap and its vertical speed, the
// second leap's, and the ticks since the scene was skipped.
inline constexpr StoreKey kSternCue = store_key("stern");
// Four counters, one for each of the tree's guns.
inline constexpr StoreKey kTreeShoot1 = store_key("shoot1");
inline constexpr StoreKey kTreeShoot2 = store_key("shoot2");
inline constexpr StoreKey kTreeShoot3 = store_key("shoot3");
inline constexpr StoreKey kTreeShoot4 = store_key("shoot4");
// Ends the tree by its text; growing and sinking are kGrowMotherTree and kSinkMotherTree.
inline constexpr StoreKey kTreeEndCue = store_key("tree_end");
inline constexpr StoreKey kQuakerCue = store_key("quaker");
inline constexpr StoreKey kOedipussCue = store_key("oedipuss");
inline constexpr StoreKey kLeapers = store_key("leapers");
inline constexpr StoreKey kLeapers2 = store_key("leapers2");
// "skipped" is a count of ticks here and not a yes or no, so a zero can also mean that the skip
// has just happened.
inline constexpr StoreKey kMotherSkipped = store_key("skipped");
// The smoke ambience of concernb's room "7+" and the city's "29+": the
// steady puffs' counter, the thick stream, the sound's counter, the steady
// smoke off, a burst due; the first scene of the concernb room.
inline constexpr StoreKey kSmokin = store_key("smokin");
// Numbers 2, 3 and 4 are not levels of smoke: the thick stream, the steady smoke switched off, and
// a burst due. The sound's counter ends in "_s".
inline constexpr StoreKey kSmokinThick = store_key("smokin2");
inline constexpr StoreKey kSmokinSound = store_key("smokin_s");
inline constexpr StoreKey kSmokinOff = store_key("smokin3");
inline constexpr StoreKey kSmokinBurst = store_key("smokin4");
inline constexpr StoreKey kElroGreyFlag = store_key("-elro_grey");
// The satellite's offset over the city, and the distant battle's pacing:
// the two gunfire bands, the flashes, the thunder.
inline constexpr StoreKey kHimCity = store_key("him_city");
// The keys called kBattleGunfire, kBattleFlash and kBattleThunder are the distant battle over the
// city. The other names with kBattle are the final battle; their texts begin with w, these with b.
inline constexpr StoreKey kBattleGunfire = store_key("bgunfire");
inline constexpr StoreKey kBattleGunfire2 = store_key("bgunfire2");
inline constexpr StoreKey kBattleFlash = store_key("bflash");
// "bthunder" and not "thundar", which is the beast fight's countdown to lightning.
inline constexpr StoreKey kBattleThunder = store_key("bthunder");
// The concern's black boss fight: its intro clock (present while the fight
// runs), stage, behaviour (committed, idle clock, special pick), move and
// its counter, the charge's switch to the punch, the cool-down, the grabs
// taken, the taunting walk's and the drops' clocks (present while they
// run), and the leap: requested or flying, speed, progress, start and end.
// The challenge's hurt mark (kChallengeHp, above) and the slot the grab's
// final hit frees.
inline constexpr StoreKey kBlackStart = store_key("black_start");
// The stage, while the running fight itself is known by the presence of kBlackStart. Resetting the
// stage alone therefore does not end the fight.
inline constexpr StoreKey kBlackStage = store_key("black_stage");
inline constexpr StoreKey kBlackBehave = store_key("black_behave");
// Shown by the names only: "black_behave" is the committed behaviour, the 2 an idle clock and the
// 3 the special pick.
inline constexpr StoreKey kBlackIdle = store_key("black_behave2");
inline constexpr StoreKey kBlackSpecialPick = store_key("black_behave3");
inline constexpr StoreKey kBlackMode = store_key("black_mode");
// Counts within the current move, so its meaning changes with kBlackMode and it has to start
// afresh with each move.
inline constexpr StoreKey kBlackCount = store_key("black_count");
inline constexpr StoreKey kBlackRunThing = store_key("black_runthing");
inline constexpr StoreKey kBlackDontBehave = store_key("black_dontbehave");
inline constexpr StoreKey kBlackGrabs = store_key("black_grabs");
inline constexpr StoreKey kBlackCocky = store_key("black_cocky");
inline constexpr StoreKey kBlackEnemies = store_key("black_enemies");
inline constexpr StoreKey kBlackGo = store_key("black_go");
// The s after "black_go" is the speed. "black_go", "black_gos", "black_gox" and "black_goy" sort
// next to each other.
inline constexpr StoreKey kBlackGoSpeed = store_key("black_gos");
inline constexpr StoreKey kBlackLerp = store_key("black_lerp");
// Start of the leap, held unchanged while the progress in kBlackLerp runs; the end is in kBlackGoX
// and kBlackGoY. Changing either pair in flight would make the path jump.
inline constexpr StoreKey kBlackWasX = store_key("black_wasx");
inline constexpr StoreKey kBlackWasY = store_key("black_wasy");
inline constexpr StoreKey kBlackGoX = store_key("black_gox");
inline constexpr StoreKey kBlackGoY = store_key("black_goy");
inline constexpr StoreKey kSpareASlot = store_key("spareaslot");
// The concern's phase enemy: its state, sub-timer and walk switch, the
// attack clock and the last draw, the phase and the attacks counted in it,
// the state's clock, the crusher-hit latch, the hand bomb's target x and
// the clock of its back turned to the player.
inline constexpr StoreKey kPhaseAttack = store_key("attack");
inline constexpr StoreKey kPhaseAttackDraw = store_key("attack2");
inline constexpr StoreKey kPhase = store_key("phase");
// Counts attacks, though its text is "phase2", while "attack2" holds the last draw. The number 2
// goes with the phase because the count is made within it.
inline constexpr StoreKey kPhaseAttacks = store_key("phase2");
inline constexpr StoreKey kWaitHit = store_key("waithit");
inline constexpr StoreKey kXAim = store_key("xaim");
inline constexpr StoreKey kBlockerTurn = store_key("blockerturn");
// The first form's idle (it wobbles while "anim_idle" is 0, by the phase
// "anim_sine2") and its moves' interpolation and spare values.
inline constexpr StoreKey kWormAnimIdle = store_key("anim_idle");
inline constexpr StoreKey kWormAnimLerp = store_key("anim_lerp");
inline constexpr StoreKey kWormAnimNew = store_key("anim_new");
inline constexpr StoreKey kWormAnimSine = store_key("anim_sine");
// The phase of the idle's wobble. It matters while kWormAnimIdle is 0, so 0 there is the active
// state and not "off".
inline constexpr StoreKey kWormAnimSine2 = store_key("anim_sine2");
inline constexpr StoreKey kWormAnimVal = store_key("anim_val");
// Rooms 2, 3 and 5 of the area. "blocky2" without underscore and plus is kBlocky2.
inline constexpr StoreKey kBlockyRoom2 = store_key("blocky_2+");
inline constexpr StoreKey kBlockyRoom3 = store_key("blocky_3+");
inline constexpr StoreKey kBlockyRoom5 = store_key("blocky_5+");
inline constexpr StoreKey kCuriousPupils = store_key("curious_pupils");
inline constexpr StoreKey kDeadPupils = store_key("dead_pupils");
inline constexpr StoreKey kDecompressionJolts = store_key("decompression2");
// The plain "door" serves the shuttle door's timeline and is also the first of the door cues in
// the isi boss room.
inline constexpr StoreKey kShuttleDoor = store_key("door");
// "landin" for the worm and "me-landing" for the grabber.
inline constexpr StoreKey kWormLanding = store_key("landin");
inline constexpr StoreKey kWormLeaving = store_key("leaving");
// The worm in the background: the x of its head's anchor, its leftward
// speed, and the running x while its row is laid out.
inline constexpr StoreKey kWormRowX = store_key("wormx");
// Speed and layout position hide behind "wormx2" and "wormx3". Only "wormx" is the place of the
// worm, so do not shift all three when moving it.
inline constexpr StoreKey kWormRowSpeed = store_key("wormx2");
inline constexpr StoreKey kWormRowLayout = store_key("wormx3");
inline constexpr StoreKey kWormBodyX = store_key("me-bodx");
// The y of the body, to be read as "me-bod" and y. The x is the key above.
inline constexpr StoreKey kWormBodyY = store_key("me-body");
// The first form's set-up mark, the body's breathing and spare x, the
// arena centre and the free hand's target.
inline constexpr StoreKey kMeStart = store_key("me-start");
// Here the 2 changes the meaning: "me-body2" is the breathing and no second y, while "me-bodx2" is
// the spare x.
inline constexpr StoreKey kWormBodyBreath = store_key("me-body2");
inline constexpr StoreKey kWormBodyX2 = store_key("me-bodx2");
inline constexpr StoreKey kMeCenter = store_key("me-center");
inline constexpr StoreKey kWormHandX = store_key("me-handx");
inline constexpr StoreKey kWormHandY = store_key("me-handy");
// Undashed partner of kMoonCrackFlag.
inline constexpr StoreKey kMoonCrack = store_key("mooncrack");
inline constexpr StoreKey kNoWestTrain = store_key("no_west_train");
inline constexpr StoreKey kReachDescent = store_key("reach_descent");
// The text ends in 1, which the name leaves out; the list has no second.
inline constexpr StoreKey kRoyalDoors = store_key("royaldoors1");
inline constexpr StoreKey kRoyalSad = store_key("royalsad");
inline constexpr StoreKey kSkipHim = store_key("skiphim");
inline constexpr StoreKey kRoyalWhine = store_key("whine");
// The ending: its credits (roll distance, rows placed and stored, speed, the
// falling seeds, the end of the credits), its scene machine (the place in
// the scene order, the running scene, its clock, step and accumulator, the
// cross-fade), the music switch, and the lock-out of its fast-forward; the
// results screen's clock, the challenge unlock's counter and its rows' y.
inline constexpr StoreKey kCreditEnd = store_key("credit_end");
inline constexpr StoreKey kCreditPlace = store_key("credit_place");
// Three numbered texts with three jobs: the seeds, their clock and their scatter.
inline constexpr StoreKey kCreditSeeds = store_key("credit_seeds1");
inline constexpr StoreKey kCreditSeedClock = store_key("credit_seeds2");
inline constexpr StoreKey kCreditSeedScatter = store_key("credit_seeds3");
inline constexpr StoreKey kCreditSpeed = store_key("credit_speed");
inline constexpr StoreKey kSceneNumber = store_key("scene_num");
inline constexpr StoreKey kEndPart = store_key("end_part");
// The first time is kEndTime1, declared much earlier in the alphabetical part.
inline constexpr StoreKey kEndTime2 = store_key("end_time2");
// With the underscore. kEndVar is "endvar", without it, and they are not interchangeable.
inline constexpr StoreKey kEndingVar = store_key("end_var");
inline constexpr StoreKey kSceneTransition = store_key("scene_transition");
inline constexpr StoreKey kMusicCredits = store_key("music_credits");
// No meaning can be read from the text. It differs from kPoundWithAttack's after the first four
// letters, so copy the whole of it.
inline constexpr StoreKey kFastForwardOff = store_key("sdjhfsiudfhsuid");
inline constexpr StoreKey kEndResultsClock = store_key("endresults");
inline constexpr StoreKey kUnlocker = store_key("unlocker");
// Only the name tells that this is the height of the rows on the results screen.
inline constexpr StoreKey kResultsRowY = store_key("fruru");
// The wood's story: the carver passes, the ferrier house, the cave and its
// ambush, Gustavo's room and the way to the tower.
inline constexpr StoreKey kForestBipedro = store_key("forest_bipedro");
inline constexpr StoreKey kCarverClock = store_key("makecarver");
// A step that goes with the clock above; the texts differ only by the 2.
inline constexpr StoreKey kCarverStep = store_key("makecarver2");
// Dashed without Flag in its name. The other of its kind is kHanniConcernFlag.
inline constexpr StoreKey kHanniForest2 = store_key("-hanniforest2");
inline constexpr StoreKey kWood14Soldier448x1120 = store_key("soldier+448+1120+wood+14+");
// Same pattern as the key above: the numbers 1472 and 1280, then the area and room 14. The two
// differ only in these numbers, so compare them digit by digit when copying.
inline constexpr StoreKey kWood14Soldier1472x1280 = store_key("soldier+1472+1280+wood+14+");
inline constexpr StoreKey kExplodeHouse = store_key("explodehouse");
// The text gives no clue. Two comments elsewhere mention this entry by its name, because the cave
// boss room uses it as a cue too.
inline constexpr StoreKey kHouseReturn = store_key("balls");
inline constexpr StoreKey kPlayerShown = store_key("lo");
inline constexpr StoreKey kMinaFerrier = store_key("minaferrier");
// In this group Gate is the word for the dashed twin: ferrier, cave story, quick travel and tower
// each come as a plain key and a dashed one. Elsewhere the same difference is called Flag.
inline constexpr StoreKey kMinaFerrierGate = store_key("-minaferrier");
inline constexpr StoreKey kMinaCave = store_key("mina_cave");
inline constexpr StoreKey kCaveStory = store_key("cavestory");
inline constexpr StoreKey kCaveStoryGate = store_key("-cavestory");
inline constexpr StoreKey kRumble = store_key("rumble");
inline constexpr StoreKey kBanana = store_key("banana");
inline constexpr StoreKey kFightor = store_key("fightor");
inline constexpr StoreKey kQuickTravelFind = store_key("quicktravelfind");
// Dashed; kQuickTravelFind is the plain one.
inline constexpr StoreKey kQuickTravelFindGate = store_key("-quicktravelfind");
inline constexpr StoreKey kSecrets = store_key("secrets");
inline constexpr StoreKey kSecrets2 = store_key("secrets2");
inline constexpr StoreKey kSeeTower = store_key("seetower");
inline constexpr StoreKey kSeeTowerGate = store_key("-seetower");
inline constexpr StoreKey kBees = store_key("bees");
inline constexpr StoreKey kBees2 = store_key("bees2");
inline constexpr StoreKey kSakbak = store_key("sakbak");
// Area "isi"'s second half: the first key, the White's scene cues (after
// "white" and "white2" above) with the scroll and the barricades' knocks,
// and the marks of the White's defeat.
inline constexpr StoreKey kIsiKey1 = store_key("isikey1");
inline constexpr StoreKey kWhiteCue3 = store_key("white3");
inline constexpr StoreKey kWhiteCue4 = store_key("white4");
inline constexpr StoreKey kWhiteCue5 = store_key("white5");
// Not a drowning clock by any evidence but its text; it belongs to the scroll and cue keys of this
// scene.
inline constexpr StoreKey kSlowDrown = store_key("slowdrown");
inline constexpr StoreKey kScrolling = store_key("scrolling");
inline constexpr StoreKey kKnock = store_key("knock");
inline constexpr StoreKey kKnock2 = store_key("knock2");
inline constexpr StoreKey kIsiDoor = store_key("fuckisidoor");
// The dashed partner of the key above. Event code that uses only the names sees the difference in
// the word Flag.
inline constexpr StoreKey kIsiDoorFlag = store_key("-fuckisidoor");
// The first area's boss fight: the spear attacks repeat while
// "keepspearing" exists; the companion's shot cools down while
// "dontshootdamnit" exists; "cannonsssss" times the exposed stage's fist shots.
inline constexpr StoreKey kKeepSpearing = store_key("keepspearing");
// Works by being there: while the entry exists the shot waits, whatever its value. To let her
// shoot again, the entry has to go and not merely be set to 0.
inline constexpr StoreKey kDontShootDamnit = store_key("dontshootdamnit");
inline constexpr StoreKey kCannons = store_key("cannonsssss");
// The companion's mode and attack timer in the first area's boss fight,
// saved with the game; the weak-shot hint's cooldown.
inline constexpr StoreKey kMinaMode = store_key("100mode");
// Fighter number 100; the agent's is "101attacking". It counts up to the run length given below.
inline constexpr StoreKey kMinaAttacking = store_key("100attacking");
// Its length: outside her firing mode an attack ends here; an ordered spear
// shot starts here, so it ends as soon as she stops aiming.
inline constexpr double kMinaAttackRun = 25;
// A cooldown, despite a text that sounds like a mark that something was tried once.
inline constexpr StoreKey kTriedWeakShot = store_key("triedweakshot");

// The forest's set pieces: generic keys that each gives its own meaning,
// the carver fight's and the hide-and-seek's own.
inline constexpr StoreKey kBehave2 = store_key("behave2");
// Numbers 2 to 4 belong to the same loan as kBehave. A set piece should write the ones it uses at
// its start and not trust what is there.
inline constexpr StoreKey kBehave3 = store_key("behave3");
inline constexpr StoreKey kBehave4 = store_key("behave4");
// Called kSpeedKey because kSpeed already stands for "subtractive_speed".
inline constexpr StoreKey kSpeedKey = store_key("speed");
inline constexpr StoreKey kAdd = store_key("add");
inline constexpr StoreKey kSpeedTo = store_key("speedto");
inline constexpr StoreKey kMoveTo = store_key("moveto");
inline constexpr StoreKey kAct = store_key("act");
inline constexpr StoreKey kStartDelay = store_key("start");
inline constexpr StoreKey kCircle = store_key("circle");
// Key is part of several names here, as in kRadiusKey and kValueKey. It sets the store's entry
// apart from an ordinary angle or radius in the code that uses it.
inline constexpr StoreKey kAngleKey = store_key("angle");
inline constexpr StoreKey kExternalSpeed = store_key("externalspeed");
inline constexpr StoreKey kBladeSpeed = store_key("bladespeed");
// Together with five others that begin with "blades", among them "bladespeed", which is really
// blade and speed.
inline constexpr StoreKey kBladesHitWait = store_key("bladeshitwait");
// Ends in s; "shoved" with a d is kShoved, also of the carver fight. Both compile, so read the
// last letter.
inline constexpr StoreKey kShoves = store_key("shoves");
// The rest of the carver fight's own keys: its track, its travel counted
// for the thumps and the smoke, the blades, the run-over, the cycle of
// behaviours, the drive's degrees to go, the ground stage's; the engine
// loop's mark, the charge's fast variant, the rocking's count mark, and a
// shake by travel that no step creates.
inline constexpr StoreKey kRadiusKey = store_key("radius");
inline constexpr StoreKey kBodyDistance = store_key("body_distance");
inline constexpr StoreKey kHandHits = store_key("hand_hits");
inline constexpr StoreKey kWheelSmoke = store_key("wheelsmoke");
inline constexpr StoreKey kBladesHitable = store_key("bladeshitable");
// The plain "blades", with "blades0" as a separate entry and not as an element of it.
inline constexpr StoreKey kBlades = store_key("blades");
inline constexpr StoreKey kBlades0 = store_key("blades0");
inline constexpr StoreKey kBladesAcc = store_key("bladesacc");
inline constexpr StoreKey kWheelSpin = store_key("wheelspin");
inline constexpr StoreKey kHurtYou = store_key("hurtyou");
inline constexpr StoreKey kPlayerAngle = store_key("playerangle");
// Partner of kAct, which was declared with the general keys. "actstring" holds something of its
// own.
inline constexpr StoreKey kAct2 = store_key("act2");
inline constexpr StoreKey kActString = store_key("actstring");
inline constexpr StoreKey kAngleGo1 = store_key("anglego1");
inline constexpr StoreKey kAngleGo2 = store_key("anglego2");
inline constexpr StoreKey kAngleGo3 = store_key("anglego3");
inline constexpr StoreKey kShoved = store_key("shoved");
inline constexpr StoreKey kElroSword = store_key("elrosword");
inline constexpr StoreKey kDigAttack = store_key("digattack");
// The number 2 of this text is kTrainy2 and belongs to the Omega sequence. It is not the partner
// of this one.
inline constexpr StoreKey kTrainy = store_key("trainy");
inline constexpr StoreKey kWayFast = store_key("wayfast");
// The carver fight's end: the companion's weapon and mode as its agent
// reads them, and the end scene's cues to the fight.
inline constexpr StoreKey kElroMode = store_key("102mode");
// Fighter number 102, next to "100" for Mina and "101" for the agent. The list has a weapon for
// 101 and 102, but none for 100.
inline constexpr StoreKey kElroWeapon = store_key("102weapon");
// Numbers 2 to 4 are cues of the carver's end. The text without a number is kButts and belongs to
// the Omega sequence.
inline constexpr StoreKey kButts2 = store_key("butts2");
inline constexpr StoreKey kButts3 = store_key("butts3");
inline constexpr StoreKey kButts4 = store_key("butts4");
inline constexpr StoreKey kKeepSway = store_key("keepsway");
inline constexpr StoreKey kMoveShake = store_key("move_shake");
inline constexpr StoreKey kHandPat1 = store_key("handpat1");
inline constexpr StoreKey kSide = store_key("side");
inline constexpr StoreKey kValueKey = store_key("value");
inline constexpr StoreKey kValue2Key = store_key("value2");
inline constexpr StoreKey kMinaHill = store_key("minahill");
inline constexpr StoreKey kWhoNoised = store_key("whonoised");
inline constexpr StoreKey kHurtRetort = store_key("hurtretort");
inline constexpr StoreKey kHeart = store_key("heart");
inline constexpr StoreKey kDeadAsh = store_key("deadash");
// Without a prefix. The leap has "me-wasx" and the black boss "black_wasx".
inline constexpr StoreKey kWasX = store_key("wasx");
// The hide-and-seek's own: the second mode, the step and tuft counters and
// the steps' volume, who is hidden how, the search point and the walk's
// pauses and draws, the crawl's length, the weak window, how often the
// hide timer ran out, and the marks of a notice, a step to ping and a stun
// that threw the arm.
inline constexpr StoreKey kAshMode = store_key("ashmode");
inline constexpr StoreKey kStepSoundClock = store_key("stepsound");
// The tufts' counter, beside the steps' own. "sonargrass" further down marks a step to ping.
inline constexpr StoreKey kStepGrassClock = store_key("stepgrass");
// Just "sound", and by the comment above the volume of the steps. "sounding" is the cave's
// request.
inline constexpr StoreKey kSoundKey = store_key("sound");
inline constexpr StoreKey kHideRobin = store_key("hiderobin");
inline constexpr StoreKey kHideMina = store_key("hidemina");
inline constexpr StoreKey kWalkPoint = store_key("walkpoint");
// The pause, while kWalkRandom holds the draw and kWalkPoint the place. A new search point has to
// come with a fresh set of all three.
inline constexpr StoreKey kWalkWait = store_key("walkwait");
inline constexpr StoreKey kWalkRandom = store_key("walkrandom");
inline constexpr StoreKey kCrawlCheck = store_key("crawlcheck");
inline constexpr StoreKey kVulnerableKey = store_key("vulnerable");
inline constexpr StoreKey kLenient = store_key("lenient");
inline constexpr StoreKey kAshMadeYou = store_key("ashmadeyou");
inline constexpr StoreKey kSonarGrass = store_key("sonargrass");
inline constexpr StoreKey kBackHint = store_key("backhint");
// The hide-and-shoot chase of house room 6 (beside "turn", "bossmax" and
// "close4", which it shares).
inline constexpr StoreKey kChaseSetUp = store_key("var1");
// Texts with "start" hold places here and no signals: the post's x, the threshold, an upper y and
// the threshold's base.
inline constexpr StoreKey kChasePostX = store_key("startx");
inline constexpr StoreKey kChaseThreshold = store_key("starty");
inline constexpr StoreKey kChaseUpperY = store_key("starty2");
// The base stays beside the threshold "starty", so that one can be changed and set back from the
// other.
inline constexpr StoreKey kChaseThresholdBase = store_key("starty3");
inline constexpr StoreKey kMove = store_key("move");
// Approach and search are "move2" and "move3". They are stages with their own values, not copies
// of "move".
inline constexpr StoreKey kChaseApproach = store_key("move2");
inline constexpr StoreKey kChaseFromBelow = store_key("bottom");
// The chaser, while "bottom" tells that the chase came from below. The names have to be read
// closely, as the texts differ only by the 2.
inline constexpr StoreKey kChaserBelow = store_key("bottom2");
inline constexpr StoreKey kMoveDir = store_key("movedir");
inline constexpr StoreKey kChaseHiding = store_key("hiding");
inline constexpr StoreKey kChaseJump = store_key("jump");
inline constexpr StoreKey kChaseJumpX1 = store_key("jumpx1");
inline constexpr StoreKey kChaseJumpY1 = store_key("jumpy1");
// Declared after the jump's keys, but by its text it follows "move2".
inline constexpr StoreKey kChaseSearch = store_key("move3");
inline constexpr StoreKey kChaseSeeYou = store_key("seeyou");
inline constexpr StoreKey kChaseNear = store_key("near");
inline constexpr StoreKey kChaseShooting = store_key("shooting");
inline constexpr StoreKey kChaseHitLeft = store_key("hitleft");
// Left, right and top each have a text that ends in the side. "hit" is separate from the three.
inline constexpr StoreKey kChaseHitRight = store_key("hitright");
inline constexpr StoreKey kChaseHitTop = store_key("hittop");
inline constexpr StoreKey kChaseHit = store_key("hit");
inline constexpr StoreKey kChaseTauntTimer = store_key("pontushotline");
// From above is "hit2"; kChaseHitTop with "hittop" is another entry. The two names are close
// enough to be exchanged by mistake.
inline constexpr StoreKey kChaseHitFromAbove = store_key("hit2");
inline constexpr StoreKey kChaseHintShown = store_key("youdownthere");
inline constexpr StoreKey kChaseLedgeHide = store_key("ledgehide");
inline constexpr StoreKey kChaseHangShoot = store_key("hangshoot");
inline constexpr StoreKey kChaseLines = store_key("pontus");
// A timer that keeps him up. The three texts that begin with "pontus" hold his lines, a taunt
// timer and this.
inline constexpr StoreKey kChaseStayUpTimer = store_key("pontushide");
inline constexpr StoreKey kChaseEnding = store_key("ending");
inline constexpr StoreKey kChaseFireFaster = store_key("firefastor");
// The tower boss fight against Silver (the keys of its stages 1 and 2, his
// spot and line in stage 3, and the defeat's clock).
inline constexpr StoreKey kSilverLine = store_key("silver_y");
// The x is the spot and the y the line, as the two names say. The texts have the usual axis at the
// end.
inline constexpr StoreKey kSilverSpot = store_key("silver_x");
inline constexpr StoreKey kSilverBehave = store_key("silver_behave");
inline constexpr StoreKey kSilverAtk1 = store_key("silver_atk1");
// Number 2 of "silver_atk", while "silver_attack" written out is the next key. The short and the
// long form are different entries.
inline constexpr StoreKey kSilverAtk2 = store_key("silver_atk2");
inline constexpr StoreKey kSilverAttack = store_key("silver_attack");
inline constexpr StoreKey kSilverForceAttack = store_key("silver_forceattack");
inline constexpr StoreKey kSilverLeftWall = store_key("silver_leftwall");
inline constexpr StoreKey kSilverRightWall = store_key("silver_rightwall");
inline constexpr StoreKey kSilverNoDodge = store_key("silver_nododge");
inline constexpr StoreKey kSilverHasDodged = store_key("silver_hasdodged");
inline constexpr StoreKey kSilverBlockable = store_key("silver_blockable");
inline constexpr StoreKey kSilverNoHeadBlock = store_key("silver_noheadblock");
inline constexpr StoreKey kSilverGotHurt = store_key("silver_gothurt");
// A second entry for getting hurt; clear it together with the first unless its readers want it
// kept.
inline constexpr StoreKey kSilverGotHurt2 = store_key("silver_gothurt2");
inline constexpr StoreKey kSilverSafeDodges = store_key("silver_safedodges");
inline constexpr StoreKey kSilverLifeMax = store_key("silver_lifemax");
// Current life; the maximum is the key above. A new maximum does not change this value, so both
// have to be written when the life is refilled.
inline constexpr StoreKey kSilverLife = store_key("silver_life");
inline constexpr StoreKey kSilverDeath = store_key("silver_death");
// Stage 2's marks of the hits that came in: a normal one forces a stab, a
// heavy one sends the stagger on its flight.
inline constexpr StoreKey kSilverHitNormal = store_key("silver_hitnormal");
// The heavy hit's mark. It is apart from the normal one, so that the stagger's flight and the
// forced stab cannot set each other off.
inline constexpr StoreKey kSilverHitBomb = store_key("silver_hitbomb");
// Stage 3: the behaviour's phase clock, the side stabs left before the next
// down stab, and the messages to the two companions.
inline constexpr StoreKey kSilverAdd = store_key("silver_add");
inline constexpr StoreKey kSilverHop = store_key("silver_hop");
inline constexpr StoreKey kDodgeDown = store_key("dodgedown");
// The side version of "dodgedown". As messages they have to be consumed by the one they are meant
// for, or they stay in the store.
inline constexpr StoreKey kDodgeSide = store_key("dodgeside");
inline constexpr StoreKey kScarings = store_key("scarings");
// The mountain creature fight in the dark cave: the keys its creation
// inserts (the second attacker's begin "e_silver"); its request,
// `kMakeEyethunk`, stands with the mountain story's keys.
inline constexpr StoreKey kCreatureActive = store_key("e_active");
inline constexpr StoreKey kCreatureDir = store_key("e_dir");
// Bottom, top, right and left give the arms' limits, two as y and two as x. They make sense only
// as a set of four.
inline constexpr StoreKey kCreatureArmBottomY = store_key("e_armbottomy");
inline constexpr StoreKey kCreatureArmTopY = store_key("e_armtopy");
inline constexpr StoreKey kCreatureArmRightX = store_key("e_armrightx");
inline constexpr StoreKey kCreatureArmLeftX = store_key("e_armleftx");
inline constexpr StoreKey kCreatureForceGround = store_key("e_forceground");
inline constexpr StoreKey kCreatureBehave = store_key("e_behave");
inline constexpr StoreKey kCreatureAdd = store_key("e_add");
// Belongs to the creature itself. The second attacker has three of its own, "e_silveradd" to
// "e_silveradd3".
inline constexpr StoreKey kCreatureAdd2 = store_key("e_add2");
inline constexpr StoreKey kCreatureSpeed = store_key("e_speed");
inline constexpr StoreKey kCreatureHurtable = store_key("e_hurtable");
inline constexpr StoreKey kCreatureSpeedMax = store_key("e_speedmax");
inline constexpr StoreKey kCreatureDrip = store_key("e_drip");
inline constexpr StoreKey kCreatureTendon = store_key("e_tendon");
inline constexpr StoreKey kCreatureWalls = store_key("e_walls");
inline constexpr StoreKey kCreatureRandom2 = store_key("e_random2");
// Three l's: the word scroll and an l for left. With two it is kCreatureScroll and with an r
// kCreatureScrollRight, all three listed, so a lost letter still compiles.
inline constexpr StoreKey kCreatureScrollLeft = store_key("e_scrolll");
inline constexpr StoreKey kCreatureScrollRight = store_key("e_scrollr");
inline constexpr StoreKey kCreatureScroll = store_key("e_scroll");
inline constexpr StoreKey kCreatureSilverAttack = store_key("e_silverattack");
// The "e_silver" beginning keeps the second attacker of this fight apart from the tower's Silver,
// whose texts begin with "silver_".
inline constexpr StoreKey kCreatureSilverFollow = store_key("e_silverfollow");
inline constexpr StoreKey kCreatureSilverBehave = store_key("e_silverbehave");
inline constexpr StoreKey kCreatureSilverBehave2 = store_key("e_silverbehave2");
inline constexpr StoreKey kCreatureSilverAdd = store_key("e_silveradd");
inline constexpr StoreKey kCreatureSilverAdd2 = store_key("e_silveradd2");
inline constexpr StoreKey kCreatureSilverAdd3 = store_key("e_silveradd3");
inline constexpr StoreKey kCreatureSilverDistance = store_key("e_silverdistance");
// A lock on the direction and not the direction, which is the next key and only read.
inline constexpr StoreKey kCreatureSilverDirLock = store_key("e_silverdirlock");
// Read as the slashes' offset by 32 pixels; nothing writes it.
inline constexpr StoreKey kCreatureSilverDir = store_key("e_silverdir");
inline constexpr StoreKey kCreatureSilverDrops = store_key("e_silverdrops");
inline constexpr StoreKey kCreatureSilverDrag = store_key("e_silverdrag");
inline constexpr StoreKey kCreatureSilverDrag2 = store_key("e_silverdrag2");
// To be read as "e_silver" and y. The similar "silver_y" is kSilverLine in the tower's fight.
inline constexpr StoreKey kCreatureSilverY = store_key("e_silvery");
inline constexpr StoreKey kCreatureMaxHealthPoop = store_key("e_maxhealthpoop");
// The Omega sequence: its request, the machine's centre, the targets and
// rates of its spin and travel, its section, the boat's keys, the spin
// sound's mark, and a key another area's groups read.
inline constexpr StoreKey kMakeController = store_key("make_controller");
inline constexpr StoreKey kOmegaX = store_key("o_x");
inline constexpr StoreKey kOmegaY = store_key("o_y");
// Target and acceleration, so the rate moves towards this value and does not jump to it. The
// present rate's text is "spin".
inline constexpr StoreKey kSpinTarget = store_key("spinspeed");
inline constexpr StoreKey kSpinAccel = store_key("spinaccel");
// Named as a target although the text says speed. With kMoveAccel it does for the travel what the
// two keys above do for the spin.
inline constexpr StoreKey kMoveTarget = store_key("movespeed");
inline constexpr StoreKey kMoveAccel = store_key("moveaccel");
inline constexpr StoreKey kSection = store_key("section");
inline constexpr StoreKey kButts = store_key("butts");
// Not the second of kTrainy, which belongs to the carver fight.
inline constexpr StoreKey kTrainy2 = store_key("trainy2");
inline constexpr StoreKey kOmegaBoatX = store_key("boat_x");
// The texts of the boat begin with "boat_", and Omega is only in the names. "boatfloat" and
// "boatie" are not part of the set.
inline constexpr StoreKey kOmegaBoatY = store_key("boat_y");
inline constexpr StoreKey kOmegaBoatA = store_key("boat_a");
inline constexpr StoreKey kOmegaBoatDir = store_key("boat_dir");
inline constexpr StoreKey kOmegaBoatMove = store_key("boat_move");
// The boat ride: its sway (phase, centre x, amplitude), the boat's x as the
// last sway left it, the story's clock of the ride and the floor's run-down.
inline constexpr StoreKey kOmegaBoatSwayPhase = store_key("boat_go1");
// Centre and reach describe the sway and the phase drives it: at a phase where the swing is zero,
// the boat stands at the centre. The texts number them 1 to 3 without saying which is which.
inline constexpr StoreKey kOmegaBoatSwayCentre = store_key("boat_go2");
inline constexpr StoreKey kOmegaBoatSwayReach = store_key("boat_go3");
inline constexpr StoreKey kOmegaBoatPlayer = store_key("boat_player");
inline constexpr StoreKey kOmegaFloorMove = store_key("floormove");
inline constexpr StoreKey kOmegaBoatBob = store_key("boat_bob");
// The mountain's story of the Omega sequence: its stage (progress), the
// set piece's clock, the tremor's clock, the alarm flash's clock, the
// crusher's mark, the shaft's background swap (its line and its sweeps),
// the wave floor, the captain's scene and the key it gives, and the scene
// cues that the story answers once.
inline constexpr StoreKey kCrushy = store_key("crushy");
inline constexpr StoreKey kSwapLineX = store_key("rswap1");
// Counts the sweeps. Swap here means the shaft's background; kSwapAdd, kSwapLerp and kSwapSavedDim
// are a different swap with "usu_" texts.
inline constexpr StoreKey kSwapSweeps = store_key("rswap2");
// The floor's waves. "makewaves" is the cue for them and is kept separately.
inline constexpr StoreKey kWaves = store_key("waves");
inline constexpr StoreKey kFloorX = store_key("floorx");
// Two x values, a w and an a for one floor. "floormove" is the run-down of the boat ride's floor
// and not a part of this set.
inline constexpr StoreKey kFloorX2 = store_key("floorx2");
inline constexpr StoreKey kFloorW = store_key("floorw");
inline constexpr StoreKey kFloorA = store_key("floora");
// Dashed, with no Flag in the name and no undashed twin in the list.
inline constexpr StoreKey kCapMount = store_key("-capmount");
inline constexpr StoreKey kKeySteal = store_key("keysteal");
inline constexpr StoreKey kMountain42Key = store_key("key+mountain+42+2576384");
// The lock is room 41's and the key above room 42's. The long numbers at the end differ too, so
// they cannot be derived from one another.
inline constexpr StoreKey kMountain41Lock = store_key("lock+mountain+41+191488");
inline constexpr StoreKey kButtSauce = store_key("buttsauce");
inline constexpr StoreKey kButtSpray = store_key("buttspray");
inline constexpr StoreKey kButtJuice = store_key("buttjuice");
inline constexpr StoreKey kRoofie = store_key("roofie");
inline constexpr StoreKey kBoatFloat = store_key("boatfloat");
inline constexpr StoreKey kMakeWaves = store_key("makewaves");
inline constexpr StoreKey kSmasho = store_key("smasho");
inline constexpr StoreKey kSmasho2 = store_key("smasho2");
// The city boss fight: its start phase, start signal and behaviour (the
// selector's state, clocks, counters and requests), the arena, the
// creature's main point and facing, the rider, the knock-downs, the rig's
// go point, joints and pushes, the animation program and its hop, the
// ball, the multi-hit countdown; the allies' keys beside them.
inline constexpr StoreKey kMotherStart = store_key("mo_start");
// The one Mother key of this group whose text does not begin with "mo_". A search or a reset by
// that beginning leaves it out.
inline constexpr StoreKey kMotherStartSignal = store_key("pusstime");
inline constexpr StoreKey kMotherBehave = store_key("mo_behave");
inline constexpr StoreKey kMotherBehave2 = store_key("mo_behave2");
inline constexpr StoreKey kMotherBehave3 = store_key("mo_behave3");
inline constexpr StoreKey kMotherBehave4 = store_key("mo_behave4");
// A request beside the behaviour, like kMotherBehaveStop below. The texts "mo_behave" to
// "mo_behave4" hold the selector's own values.
inline constexpr StoreKey kMotherGoVomit = store_key("mo_govomit");
inline constexpr StoreKey kMotherBehaveStop = store_key("mo_behave_stop");
inline constexpr StoreKey kMotherBusy = store_key("mo_behave_busy");
// The count of jumps in the behaviour. "mo_jumpfirst" and the "mo_jump1" group are about other
// sides of jumping.
inline constexpr StoreKey kMotherJumps = store_key("mo_behave_jumps");
inline constexpr StoreKey kMotherRockMaker = store_key("mo_rockmaker");
inline constexpr StoreKey kMotherNearEdge = store_key("mo_nearedge");
inline constexpr StoreKey kMotherRock = store_key("mo_rock");
inline constexpr StoreKey kMotherFirstSeed = store_key("mo_firstseed");
inline constexpr StoreKey kMotherJumpFirst = store_key("mo_jumpfirst");
inline constexpr StoreKey kMotherGroundPound = store_key("mo_groundpound");
inline constexpr StoreKey kElroBehave = store_key("elro_behave");
// The ally's own pair, without the "mo_" beginning, although it is kept with the boss's keys.
inline constexpr StoreKey kElroBehave2 = store_key("elro_behave2");
inline constexpr StoreKey kMinaTalkDone = store_key("mina_talk");
inline constexpr StoreKey kMinaSeed = store_key("mina_seed");
// Mina's shot clock in the city boss fight, and her shots fired at the boss.
inline constexpr StoreKey kMinaCityShotClock = store_key("mina_shoot");
// Adds an x to "mina_shoot"; it counts the shots and is no coordinate.
inline constexpr StoreKey kMinaBossShots = store_key("mina_shootx");
inline constexpr StoreKey kRoyalBehave = store_key("royal_behave");
inline constexpr StoreKey kMotherGround = store_key("mo_ground");
inline constexpr StoreKey kMotherMainX = store_key("mo_mainx");
// With kMotherMainX the creature's main point; kMotherMainD is its facing. The rig's other points
// have their own x and y keys.
inline constexpr StoreKey kMotherMainY = store_key("mo_mainy");
inline constexpr StoreKey kMotherMainD = store_key("mo_maind");
inline constexpr StoreKey kMotherLimitL = store_key("mo_limitl");
// Right limit; the left one is above. The arena lies between them, so the left has to stay the
// smaller.
inline constexpr StoreKey kMotherLimitR = store_key("mo_limitr");
inline constexpr StoreKey kMotherScroll = store_key("mo_scroll");
inline constexpr StoreKey kMotherSummon = store_key("mo_summon");
inline constexpr StoreKey kMotherHeadBar = store_key("mo_headbar");
inline constexpr StoreKey kMotherRide = store_key("mo_ride");
inline constexpr StoreKey kMotherRideXOff = store_key("mo_ridexoff");
inline constexpr StoreKey kMotherRideYOff = store_key("mo_rideyoff");
inline constexpr StoreKey kMotherSeeded = store_key("mo_seeded");
// The second knock-down entry, separate from the first.
inline constexpr StoreKey kMotherSeeded2 = store_key("mo_seeded2");
inline constexpr StoreKey kMotherShot = store_key("mo_shot");
inline constexpr StoreKey kMotherSlowdown = store_key("mo_slowdown");
inline constexpr StoreKey kMotherGo = store_key("mo_go");
inline constexpr StoreKey kMotherGoX = store_key("mo_gox");
inline constexpr StoreKey kMotherGoY = store_key("mo_goy");
// The go point's third value, beside x and y, with another one ending in 2 after it.
inline constexpr StoreKey kMotherGoA = store_key("mo_goa");
inline constexpr StoreKey kMotherGoA2 = store_key("mo_goa2");
inline constexpr StoreKey kMotherJointX1 = store_key("mo_jointx1");
// The digit is the joint and the letter the axis, so joint 1 is X1 with Y1. The declaration lists
// both x's first, as the sorted texts do.
inline constexpr StoreKey kMotherJointX2 = store_key("mo_jointx2");
inline constexpr StoreKey kMotherJointY1 = store_key("mo_jointy1");
inline constexpr StoreKey kMotherJointY2 = store_key("mo_jointy2");
inline constexpr StoreKey kMotherPushJointFront1 = store_key("mo_pushjointfront1");
inline constexpr StoreKey kMotherPushJointFront2 = store_key("mo_pushjointfront2");
// Front and back each have a 1 and a 2, four pushes in all.
inline constexpr StoreKey kMotherPushJointBack1 = store_key("mo_pushjointback1");
inline constexpr StoreKey kMotherPushJointBack2 = store_key("mo_pushjointback2");
inline constexpr StoreKey kMotherTurn = store_key("mo_turn");
inline constexpr StoreKey kMotherAnimation = store_key("mo_animation");
inline constexpr StoreKey kMotherAnimVar1 = store_key("mo_animvar1");
// General values of the running animation. What a number holds depends on kMotherAnimation, so a
// new program has to set the ones it uses.
inline constexpr StoreKey kMotherAnimVar2 = store_key("mo_animvar2");
inline constexpr StoreKey kMotherAnimVar3 = store_key("mo_animvar3");
inline constexpr StoreKey kMotherAnimVar4 = store_key("mo_animvar4");
inline constexpr StoreKey kMotherJump1 = store_key("mo_jump1");
inline constexpr StoreKey kMotherJump2 = store_key("mo_jump2");
// Was and Go are the two ends of the hop, like the leap keys' from and to. They stay fixed while
// it runs.
inline constexpr StoreKey kMotherJumpWasX = store_key("mo_jumpwasx");
inline constexpr StoreKey kMotherJumpWasY = store_key("mo_jumpwasy");
inline constexpr StoreKey kMotherJumpGoX = store_key("mo_jumpgox");
inline constexpr StoreKey kMotherJumpGoY = store_key("mo_jumpgoy");
inline constexpr StoreKey kMotherFollowTorso = store_key("mo_followtorso");
inline constexpr StoreKey kMotherJumpHeight = store_key("mo_jumpheight");
inline constexpr StoreKey kMotherTailWag = store_key("mo_tailwag");
inline constexpr StoreKey kMotherBallX = store_key("mo_ballx");
inline constexpr StoreKey kMotherBallY = store_key("mo_bally");
inline constexpr StoreKey kMotherBall = store_key("mo_ball");
// "mo_ball2" and "mo_ball3" stand beside "mo_ball"; angle, place and size have keys that say what
// they are.
inline constexpr StoreKey kMotherBall2 = store_key("mo_ball2");
inline constexpr StoreKey kMotherBall3 = store_key("mo_ball3");
inline constexpr StoreKey kMotherBallAngle = store_key("mo_ballangle");
inline constexpr StoreKey kMotherBallSizeX = store_key("mo_ballsizex");
inline constexpr StoreKey kMotherBallSizeY = store_key("mo_ballsizey");
// Counts down, so it is finished at 0 and has to be loaded again before the next use.
inline constexpr StoreKey kMotherMultiHits = store_key("mo_multihits");
// The paired fight of the epilogue: the attacker's phase and clocks, its
// anchor and centre, its bob and sway, its scale; the summoner's state,
// walk, strike and summons.
inline constexpr StoreKey kRzPhase = store_key("rbehave");
// The finale's clock, although the text is that of the phase with a 2.
inline constexpr StoreKey kRzFinaleClock = store_key("rbehave2");
inline constexpr StoreKey kRzRiseClock = store_key("rbadd");
inline constexpr StoreKey kRzMade = store_key("rmake");
inline constexpr StoreKey kRzCameraSway = store_key("rscroll");
inline constexpr StoreKey kRzAction = store_key("ract");
// In the attacker's set number 2 is the clock and number 3 a count. In the summoner's set "zact2"
// is also a clock, but "zact3" is a pause.
inline constexpr StoreKey kRzActionClock = store_key("ract2");
inline constexpr StoreKey kRzActionCount = store_key("ract3");
inline constexpr StoreKey kRzActionRoll = store_key("rrand");
// The anchor, around which the bob and the sway move the centre. Moving the figure for good means
// moving this and not the centre.
inline constexpr StoreKey kRzAnchorX = store_key("rxbase");
inline constexpr StoreKey kRzAnchorY = store_key("rybase");
inline constexpr StoreKey kRzCentreX = store_key("rx");
inline constexpr StoreKey kRzCentreY = store_key("ry");
inline constexpr StoreKey kRzBobPhase = store_key("rpsine");
inline constexpr StoreKey kRzBobRadius = store_key("rprad");
inline constexpr StoreKey kRzSwayAngle = store_key("ra");
inline constexpr StoreKey kRzSize = store_key("rsize");
inline constexpr StoreKey kSummonerState = store_key("zact");
inline constexpr StoreKey kSummonerClock = store_key("zact2");
inline constexpr StoreKey kSummonerRoll = store_key("zrand");
inline constexpr StoreKey kSummonerWalking = store_key("zmove");
inline constexpr StoreKey kSummonerStrikeX = store_key("zattack");
// The step; the key above, without the number, is an x.
inline constexpr StoreKey kSummonerStrikeStep = store_key("zattack2");
inline constexpr StoreKey kSummonerSummon = store_key("zsummon");
// Ends in a single a and is the clock; "zsummontime" is another entry with time in its text.
inline constexpr StoreKey kSummonerSummonClock = store_key("zsummona");
inline constexpr StoreKey kSummonerSummonTime = store_key("zsummontime");
inline constexpr StoreKey kSummonerSummonWarning = store_key("zsummonwarning");
// The second stronghold's fights, beside the keys above: the behaviour's
// timer, and the phase key the fury's start makes but does not read.
// The fury's hall of three floors: the boss's floor from the top, their y
// as text, the side of the player's floor; whether the boss stands above
// the player and the floor-rip timer; its chase target and distance; the
// second encounter's seeds, texts, sticks and glass; and the royal ally's
// summon clock.
inline constexpr StoreKey kMeAboveRobin = store_key("me-aboverobin");
inline constexpr StoreKey kMeRipFloor = store_key("me-ripfloor");
// x and y of the chase target, with the distance in a third key. The distance does not follow by
// itself when the target is moved.
inline constexpr StoreKey kMeTargetX = store_key("me-targetx");
inline constexpr StoreKey kMeTargetY = store_key("me-targety");
inline constexpr StoreKey kMeTargetDist = store_key("me-targetdist");
inline constexpr StoreKey kMeSeeds = store_key("me-seeds");
// Full, as against "me-seeds" and "me-seeds2". The bare "seeds" texts belong to the White's
// encounter.
inline constexpr StoreKey kMeSeedFull = store_key("me-seedfull");
inline constexpr StoreKey kMeSeeds2 = store_key("me-seeds2");
inline constexpr StoreKey kMeTexts = store_key("me-texts");
inline constexpr StoreKey kMeSticks = store_key("me-sticks");
// Negative in its text, with its own slot, and not a value of "me-seeds".
inline constexpr StoreKey kMeNoSeed = store_key("me-noseed");
inline constexpr StoreKey kMeGlass = store_key("me-glass");
inline constexpr StoreKey kRoyalBang = store_key("royalbang");
// The summoner's pause before its next roll, its patience in seconds
// (-100 once it ran out, -101 once the attacker was called), the phase of
// its tint pulse, and the mark of a fall's splash (present until the figure
// leaves the fall).
inline constexpr StoreKey kSummonerPause = store_key("zact3");
inline constexpr StoreKey kSummonerPatience = store_key("ztimer");
// Goes with the tint's pulse only; the two negative values of the patience have no bearing on it.
inline constexpr StoreKey kSummonerFlashing = store_key("zflashing");
inline constexpr StoreKey kSummonerSplash = store_key("zsplash");
// The second stronghold's beast fight, beside the shared "me-" keys: the
// move choice's memory (the last adds move, the picks without one, the
// last thorn move) and move 1's shuffled strings; the ground impact asked
// by a rise, the dead cores and the dead body; the second form's hand-slam
// latches, throb and climb speed; the pose's goop and twitch clocks; the
// countdown to the next lightning; the second form asked for, the royal
// aftermath's clock and the elevator stage's.
inline constexpr StoreKey kMeLessRepeat = store_key("me-lessrepeat");
inline constexpr StoreKey kMeForceAdds = store_key("me-forceadds");
// The third of the memory keys. Each of the three keeps the move choice from repeating in its own
// way, so a new fight should clear them together.
inline constexpr StoreKey kMeThornVary = store_key("me-thornvary");
// Text and no number: the shuffled order of move 1 is kept as a string.
inline constexpr StoreKey kMeString = store_key("me-string");
inline constexpr StoreKey kMeBoom = store_key("me-boom");
inline constexpr StoreKey kMeDeadCore1 = store_key("me-deadcore1");
// Three cores with a mark each, and the dead body has its own, "me-deadall". The body's does not
// come about by itself when the third core dies.
inline constexpr StoreKey kMeDeadCore2 = store_key("me-deadcore2");
inline constexpr StoreKey kMeDeadCore3 = store_key("me-deadcore3");
inline constexpr StoreKey kMeDeadAll = store_key("me-deadall");
inline constexpr StoreKey kMeHandSound1 = store_key("me-handsound1");
// Latches, one for each hand, so that one slam sounds once. Each has to be released before that
// hand's next slam can be heard.
inline constexpr StoreKey kMeHandSound2 = store_key("me-handsound2");
inline constexpr StoreKey kMeThrob = store_key("me-throb");
inline constexpr StoreKey kMeClimbSpeed = store_key("me-climbspeed");
inline constexpr StoreKey kAnimGoop = store_key("anim_goop");
// With "anim_goop" this has the worm's beginning "anim_" but not the name. Both are clocks of the
// beast's pose.
inline constexpr StoreKey kAnimTwitch = store_key("anim_twitch");
// Ends in "ar". The list has no "thunder", only this and "bthunder".
inline constexpr StoreKey kThundar = store_key("thundar");
inline constexpr StoreKey kBrainSlug = store_key("brainslug");
inline constexpr StoreKey kRoyStuff = store_key("roystuff");
// A clock for the elevator stage. "elevate" and "elevator" are other keys that start with the same
// letters.
inline constexpr StoreKey kElevatin = store_key("elevatin");
// Ticks since the player fell off the beast's elevator; gone once put back.
inline constexpr StoreKey kOuchiez = store_key("ouchiez");
