#pragma once
// EffectParams: the effect parameters an instance carries for its shader
// effect, by key (the renderer uploads them when it draws the instance with
// its effect, render/effects.h).
#include <array>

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
