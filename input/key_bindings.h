#pragma once
// Key bindings: what turns keys and the current controller into the game's
// input bits.

// Once per main-loop iteration, after the event poll.
void update_input_bindings();

// Set at start-up when "./data/isjpn" exists.
extern bool japanese_build;
