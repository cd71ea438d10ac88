#pragma once
// Drawing and sound synthesis for the demo content pack: placeholder
// pictures (coloured shapes with a label in a small bitmap font) written as
// PNG, and short synthesised tunes written as 16-bit PCM WAV.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace demo_art {

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

// A colour of the given hue (0 to 1), saturation and value (0 to 1).
Colour from_hsv(double hue, double saturation, double value);
Colour darker(Colour c, double factor);

// RGBA pixels, rows from the top, transparent at first. Every drawing
// operation blends "over" what is there and clips at the edges.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }

    void fill_rect(int x, int y, int w, int h, Colour c);
    // A frame of the given thickness just inside the rectangle.
    void frame_rect(int x, int y, int w, int h, int thickness, Colour c);
    void fill_ellipse(int x, int y, int w, int h, Colour c);
    void fill_diamond(int x, int y, int w, int h, Colour c);
    // Top colour at the first row to bottom colour at the last.
    void vertical_gradient(Colour top, Colour bottom);
    // A picture given as rows of characters: every character other than a
    // space sets its pixel, drawn as scale x scale pixels.
    void bitmap(int x, int y, const std::vector<std::string_view>& rows, Colour c, int scale = 1);
    // Every pixel repeated factor times across and down.
    Canvas scaled(int factor) const;

    // Text in the bitmap font with its top-left corner at (x, y), each font
    // pixel drawn as scale x scale pixels. Only printable ASCII shows.
    void text(int x, int y, std::string_view text, Colour c, int scale = 1);
    // Text with a one-pixel (times scale) dark shadow below and to the right.
    void shadowed_text(int x, int y, std::string_view text, Colour c, int scale = 1);
    // Text centred on the canvas.
    void centred_text(std::string_view text, Colour c, int scale = 1);

private:
    void blend(int x, int y, Colour c);

    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

// Size of a text in the bitmap font: the box of the pixels it sets.
int text_width(std::string_view text, int scale = 1);
int text_height(int scale = 1);

bool write_png(const std::string& path, const Canvas& canvas);

// One note of a tune: start and length in seconds, frequency in Hz, peak
// level 0 to 1, and the channel mix (0 left only, 0.5 centre, 1 right only).
struct Note {
    double start;
    double length;
    double frequency;
    double level;
    double pan = 0.5;
};

enum class Wave { Sine, Square, Triangle };

// Renders the notes into interleaved 16-bit samples of the given duration,
// each note with a short attack and an exponential decay.
std::vector<std::int16_t> render_notes(const std::vector<Note>& notes, Wave wave, double seconds, int rate,
                                       int channels);

bool write_wav(const std::string& path, const std::vector<std::int16_t>& samples, int rate, int channels);

}  // namespace demo_art
