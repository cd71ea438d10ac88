/*
 * Paints shapes and text into an RGBA buffer in memory and mixes notes into PCM samples, then
 * writes either out as a PNG or WAV file. Rectangles, frames, gradients, bitmaps and text all end
 * in fill_rect, which like the ellipse and diamond passes each pixel to blend; later drawing
 * therefore covers earlier drawing, and call order matters. Text is first turned into rectangles
 * by the stb font, and the same rectangles give its width. For sound, render_notes sums an
 * enveloped wave per note, and write_wav must be given the same rate and channel count, as it
 * records them unchecked in the header.
 */
#include "tools/demo_art.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/asset_pack.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace demo_art {
namespace demo_art_detail {

// Rounds before clamping, so 0.5 gives 128 and values outside 0 to 1 end at 0 or 255 instead of
// wrapping.
std::uint8_t to_byte(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0), 0L, 255L)); }

// The font's quads for a text at the origin: x0, y0, x1, y1 in font pixels.
struct Quad {
    float x0, y0, x1, y1;
};

// The font call takes a writable, null-terminated string, which a string_view does not promise,
// hence the copy. It returns the number of quads it wrote, each 64 bytes long.
std::vector<Quad> font_quads(std::string_view text) {
    std::string buffer(text);
    // The font spends about 270 bytes per character; leave room for more.
    std::vector<char> vertices(buffer.size() * 1024 + 1024);
    const int count = stb_easy_font_print(0.0f, 0.0f, buffer.data(), nullptr, vertices.data(),
                                          static_cast<int>(vertices.size()));
    std::vector<Quad> quads;
    for (int q = 0; q < count; ++q) {
        const float* v = reinterpret_cast<const float*>(vertices.data() + static_cast<std::size_t>(q) * 64);
        // Four vertices of 16 bytes: x, y, z and a colour.
        float x0 = v[0], y0 = v[1], x1 = v[0], y1 = v[1];
        // Floats 4k and 4k + 1 are the x and y of vertex k. Taking the minimum and maximum makes
        // the result independent of the order of the corners.
        for (int k = 1; k < 4; ++k) {
            x0 = std::min(x0, v[4 * k]);
            x1 = std::max(x1, v[4 * k]);
            y0 = std::min(y0, v[4 * k + 1]);
            y1 = std::max(y1, v[4 * k + 1]);
        }
        quads.push_back({x0, y0, x1, y1});
    }
    return quads;
}

// The font draws capitals from row 0; descenders reach below the baseline.
constexpr int kFontHeight = 10;

// Multiplies a 10 ms linear rise, a 10 ms linear fall and a decay to about 5% (e^-3) at the end.
// For a 0.5 s note at t = 0.005 that is 0.5 x 1 x 0.97, about 0.49. Both ends reach zero, which
// avoids clicks, and a zero length returns before the division.
double envelope(double t, double length) {
    constexpr double kAttack = 0.01;
    if (t < 0.0 || t >= length) {
        return 0.0;
    }
    const double attack = std::min(1.0, t / kAttack);
    const double release = std::min(1.0, (length - t) / kAttack);
    return attack * release * std::exp(-3.0 * t / length);
}

// The phase counts whole cycles, and only its fraction is used. The triangle climbs from -1 at 0
// to 1 at 0.5 and falls back; the square stays at 0.6 either way, below the peaks of the others.
double wave_at(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return std::sin(2.0 * std::numbers::pi * p);
    case Wave::Square:
        return p < 0.5 ? 0.6 : -0.6;
    case Wave::Triangle:
        return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    }
    return 0.0;
}

}  // namespace demo_art_detail

// Only the fraction of the hue counts, so callers may pass any multiple. Hue 0.5 at full
// saturation and value gives h = 3, sector 3, f = 0, p = 0 and q = 1: red 0, green and blue 255.
Colour from_hsv(double hue, double saturation, double value) {
    using demo_art_detail::to_byte;
    const double h = (hue - std::floor(hue)) * 6.0;
    // A tiny negative hue can round to h = 6 exactly; the remainder takes it back to sector 0,
    // red.
    const int sector = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const double p = value * (1.0 - saturation);
    const double q = value * (1.0 - saturation * f);
    const double t = value * (1.0 - saturation * (1.0 - f));
    double r = value, g = t, b = p;
    switch (sector) {
    case 1: r = q; g = value; b = p; break;
    case 2: r = p; g = value; b = t; break;
    case 3: r = p; g = q; b = value; break;
    case 4: r = t; g = p; b = value; break;
    case 5: r = value; g = p; b = q; break;
    default: break;
    }
    return {to_byte(r), to_byte(g), to_byte(b), 255};
}

