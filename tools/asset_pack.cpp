/*
 * Turns a text manifest into pack contents and encodes such contents as the bytes of one pack.
 * Each manifest line is split into words and dispatched on its first word to an image, sound or
 * shader handler, which loads the named files from the manifest's folder and stores the finished
 * entry under its id. The encoder starts from a zeroed header, appends the image, sound and shader
 * records in that order, and patches each record's offset and the section sizes back into the
 * header. Failures in either half travel as one internal exception, which the public functions
 * turn into false and a message.
 */
#include "tools/asset_pack.h"

#include <stb_image.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "tools/shader_assembler.h"

// stb's zlib compressor (built into the stb library, declared only inside its
// implementation section).
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);

namespace tools {
namespace asset_pack_detail {

// Handed to stb's compressor as its search effort: changing it alters pack size and build time,
// not the pixels that come back.
constexpr int kCompressionQuality = 8;

// Not derived from std::exception, so a handler for that type would not catch it. Code that calls
// the helpers below needs its own catch, as read_manifest and encode_pack have.
struct ManifestError {
    std::string message;
};

[[noreturn]] void fail(std::string message) { throw ManifestError{std::move(message)}; }

// Accepts a whole decimal number and nothing else. std::from_chars skips no spaces and takes no
// plus sign, so " 5" and "+5" fail, and a value too big for int comes back as an error code.
int parse_int(const std::string& text, const char* what) {
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer test rejects trailing characters: "12px" parses as 12 but stops at the "p".
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        fail(std::string("bad ") + what + " \"" + text + "\"");
    }
    return value;
}

// The count is exclusive: with a count of 10, ids 0 to 9 pass and 10 fails.
int parse_id(const std::string& text, int count, const char* what) {
    const int id = parse_int(text, what);
    if (id < 0 || id >= count) {
        fail(std::string(what) + " " + text + " outside 0.." + std::to_string(count - 1));
    }
    return id;
}

// Negative values are allowed. The encoder later writes the low 16 bits, so the range check here
// is what keeps a coordinate from being cut.
int parse_i16(const std::string& text, const char* what) {
    const int value = parse_int(text, what);
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) {
        fail(std::string(what) + " " + text + " does not fit 16 bits");
    }
    return value;
}

// Only the text is lowered, so the suffix must be given in lower case: "A.WAV" matches ".wav", but
// nothing matches ".WAV".
bool has_suffix(const std::string& text, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    if (text.size() < n) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) != suffix[i]) {
            return false;
        }
    }
    return true;
}

// Handles one manifest entry at a time. It holds references to the caller's contents and input
// list, so both must outlive it.
class ManifestReader {
public:
    ManifestReader(const std::string& path, PackContents& contents, std::vector<std::string>& inputs)
        : folder_(std::filesystem::path(path).parent_path()), contents_(contents), inputs_(inputs) {}

    void entry(const std::vector<std::string>& words);

private:
    // A path joins the input list only after its file was read, and a file named by two entries is
    // listed twice. An absolute name replaces the folder, as the path operator does.
    std::vector<std::uint8_t> load(const std::string& name) {
        const std::string path = (folder_ / name).string();
        std::vector<std::uint8_t> bytes;
        if (!read_binary_file(path, bytes)) {
            fail("cannot read \"" + path + "\"");
        }
        inputs_.push_back(path);
        return bytes;
    }

    std::vector<std::uint32_t> assemble(const std::string& name) {
        const std::vector<std::uint8_t> bytes = load(name);
        std::vector<std::uint32_t> tokens;
        std::string error;
        if (!assemble_shader(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), tokens,
                             error)) {
            fail(name + ": " + error);
        }
        return tokens;
    }

    void image(const std::vector<std::string>& words);
    void sound(const std::vector<std::string>& words);
    void shader(const std::vector<std::string>& words);

    std::filesystem::path folder_;
    PackContents& contents_;
    std::vector<std::string>& inputs_;
};

// Needs at least one word; read_manifest skips blank lines before calling it.
void ManifestReader::entry(const std::vector<std::string>& words) {
    if (words[0] == "image") {
        image(words);
    } else if (words[0] == "sound") {
        sound(words);
    } else if (words[0] == "shader") {
        shader(words);
    } else {
        fail("unknown entry \"" + words[0] + "\"");
    }
}

