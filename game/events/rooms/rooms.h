#pragma once
// The services of rooms, weather and ambience that the other event directories call.
class Frames;
class Sprite;

// The room switch (first step of every tick) and the room set-up.
void switch_room(Frames& frames);
void load_room(Frames& frames);

// The input group shared by both frames.
void update_input_state(Frames& frames);

// Tremors, the night overlay, the room's developer keys, warps and loot markers.
void update_tremors(Frames& frames);
void update_night_overlay(Frames& frames);
void check_room_debug_keys(Frames& frames);
void update_warps_and_loot_markers(Frames& frames);

// Each removes its working-store countdown once it is 0 or less.
void expire_waitingpause(Frames& frames);
void expire_lock_press(Frames& frames);
void expire_hoproll(Frames& frames);

// One linked object (`Object88`) of a for-each.
void order_linked_objects(Frames& frames, Sprite& linked);

// Numbered objects, the room's entry pass, the border marker, ambience and the player's death.
void update_object35_group(Frames& frames);
void run_room_entry_once(Frames& frames);
void place_border_marker_x(Frames& frames);
void update_room_ambience(Frames& frames);
void update_player_death(Frames& frames);