// The factor must lie between 0 and 1, as the product is narrowed to a byte without a clamp. Alpha
// is kept.
Colour darker(Colour c, double factor) {
    auto scale = [factor](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v * factor)); };
    return {scale(c.r), scale(c.g), scale(c.b), c.a};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), rgba_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

// Blends with straight, not premultiplied, alpha. White at alpha 128 over opaque black gives grey
// 128 at alpha 255; over an empty pixel it stays white at alpha 128. Leaving early on zero alpha
// also keeps out_a above zero for the division in mix.
void Canvas::blend(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || c.a == 0) {
        return;
    }
    std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    const double sa = c.a / 255.0;
    const double da = p[3] / 255.0;
    const double out_a = sa + da * (1.0 - sa);
    auto mix = [&](std::uint8_t s, std::uint8_t d) {
        return static_cast<std::uint8_t>(std::lround((s * sa + d * da * (1.0 - sa)) / out_a));
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<std::uint8_t>(std::lround(out_a * 255.0));
}

// The loop bounds are clipped to the canvas up front, and a zero or negative size draws nothing.
void Canvas::fill_rect(int x, int y, int w, int h, Colour c) {
    for (int yy = std::max(y, 0); yy < std::min(y + h, height_); ++yy) {
        for (int xx = std::max(x, 0); xx < std::min(x + w, width_); ++xx) {
            blend(xx, yy, c);
        }
    }
}

void Canvas::frame_rect(int x, int y, int w, int h, int thickness, Colour c) {
    fill_rect(x, y, w, thickness, c);
    fill_rect(x, y + h - thickness, w, thickness, c);
    // The sides leave out the rows already drawn at top and bottom, so a translucent colour is not
    // blended twice in the corners: a 10 x 10 frame of thickness 2 has sides 6 high.
    fill_rect(x, y + thickness, thickness, h - 2 * thickness, c);
    fill_rect(x + w - thickness, y + thickness, thickness, h - 2 * thickness, c);
}

void Canvas::fill_ellipse(int x, int y, int w, int h, Colour c) {
    const double cx = x + w / 2.0;
    const double cy = y + h / 2.0;
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            // Tests pixel centres, which keeps the shape symmetric: at width 4 the columns lie at
            // -0.75, -0.25, 0.25 and 0.75. An empty size never gets here, so the divisors are not
            // zero.
            const double dx = (xx + 0.5 - cx) / (w / 2.0);
            const double dy = (yy + 0.5 - cy) / (h / 2.0);
            if (dx * dx + dy * dy <= 1.0) {
                blend(xx, yy, c);
            }
        }
    }
}

void Canvas::fill_diamond(int x, int y, int w, int h, Colour c) {
    const double cx = x + w / 2.0;
    const double cy = y + h / 2.0;
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            // The distances across and down are added. In a 4 x 4 box the corner pixel gives 0.75
            // + 0.75 and stays out, while its neighbour gives 0.25 + 0.75 and is just inside.
            if (std::abs(xx + 0.5 - cx) / (w / 2.0) + std::abs(yy + 0.5 - cy) / (h / 2.0) <= 1.0) {
                blend(xx, yy, c);
            }
        }
    }
}

void Canvas::vertical_gradient(Colour top, Colour bottom) {
    for (int yy = 0; yy < height_; ++yy) {
        // Dividing by height - 1 lets the last row reach the bottom colour exactly; a single row
        // takes the top colour.
        const double t = height_ > 1 ? static_cast<double>(yy) / (height_ - 1) : 0.0;
        auto lerp = [t](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(std::lround(a + (b - a) * t)); };
        fill_rect(0, yy, width_, 1, {lerp(top.r, bottom.r), lerp(top.g, bottom.g), lerp(top.b, bottom.b), lerp(top.a, bottom.a)});
    }
}

void Canvas::bitmap(int x, int y, const std::vector<std::string_view>& rows, Colour c, int scale) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            if (rows[row][column] != ' ') {
                fill_rect(x + static_cast<int>(column) * scale, y + static_cast<int>(row) * scale, scale, scale, c);
            }
        }
    }
}

