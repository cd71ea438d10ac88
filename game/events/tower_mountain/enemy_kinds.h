#pragma once
// The groups of the tower's enemy kinds (types 25, 26 and 27) and of the
// mountain's (28, 29 and 30), each run by its area group with the NPC list
// narrowed to its kind.
class Frames;

void update_enemy_type_25(Frames& frames);
void update_enemy_type_26(Frames& frames);
void update_enemy_type_27(Frames& frames);
void update_enemy_type_28(Frames& frames);
void update_enemy_type_29(Frames& frames);
void update_enemy_type_30(Frames& frames);
