#pragma once
// The attached joysticks and game controllers, as far as the platform's
// start, event pump and shutdown reach them.

// At platform start: mapping files, controller and haptic subsystems, and
// every device already attached.
void open_controllers();
// SDL_JOYDEVICEADDED: the event's device index.
void add_controller(int device_index);
// SDL_JOYDEVICEREMOVED: the event's instance id.
void remove_controller(int instance_id);
// SDL_JOYBUTTONDOWN / SDL_JOYBUTTONUP: the device whose button was used
// becomes joystick 1.
void find_joystick(int instance_id, int button, bool pressed);
// Platform shutdown: forgets every record without closing it (SDL_Quit closes
// the devices).
void clear_joysticks();
