// The HUD's typed-text conversion: a marked-up dialogue text (tags, line
// breaks, Windows-1252 letters) into its glyph list, as frame "START" runs it.
#include <cstdint>
#include <string>

#include "game/definitions/values/object117.h"
#include "game/events/hud/hud_test_support.h"

namespace {

class Conversion : public hud_test::HudFixture {
public:
    std::string convert(const std::string& source) {
        set_string(reference_object(frames), kReferenceStrTextSource, source);
        frames.params.count = 0;
        run_type_whole_text(frames);
        return string(reference_object(frames), kReferenceStrGlyphList);
    }

private:
    void TestBody() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once: a conversion reads and writes only the reference object's strings.
    static Conversion conversion;
    const std::string glyphs = conversion.convert(std::string(reinterpret_cast<const char*>(data), size));
    return glyphs.size() == SIZE_MAX ? 1 : 0;
}