// Integer division picks the source pixel: with factor 3, columns 0 to 2 read column 0. The four
// bytes are copied, not blended, so alpha survives unchanged.
Canvas Canvas::scaled(int factor) const {
    Canvas out(width_ * factor, height_ * factor);
    for (int y = 0; y < out.height_; ++y) {
        for (int x = 0; x < out.width_; ++x) {
            const std::size_t from = (static_cast<std::size_t>(y / factor) * static_cast<std::size_t>(width_) +
                                      static_cast<std::size_t>(x / factor)) * 4;
            const std::size_t to = (static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width_) +
                                    static_cast<std::size_t>(x)) * 4;
            std::copy_n(rgba_.begin() + static_cast<std::ptrdiff_t>(from), 4, out.rgba_.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return out;
}

void Canvas::text(int x, int y, std::string_view text, Colour c, int scale) {
    for (const demo_art_detail::Quad& q : demo_art_detail::font_quads(text)) {
        // Both edges are rounded and the size is taken from their difference, so quads that share
        // an edge meet without a gap or overlap.
        const int x0 = x + static_cast<int>(std::lround(q.x0 * scale));
        const int x1 = x + static_cast<int>(std::lround(q.x1 * scale));
        const int y0 = y + static_cast<int>(std::lround(q.y0 * scale));
        const int y1 = y + static_cast<int>(std::lround(q.y1 * scale));
        fill_rect(x0, y0, x1 - x0, y1 - y0, c);
    }
}

void Canvas::shadowed_text(int x, int y, std::string_view text, Colour c, int scale) {
    // The shadow goes first so that the text covers it.
    this->text(x + scale, y + scale, text, {0, 0, 0, 160}, scale);
    this->text(x, y, text, c, scale);
}

void Canvas::centred_text(std::string_view text, Colour c, int scale) {
    // The shadow is not counted in the size. Text larger than the canvas starts at a negative
    // position and is cut on both sides.
    shadowed_text((width_ - text_width(text, scale)) / 2, (height_ - text_height(scale)) / 2, text, c, scale);
}

// Lays the text out at the origin and takes the rightmost edge, so an empty text has width 0.
int text_width(std::string_view text, int scale) {
    float right = 0.0f;
    for (const demo_art_detail::Quad& q : demo_art_detail::font_quads(text)) {
        right = std::max(right, q.x1);
    }
    return static_cast<int>(std::lround(right * scale));
}

// The same for every text, so labels with and without descenders line up.
int text_height(int scale) { return demo_art_detail::kFontHeight * scale; }

bool write_png(const std::string& path, const Canvas& canvas) {
    return stbi_write_png(path.c_str(), canvas.width(), canvas.height(), 4, canvas.rgba().data(), canvas.width() * 4) != 0;
}

// Adds all notes into one buffer of doubles and limits only the sum. Channels must be 1 or 2, and
// note starts must not be negative, as they become unsigned indexes. Notes running past the end
// are cut off.
std::vector<std::int16_t> render_notes(const std::vector<Note>& notes, Wave wave, double seconds, int rate,
                                       int channels) {
    const std::size_t frames = static_cast<std::size_t>(seconds * rate);
    std::vector<double> mix(frames * static_cast<std::size_t>(channels), 0.0);
    for (const Note& note : notes) {
        const std::size_t first = static_cast<std::size_t>(note.start * rate);
        const std::size_t last = std::min(frames, static_cast<std::size_t>((note.start + note.length) * rate));
        for (std::size_t i = first; i < last; ++i) {
            // The first index is rounded down, so t can be just below zero: a start of 0.25 s at
            // 22,050 Hz is frame 5512.5, and frame 5512 comes half a sample early. The envelope
            // returns 0 there.
            const double t = static_cast<double>(i) / rate - note.start;
            const double v = note.level * demo_art_detail::envelope(t, note.length) *
                             demo_art_detail::wave_at(wave, note.frequency * t);
            if (channels == 1) {
                mix[i] += v;
            } else {
                // The centre plays at full level on both sides, and panning only lowers the far
                // side: 0.35 gives left 1 and right 0.7.
                mix[i * 2] += v * std::min(1.0, 2.0 * (1.0 - note.pan));
                mix[i * 2 + 1] += v * std::min(1.0, 2.0 * note.pan);
            }
        }
    }
    std::vector<std::int16_t> samples(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32767.0));
    }
    return samples;
}

bool write_wav(const std::string& path, const std::vector<std::int16_t>& samples, int rate, int channels) {
    std::vector<std::uint8_t> out;
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    // Writes the low byte first by shifting, so the file is little-endian on any host.
    auto u16 = [&](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFFu);
        u16(v >> 16);
    };
    const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: the 44 header bytes less 8, plus the
    // data. For 2,205 mono samples that is 36 + 4,410 = 4,446.
    u32(36 + data_size);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // integer PCM
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: stereo at 22,050 Hz gives 88,200 and 4.
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint32_t>(channels * 2));
    u16(16);
    tag("data");
    u32(data_size);
    for (std::int16_t s : samples) {
        u16(static_cast<std::uint16_t>(s));
    }
    return tools::write_binary_file(path, out);
}

}  // namespace demo_art
