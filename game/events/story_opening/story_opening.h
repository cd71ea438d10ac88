#pragma once
// What the story code of the opening areas offers the other directories.
class Frames;

// Puts the story at the checkpoint numbered by routine number 1.
void load_story_checkpoint(Frames& frames);

// The pause range (also the play-time gate's entry), the room exits and the
// overlay zones.
void check_pause_range(Frames& frames);
void run_play_time_gate(Frames& frames);
void run_room_exit(Frames& frames);
void update_overlay_zones(Frames& frames);

// The story roots of the opening areas, run by the area dispatch while
// their area is the current one.
void run_story_blocky(Frames& frames);
void run_story_house(Frames& frames);
void run_story_desert(Frames& frames);
void run_story_strait(Frames& frames);
// The side groups of every area: the banner counter at room entry, the
// Zinaida scene (with the Demo selection narrowed to her actor) and the
// banner rules.
void run_leticia_banner(Frames& frames);
void run_zinaida_scene(Frames& frames);
void run_banner_rules(Frames& frames);
// The room groups of area "blocky", run by its root while the player is in
// their room.
void run_blocky_home_room(Frames& frames);
void run_blocky_room_3(Frames& frames);
void run_blocky_boss_arena(Frames& frames);
void run_blocky_room_4(Frames& frames);
void run_blocky_village_room(Frames& frames);
void run_blocky_room_12(Frames& frames);
void run_blocky_room_13(Frames& frames);
void run_blocky_room_18(Frames& frames);
// The talk triggers of the selected "Demo" actors destroyed (the village
// rooms of "blocky" and "house").
void destroy_talk_triggers_of_actors(Frames& frames);
// The room groups of area "house", run by its root in its order;
// `emit_ivory_sparkles` with the type-91 selection narrowed to the objects
// that show "Ivory Color".
void run_house_home_room(Frames& frames);
void run_house_home_return(Frames& frames);
void run_house_village_room(Frames& frames);
void run_house_crawl_scene(Frames& frames);
void run_house_town_room(Frames& frames);
void run_house_ferry_room(Frames& frames);
void run_house_mechanic_room(Frames& frames);
void run_train_ride_story(Frames& frames);
void run_alien_room_story(Frames& frames);
void run_ferrier_house_story(Frames& frames);
void run_minasamba_room_story(Frames& frames);
void run_warp_room_story(Frames& frames);
void run_ticket_path_story(Frames& frames);
void emit_ivory_sparkles(Frames& frames);
void run_dark_elevator_room_story(Frames& frames);
void run_dark_battle_room_story(Frames& frames);
void run_black_rain_room_story(Frames& frames);
// The aftermath of the third fight with Black, while "blackbodydead" exists.
void run_black_aftermath(Frames& frames);
void run_house_launch_room(Frames& frames);
void run_house_shuttle_room(Frames& frames);
void run_house_night_room(Frames& frames);
void run_house_cave_end_room(Frames& frames);
void run_house_forest_room(Frames& frames);
void run_house_ending_room(Frames& frames);
void run_house_duel_room(Frames& frames);
void run_house_test_talk_room(Frames& frames);
void run_house_intro_cave_room(Frames& frames);
// The room groups of the desert still to come.
void run_desert_room_23(Frames& frames);
void run_desert_soldier_room(Frames& frames);
// The demo build's start, intro and end.
void end_demo(Frames& frames);
void start_demo(Frames& frames);
void run_demo_intro(Frames& frames);
// The demo intro's clock (progress "startdemo") counts up to this, then
// stays there.
inline constexpr double kDemoIntroEnd = 9000;
