// asset_pack_builder <manifest> <output> [--depfile <file>]: builds an asset
// pack; the depfile lists every input for the build system.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/asset_pack.h"

namespace {

std::string escape_for_depfile(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\') {
            out += '\\';
        } else if (c == '$') {
            out += '$';
        }
        out += c;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string depfile;
    if (argc == 5 && std::string(argv[3]) == "--depfile") {
        depfile = argv[4];
    } else if (argc != 3) {
        std::fprintf(stderr, "usage: asset_pack_builder <manifest> <output> [--depfile <file>]\n");
        return 2;
    }
    const std::string output = argv[2];
    tools::PackContents contents;
    std::vector<std::string> inputs;
    std::string error;
    std::vector<std::uint8_t> bytes;
    // The || stops at the first failure, so encode_pack sees only contents that were read in full,
    // and error holds the message of the step that failed.
    if (!tools::read_manifest(argv[1], contents, inputs, error) || !tools::encode_pack(contents, bytes, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Write beside the target and rename, so that a failed build never leaves a half pack.
    const std::string temporary = output + ".partial";
    // The partial file sits in the output's own folder, which keeps the rename within one file
    // system. It is removed whichever of the two steps fails.
    if (!tools::write_binary_file(temporary, bytes) || std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot write\n", output.c_str());
        std::remove(temporary.c_str());
        return 1;
    }
    if (!depfile.empty()) {
        // The rule names the output as target and puts each input on a continued line. It is
        // written last, once the pack is in place.
        std::string text = escape_for_depfile(output) + ":";
        for (const std::string& input : inputs) {
            text += " \\\n  " + escape_for_depfile(input);
        }
        text += "\n";
        if (!tools::write_binary_file(depfile, std::vector<std::uint8_t>(text.begin(), text.end()))) {
            std::fprintf(stderr, "%s: cannot write\n", depfile.c_str());
            return 1;
        }
    }
    return 0;
}
