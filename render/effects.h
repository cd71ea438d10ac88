#pragma once
// Per-instance effect parameters and the effect switch used while drawing.
// Only what instance drawing needs is here so far: the parameter table with
// its pool, `effect_active` and `set_effect`, whose shader work is not
// written yet (it does nothing).
#include <array>

class FrameObject;

// Up to 32 (key, number) parameters; key -1 marks a free slot. Slots fill
// from the front, so the first free slot ends the used part.
struct EffectParams {
    static constexpr int kSlots = 32;
    struct Slot {
        int key = -1;
        double value = 0.0;
    };
    std::array<Slot, kSlots> slots;

    // Replaces the value of the key, or stores it in the first free slot;
    // a table full of other keys stores nothing.
    void set(int key, double value);
    // The value of the key; 0 when absent.
    double get(int key) const;
    bool has(int key) const;
};

// A table from the pool with every slot free.
EffectParams* alloc_effect_params();
// Back to the pool; null is ignored.
void free_effect_params(EffectParams* params);

// The effect id of the draw in progress; 0 outside effect draws.
extern int effect_active;

// Selects the effect's shader and blending and uploads the object's
// parameters (object may be null for a layer).
void set_effect(int effect_id, FrameObject* object, int width, int height);

class Shader;

// The shader whose programs are set on the device; none after the device's
// states were reset.
extern Shader* current_shader;
// Sampler register of the current shader's "texture" constant; 0 with none.
int current_texture_register();
// Default blending and the plain shader, for quads drawn outside an effect.
void reset_effect();
