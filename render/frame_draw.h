#pragma once
// Drawing one tick's picture into the current target (the game target):
// the frame's background colour, then the layers in index order, the
// instances of each layer in z order (lower z-keys behind). A layer with
// partial alpha or an effect is first drawn into a layer target of its own
// and then composed as one full-screen quad with its colour and effect.
class Frames;
class Layer;

void draw_frame(Frames* frames);
// The layer's visible instances inside the view at that scroll.
void draw_layer(Layer* layer, int scroll_x, int scroll_y);