// Builds the image in a local and stores it as the last step, so a line that fails leaves no
// half-filled entry behind.
void ManifestReader::image(const std::vector<std::string>& words) {
    if (words.size() < 3) {
        fail("image needs an id and a file");
    }
    const int id = parse_id(words[1], kPackImageCount, "image id");
    if (contents_.images.count(id)) {
        fail("image " + words[1] + " listed twice");
    }
    PackImage image;
    // Index of the first option word: 3 after a file name, 5 after "blank", a width and a height.
    std::size_t at = 3;
    if (words[2] == "blank") {
        if (words.size() < 5) {
            fail("blank image needs a width and a height");
        }
        image.width = parse_int(words[3], "width");
        image.height = parse_int(words[4], "height");
        // A blank image has a size but no pixels; its pixel vector stays empty, which the encoder
        // writes as a data length of 0.
        if (image.width < 0 || image.height < 0 || image.width > 0x7FFF || image.height > 0x7FFF) {
            fail("image size outside 0..32767");
        }
        at = 5;
    } else {
        const std::vector<std::uint8_t> file = load(words[2]);
        int width = 0;
        int height = 0;
        int channels = 0;
        // stb takes the length as an int, so this check must come before the cast.
        if (file.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
            fail(words[2] + " is too large");
        }
        // The final 4 asks for RGBA whatever the file holds, so the buffer is width * height * 4
        // bytes.
        stbi_uc* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height,
                                                &channels, 4);
        if (pixels == nullptr) {
            fail("cannot decode \"" + words[2] + "\": " + stbi_failure_reason());
        }
        if (width > 0x7FFF || height > 0x7FFF) {
            // fail throws, so the pixels have to be released first.
            stbi_image_free(pixels);
            fail(words[2] + " is larger than 32767 pixels");
        }
        image.width = width;
        image.height = height;
        image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        stbi_image_free(pixels);
    }
    while (at < words.size()) {
        // Each option takes three words. "image 5 a.png point 3 4" has six words, and at 3 the
        // test is 5 >= 6, which passes; without the 4 it is 5 >= 5 and fails.
        if (at + 2 >= words.size()) {
            fail("\"" + words[at] + "\" needs x and y");
        }
        const int x = parse_i16(words[at + 1], "x");
        const int y = parse_i16(words[at + 2], "y");
        // A repeated hotspot replaces the earlier one, while points add up in the order written.
        if (words[at] == "hotspot") {
            image.hotspot_x = x;
            image.hotspot_y = y;
        } else if (words[at] == "point") {
            // Tested before adding, so a full list refuses the next point.
            if (image.points.size() == kPackMaxActionPoints) {
                fail("more than 7 action points");
            }
            image.points.emplace_back(x, y);
        } else {
            fail("unknown image option \"" + words[at] + "\"");
        }
        at += 3;
    }
    contents_.images[id] = std::move(image);
}

void ManifestReader::sound(const std::vector<std::string>& words) {
    if (words.size() != 3) {
        fail("sound needs an index and a file");
    }
    const int index = parse_id(words[1], kPackSoundCount, "sound index");
    if (contents_.sounds.count(index)) {
        fail("sound " + words[1] + " listed twice");
    }
    PackSound sound;
    // Set in both accepted branches; the third one throws, so the comparison below never sees
    // null.
    const char* magic = nullptr;
    if (has_suffix(words[2], ".wav")) {
        sound.type = SoundType::Wav;
        magic = "RIFF";
    } else if (has_suffix(words[2], ".ogg")) {
        sound.type = SoundType::OggVorbis;
        magic = "OggS";
    } else {
        fail("sound files are .wav or .ogg: \"" + words[2] + "\"");
    }
    sound.data = load(words[2]);
    // The size test must come first, as memcmp reads four bytes. Past these four the data goes
    // into the pack as it is, undecoded.
    if (sound.data.size() < 4 || std::memcmp(sound.data.data(), magic, 4) != 0) {
        fail("\"" + words[2] + "\" does not start with \"" + magic + "\"");
    }
    contents_.sounds[index] = std::move(sound);
}

void ManifestReader::shader(const std::vector<std::string>& words) {
    if (words.size() != 4) {
        fail("shader needs an index, a vertex and a pixel program");
    }
    const int index = parse_id(words[1], kPackShaderCount, "shader index");
    if (contents_.shaders.count(index)) {
        fail("shader " + words[1] + " listed twice");
    }
    PackShader shader;
    // Either program failing to assemble throws before the entry is stored, so a stored shader has
    // both.
    shader.vertex = assemble(words[2]);
    shader.pixel = assemble(words[3]);
    contents_.shaders[index] = std::move(shader);
}

