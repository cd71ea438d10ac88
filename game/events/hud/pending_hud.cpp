// The HUD routines not built yet: each logs that once and does nothing else
// until the HUD code replaces it.
#include "game/events/hud/hud.h"
#include "game/events/vocabulary/pending.h"

void place_player_meters(Frames& frames) { pending(frames, "place_player_meters"); }
void check_powerup_hint(Frames& frames) { pending(frames, "check_powerup_hint"); }
void choose_next_bullet(Frames& frames) { pending(frames, "choose_next_bullet"); }
void update_powerup_hint(Frames& frames) { pending(frames, "update_powerup_hint"); }
void check_party_empty(Frames& frames) { pending(frames, "check_party_empty"); }
void set_face_animation(Frames& frames) { pending(frames, "set_face_animation"); }
void move_faces(Frames& frames) { pending(frames, "move_faces"); }
void hide_face_label(Frames& frames) { pending(frames, "hide_face_label"); }
void create_faces(Frames& frames) { pending(frames, "create_faces"); }
void update_notice_panel(Frames& frames) { pending(frames, "update_notice_panel"); }
void update_area_wait(Frames& frames) { pending(frames, "update_area_wait"); }
void show_area_banner(Frames& frames) { pending(frames, "show_area_banner"); }
void place_area_banner_text(Frames& frames) { pending(frames, "place_area_banner_text"); }
void place_area_banner_bar(Frames& frames) { pending(frames, "place_area_banner_bar"); }
void update_checkpoint_notice(Frames& frames) { pending(frames, "update_checkpoint_notice"); }
void create_kill_rate_display(Frames& frames) { pending(frames, "create_kill_rate_display"); }
void update_kill_rate_hud(Frames& frames) { pending(frames, "update_kill_rate_hud"); }
void update_partner_pointer(Frames& frames) { pending(frames, "update_partner_pointer"); }
void update_character_indicator(Frames& frames) { pending(frames, "update_character_indicator"); }
void spin_character_ring(Frames& frames) { pending(frames, "spin_character_ring"); }
void update_moon_timer(Frames& frames) { pending(frames, "update_moon_timer"); }
void update_feet_meter(Frames& frames) { pending(frames, "update_feet_meter"); }
void redden_feet_meter(Frames& frames) { pending(frames, "redden_feet_meter"); }
void update_boss_bar_frame(Frames& frames) { pending(frames, "update_boss_bar_frame"); }
void update_boss_health_display(Frames& frames) { pending(frames, "update_boss_health_display"); }
void update_boss_damage_trail(Frames& frames) { pending(frames, "update_boss_damage_trail"); }
void update_boss_bar_marker(Frames& frames) { pending(frames, "update_boss_bar_marker"); }
void update_boss_bar_box(Frames& frames) { pending(frames, "update_boss_bar_box"); }
void update_boss_hearts(Frames& frames) { pending(frames, "update_boss_hearts"); }
void update_hud_menu_objects(Frames& frames) { pending(frames, "update_hud_menu_objects"); }
void show_key_icons(Frames& frames) { pending(frames, "show_key_icons"); }
void place_box_corner_icon(Frames& frames, Sprite&) { pending(frames, "place_box_corner_icon"); }
