// Stand-ins until the key bindings exist: no input bits are produced.
#include "input/key_bindings.h"

bool japanese_build = false;

void update_input_bindings() {}