// Appends little-endian values to a vector owned by the caller, which must outlive it.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    void u8(std::uint32_t v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
    void u16(std::uint32_t v) {
        u8(v & 0xFFu);
        u8((v >> 8) & 0xFFu);
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFFu);
        u16(v >> 16);
    }
    // Overwrites four bytes that must already exist; it never grows the vector. This is how header
    // slots are filled once an offset is known.
    void put_u32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes_[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
        }
    }
    void block(const std::uint8_t* data, std::size_t size) { bytes_.insert(bytes_.end(), data, data + size); }
    // The prefix counts bytes, not tokens: three tokens give 12. An empty program is just a 0.
    void tokens(const std::vector<std::uint32_t>& program) {
        u32(static_cast<std::uint32_t>(program.size() * 4));
        for (std::uint32_t t : program) {
            u32(t);
        }
    }
    std::size_t size() const { return bytes_.size(); }

private:
    std::vector<std::uint8_t>& bytes_;
};

}  // namespace asset_pack_detail

// An empty file succeeds with no bytes. Reaching the end is not an error, so only bad() is asked.
bool read_binary_file(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool write_binary_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write error that shows up only then, such as a full disk,
    // is still seen by the check below.
    out.close();
    return !out.fail();
}

// On failure the entries and inputs gathered before the bad line stay in the caller's objects, so
// the contents are complete only when this returns true.
bool read_manifest(const std::string& path, PackContents& contents, std::vector<std::string>& inputs,
                   std::string& error) {
    using namespace asset_pack_detail;
    std::vector<std::uint8_t> bytes;
    if (!read_binary_file(path, bytes)) {
        error = "cannot read manifest \"" + path + "\"";
        return false;
    }
    inputs.push_back(path);
    ManifestReader reader(path, contents, inputs);
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    std::string text;
    int line_number = 0;
    try {
        while (std::getline(lines, text)) {
            // Blank and comment lines count too, so the number in a message matches the line in
            // the file.
            ++line_number;
            // A "#" starts a comment anywhere in a line, and words split at white space, so file
            // names can hold neither. A carriage return at a line's end counts as white space and
            // drops out.
            if (const std::size_t hash = text.find('#'); hash != std::string::npos) {
                text.erase(hash);
            }
            std::istringstream words_in(text);
            std::vector<std::string> words;
            for (std::string word; words_in >> word;) {
                words.push_back(word);
            }
            if (!words.empty()) {
                reader.entry(words);
            }
        }
    } catch (const ManifestError& e) {
        error = path + ":" + std::to_string(line_number) + ": " + e.message;
        return false;
    }
    return true;
}

