#pragma once
// The shared default instances: an empty sprite or backdrop list reads one
// of these as its first instance, so event code never needs a null check.
// They sit on the placeholder layer with size 0 and an empty box, never
// join a z-order, a list's entries or a pool, and are never drawn.
class PatternBackdrop;
class Sprite;

Sprite& default_sprite_instance();
PatternBackdrop& default_backdrop_instance();