bool encode_pack(const PackContents& contents, std::vector<std::uint8_t>& bytes, std::string& error) {
    using namespace asset_pack_detail;
    // Header bytes that are not patched later stay 0, the skipped block at the front among them.
    bytes.assign(kPackHeaderSize, 0);
    Writer out(bytes);
    // The tables follow one another with four bytes per slot, so the offset of image 3 is at
    // image_table + 12. The six section sizes come last, and the assertion below ties this layout
    // to the header size.
    const std::size_t image_table = kPackSkippedBlockSize;
    const std::size_t sound_table = image_table + 4u * kPackImageCount;
    const std::size_t shader_table = sound_table + 4u * kPackSoundCount;
    const std::size_t sizes_at = shader_table + 4u * kPackShaderCount;
    static_assert(kPackSkippedBlockSize + 4u * (kPackImageCount + kPackSoundCount + kPackShaderCount + 6) ==
                  kPackHeaderSize);

    // Offsets are 32-bit: refuse to grow past them.
    auto offset_here = [&]() -> std::uint32_t {
        // Throws instead of letting the cast wrap. Offsets count from the start of the pack,
        // header included.
        if (out.size() > std::numeric_limits<std::uint32_t>::max()) {
            throw ManifestError{"the pack would exceed 4 GiB"};
        }
        return static_cast<std::uint32_t>(out.size());
    };

    try {
        const PackImage empty_image;
        std::size_t section = out.size();
        // Walks every id, not just the listed ones, so each table slot points at a record. A
        // missing image still takes 13 bytes: four 16-bit fields, a point count of 0 and a data
        // length of 0.
        for (int id = 0; id < kPackImageCount; ++id) {
            auto found = contents.images.find(id);
            const PackImage& image = found == contents.images.end() ? empty_image : found->second;
            // Must run before the record's first byte is appended, since the offset is the current
            // size.
            out.put_u32(image_table + 4u * static_cast<std::size_t>(id), offset_here());
            if (image.points.size() > kPackMaxActionPoints) {
                throw ManifestError{"image " + std::to_string(id) + " has more than 7 action points"};
            }
            out.u16(static_cast<std::uint32_t>(image.width));
            out.u16(static_cast<std::uint32_t>(image.height));
            // Negative coordinates go out as two's complement: -1 becomes FF FF.
            out.u16(static_cast<std::uint32_t>(image.hotspot_x));
            out.u16(static_cast<std::uint32_t>(image.hotspot_y));
            out.u8(static_cast<std::uint32_t>(image.points.size()));
            for (const auto& [x, y] : image.points) {
                out.u16(static_cast<std::uint32_t>(x));
                out.u16(static_cast<std::uint32_t>(y));
            }
            if (image.rgba.empty()) {
                out.u32(0);
                continue;
            }
            const std::size_t expected =
                static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
            // The compressor is told to read the expected number of bytes, so the vector must hold
            // exactly that many, and the count must fit its int parameter.
            if (image.rgba.size() != expected || expected > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
                throw ManifestError{"image " + std::to_string(id) + " has the wrong pixel count"};
            }
            int compressed_size = 0;
            unsigned char* compressed =
                stbi_zlib_compress(const_cast<unsigned char*>(image.rgba.data()), static_cast<int>(expected),
                                   &compressed_size, kCompressionQuality);
            if (compressed == nullptr || compressed_size <= 0) {
                std::free(compressed);
                throw ManifestError{"cannot compress image " + std::to_string(id)};
            }
            out.u32(static_cast<std::uint32_t>(compressed_size));
            out.block(compressed, static_cast<std::size_t>(compressed_size));
            // The block was copied into the pack, so stb's buffer is released here on each pass.
            std::free(compressed);
        }
        // A section's size is the end minus the start: from 1000 to 1250 gives 250. Calling
        // offset_here also applies the 4 GiB limit to the last record, which no later offset would
        // check.
        const std::uint32_t image_section = offset_here() - static_cast<std::uint32_t>(section);

        section = out.size();
        const PackSound empty_sound;
        for (int index = 0; index < kPackSoundCount; ++index) {
            auto found = contents.sounds.find(index);
            const PackSound& sound = found == contents.sounds.end() ? empty_sound : found->second;
            out.put_u32(sound_table + 4u * static_cast<std::size_t>(index), offset_here());
            // The length field has 32 bits, so a larger sound is refused before its size is cast.
            if (sound.data.size() > std::numeric_limits<std::uint32_t>::max()) {
                throw ManifestError{"sound " + std::to_string(index) + " is too large"};
            }
            out.u32(static_cast<std::uint32_t>(sound.type));
            out.u32(static_cast<std::uint32_t>(sound.data.size()));
            out.block(sound.data.data(), sound.data.size());
        }
        const std::uint32_t sound_section = offset_here() - static_cast<std::uint32_t>(section);

        section = out.size();
        const PackShader empty_shader;
        for (int index = 0; index < kPackShaderCount; ++index) {
            auto found = contents.shaders.find(index);
            const PackShader& shader = found == contents.shaders.end() ? empty_shader : found->second;
            out.put_u32(shader_table + 4u * static_cast<std::size_t>(index), offset_here());
            // The vertex program comes first, each with its own length, so a missing shader is two
            // zero lengths, 8 bytes.
            out.tokens(shader.vertex);
            out.tokens(shader.pixel);
        }
        const std::uint32_t shader_section = offset_here() - static_cast<std::uint32_t>(section);

        // The order is fixed by slot: images 0, sounds 1, shaders 3. No data is written for slots
        // 2, 4 and 5, so their size is 0.
        const std::uint32_t sizes[6] = {image_section, sound_section, 0, shader_section, 0, 0};
        for (int kind = 0; kind < 6; ++kind) {
            out.put_u32(sizes_at + 4u * static_cast<std::size_t>(kind), sizes[kind]);
        }
    } catch (const ManifestError& e) {
        error = e.message;
        // Drops the partly built pack, so a caller that gets false holds no bytes to write by
        // mistake.
        bytes.clear();
        return false;
    }
    return true;
}

}  // namespace tools
