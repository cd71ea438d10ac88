#include "tools/animation_uses.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

namespace tools {

namespace {

namespace fs = std::filesystem;

// The text with its comments blanked out (newlines kept, so positions and
// lines stay), string and character literals left as they are.
std::string without_comments(const std::string& text) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (c == '"' || c == '\'') {
            for (++i; i < out.size() && out[i] != c; ++i) {
                if (out[i] == '\\') ++i;
            }
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
            for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
            for (; i + 1 < out.size() && !(out[i] == '*' && out[i + 1] == '/'); ++i) {
                if (out[i] != '\n') out[i] = ' ';
            }
            if (i + 1 < out.size()) out[i] = out[i + 1] = ' ';
            ++i;
        }
    }
    return out;
}

std::string trim(std::string_view s) {
    std::size_t a = 0;
    std::size_t b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

// From `open`, the position of a bracket's partner (`open` at '(' or '{'),
// skipping literals; npos when it has none.
std::size_t closing(const std::string& text, std::size_t open) {
    const char in = text[open];
    const char out = in == '(' ? ')' : in == '{' ? '}' : ']';
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            for (++i; i < text.size() && text[i] != c; ++i) {
                if (text[i] == '\\') ++i;
            }
        } else if (c == in) {
            ++depth;
        } else if (c == out && --depth == 0) {
            return i;
        }
    }
    return std::string::npos;
}

// The parts of a bracket's contents between its top-level commas.
std::vector<std::string> top_level_parts(std::string_view inside) {
    std::vector<std::string> parts;
    int depth = 0;
    std::size_t from = 0;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        const char c = inside[i];
        if (c == '"' || c == '\'') {
            for (++i; i < inside.size() && inside[i] != c; ++i) {
                if (inside[i] == '\\') ++i;
            }
        } else if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if (c == ')' || c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 0) {
            parts.push_back(trim(inside.substr(from, i - from)));
            from = i + 1;
        }
    }
    parts.push_back(trim(inside.substr(from)));
    return parts;
}

// The type a creator makes: create_object_220 "Object220", create_Effects
// "Effects".
std::string creator_type(const std::string& creator) {
    const std::string numbered = "object_";
    if (creator.starts_with(numbered) && creator.size() > numbered.size() &&
        std::all_of(creator.begin() + static_cast<long>(numbered.size()), creator.end(), ::isdigit)) {
        return "Object" + creator.substr(numbered.size());
    }
    return creator;
}

// The spawners and editors other than the effects' that read the
// "Animation" key of a spawn string, by the start of their thunks' names.
struct SpawnerType {
    std::string_view thunk;
    std::string_view type;
};
constexpr SpawnerType kOtherSpawners[] = {
    {"call_spawn_npc", "NPC"},    {"call_edit_npc", "NPC"},       {"call_spawn_demo", "Demo"},
    {"call_edit_demo", "Demo"},   {"call_edit_mother", "Mother"}, {"call_edit_robin", "Robin"},
};
constexpr std::string_view kSpawnedType = "Effects";
constexpr std::string_view kAnimationKey = "Animation";

// The name of the call whose brackets hold `at`, or "" when `at` is not
// inside a call's brackets within its statement.
std::string enclosing_call(const std::string& text, std::size_t at) {
    int depth = 0;
    for (std::size_t i = at; i-- > 0;) {
        const char c = text[i];
        if (c == ')' || c == ']') {
            ++depth;
        } else if (c == '[') {
            --depth;
        } else if (c == '(') {
            if (depth == 0) {
                std::size_t from = i;
                while (from > 0 && (std::isalnum(static_cast<unsigned char>(text[from - 1])) || text[from - 1] == '_')) {
                    --from;
                }
                return text.substr(from, i - from);
            }
            --depth;
        } else if ((c == ';' || c == '{' || c == '}') && depth == 0) {
            return "";
        }
    }
    return "";
}

std::optional<std::string> other_spawner_type(const std::string& call) {
    for (const SpawnerType& s : kOtherSpawners) {
        if (call.starts_with(s.thunk)) return std::string(s.type);
    }
    return std::nullopt;
}

// One string literal of the source, or several written side by side.
struct Literal {
    std::size_t at;  // its opening quote
    std::string text;
    bool continued;  // "+" follows it: more text is added at run time
};

std::vector<Literal> string_literals(const std::string& text) {
    std::vector<Literal> literals;
    auto skip_space = [&](std::size_t i) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        return i;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\'') {
            for (++i; i < text.size() && text[i] != '\''; ++i) {
                if (text[i] == '\\') ++i;
            }
            continue;
        }
        if (text[i] != '"') continue;
        Literal literal{i, "", false};
        while (i < text.size() && text[i] == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') literal.text += text[i++];
                literal.text += text[i];
            }
            const std::size_t next = skip_space(i + 1);
            if (next < text.size() && text[next] == '"') {
                i = next;
            } else {
                break;
            }
        }
        const std::size_t after = skip_space(i + 1);
        literal.continued = after < text.size() && text[after] == '+';
        literals.push_back(std::move(literal));
    }
    return literals;
}

struct Binding {
    std::size_t at;
    std::string name;
    std::string type;
};

class Scanner {
public:
    explicit Scanner(const std::vector<SourceText>& sources) {
        for (const SourceText& source : sources) files_.push_back({source.file, without_comments(source.text)});
        for (const File& file : files_) read_names(file.text, constants_);
        static const std::regex list(R"((k\w+List)\s*=\s*type_list\(\s*"([^"]+)\"\s*\))");
        for (const File& file : files_) {
            for (std::sregex_iterator m(file.text.begin(), file.text.end(), list), end; m != end; ++m) {
                list_types_[(*m)[1]] = (*m)[2];
            }
        }
    }

    AnimationScan run() {
        AnimationScan scan;
        for (const File& file : files_) scan_file(file, scan);
        return scan;
    }

private:
    struct File {
        std::string name;
        std::string text;
    };

    // Named string constants: k... = "..." and k...{"..."}.
    static void read_names(const std::string& text, std::map<std::string, std::string>& names) {
        static const std::regex constant(R"re(\b(k\w+)\s*(?:=\s*|\{\s*)"((?:[^"\\]|\\.)*)"\s*[;},])re");
        for (std::sregex_iterator m(text.begin(), text.end(), constant), end; m != end; ++m) {
            names.emplace((*m)[1], (*m)[2]);
        }
    }

    // The type of an expression that yields a sprite, or none.
    std::optional<std::string> sprite_type(const std::string& expression) const {
        static const std::regex spawn(R"(^spawn_at\s*\(\s*\w+\s*,\s*create_(\w+)\b)");
        static const std::regex create(R"(^create_(\w+)\s*\()");
        static const std::regex from_list(R"(^(?:first_sprite|first_instance_where)\s*\(\s*\w+\s*,\s*(k\w+List)\b)");
        static const std::regex player(R"(^player_sprite\s*\(\s*\w+\s*\)$)");
        std::smatch m;
        if (std::regex_search(expression, m, spawn) || std::regex_search(expression, m, create)) {
            return creator_type(m[1]);
        }
        if (std::regex_search(expression, m, from_list)) return list_type(m[1]);
        if (std::regex_search(expression, m, player)) return "Robin";
        return std::nullopt;
    }

    std::optional<std::string> list_type(const std::string& list) const {
        const auto found = list_types_.find(list);
        if (found == list_types_.end()) return std::nullopt;
        return found->second;
    }

    // The names an argument selects: a literal, a named constant or a
    // choice between them; none when it is anything else.
    std::optional<std::vector<std::string>> names_of(const std::string& argument,
                                                     const std::map<std::string, std::string>& local,
                                                     const std::string* text = nullptr, std::size_t at = 0) const {
        const std::string a = trim(argument);
        if (a.size() >= 2 && a.front() == '"' && a.back() == '"' && a.find('"', 1) == a.size() - 1) {
            return std::vector<std::string>{a.substr(1, a.size() - 2)};
        }
        static const std::regex identifier(R"(^k[A-Z0-9]\w*$)");
        if (std::regex_match(a, identifier)) {
            if (const auto found = local.find(a); found != local.end()) return std::vector<std::string>{found->second};
            if (const auto found = constants_.find(a); found != constants_.end()) {
                return std::vector<std::string>{found->second};
            }
            return std::nullopt;
        }
        // A variable of the file: what it was last set to before the call.
        static const std::regex variable(R"(^[a-z_]\w*$)");
        if (text != nullptr && std::regex_match(a, variable)) {
            const std::regex set_to("\\b" + a + R"re(\s*=\s*([^;=][^;]*);)re");
            std::optional<std::vector<std::string>> last;
            for (std::sregex_iterator m(text->begin(), text->begin() + static_cast<long>(at), set_to), end; m != end; ++m) {
                last = names_of((*m)[1], local);
            }
            return last;
        }
        // c ? a : b, with the question mark and colon at the top level.
        int depth = 0;
        std::size_t question = std::string::npos;
        std::size_t colon = std::string::npos;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const char c = a[i];
            if (c == '"') {
                for (++i; i < a.size() && a[i] != '"'; ++i) {
                    if (a[i] == '\\') ++i;
                }
            } else if (c == '(' || c == '[' || c == '{') {
                ++depth;
            } else if (c == ')' || c == ']' || c == '}') {
                --depth;
            } else if (depth == 0 && c == '?' && question == std::string::npos) {
                question = i;
            } else if (depth == 0 && c == ':' && question != std::string::npos && colon == std::string::npos &&
                       (i + 1 >= a.size() || a[i + 1] != ':') && (i == 0 || a[i - 1] != ':')) {
                colon = i;
            }
        }
        if (question == std::string::npos || colon == std::string::npos) return std::nullopt;
        auto yes = names_of(a.substr(question + 1, colon - question - 1), local);
        auto no = names_of(a.substr(colon + 1), local);
        if (!yes || !no) return std::nullopt;
        yes->insert(yes->end(), no->begin(), no->end());
        return yes;
    }

    void scan_file(const File& file, AnimationScan& scan) const {
        const std::string& text = file.text;
        std::map<std::string, std::string> local;
        read_names(text, local);

        // Variables bound where they are made or taken, by position.
        std::vector<Binding> bindings;
        static const std::regex assigned(R"re(\b(\w+)\s*=\s*((?:spawn_at|create_\w+|first_sprite|first_instance_where|player_sprite)\s*\())re");
        for (std::sregex_iterator m(text.begin(), text.end(), assigned), end; m != end; ++m) {
            const std::size_t open = static_cast<std::size_t>(m->position(2) + m->length(2) - 1);
            const std::size_t close = closing(text, open);
            if (close == std::string::npos) continue;
            const std::string expression = text.substr(static_cast<std::size_t>(m->position(2)),
                                                       close + 1 - static_cast<std::size_t>(m->position(2)));
            if (auto type = sprite_type(expression)) {
                bindings.push_back({static_cast<std::size_t>(m->position()), (*m)[1], *type});
            }
        }
        static const std::regex lambda(R"((k\w+List)\s*\)?\s*,\s*\[[^\]]*\]\s*\(\s*(?:const\s+)?\w+\s*&\s*(\w+)\s*\))");
        for (std::sregex_iterator m(text.begin(), text.end(), lambda), end; m != end; ++m) {
            if (auto type = list_type((*m)[1])) bindings.push_back({static_cast<std::size_t>(m->position()), (*m)[2], *type});
        }

        // Members of the file's structs of sprites, by their initialisers.
        std::map<std::string, std::string> members;
        static const std::regex structure(R"(\bstruct\s+(\w+)\s*\{)");
        for (std::sregex_iterator m(text.begin(), text.end(), structure), end; m != end; ++m) {
            const std::size_t open = static_cast<std::size_t>(m->position() + m->length() - 1);
            const std::size_t close = closing(text, open);
            if (close == std::string::npos) continue;
            std::vector<std::string> fields;
            static const std::regex field(R"(^(?:const\s+)?[\w:<>]+\s*[&*]?\s*(\w+)$)");
            std::istringstream body(text.substr(open + 1, close - open - 1));
            for (std::string declaration; std::getline(body, declaration, ';');) {
                std::smatch f;
                const std::string d = trim(declaration);
                if (d.find('(') != std::string::npos) break;  // fields come first
                if (std::regex_match(d, f, field)) fields.push_back(f[1]);
            }
            const std::string built = (*m)[1].str() + "{";
            for (std::size_t at = text.find(built, close); at != std::string::npos; at = text.find(built, at + 1)) {
                if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_')) continue;
                const std::size_t end = closing(text, at + built.size() - 1);
                if (end == std::string::npos) break;
                const std::vector<std::string> parts = top_level_parts(
                    std::string_view(text).substr(at + built.size(), end - at - built.size()));
                for (std::size_t k = 0; k < parts.size() && k < fields.size(); ++k) {
                    if (auto type = sprite_type(parts[k])) members[fields[k]] = *type;
                }
            }
        }

        auto type_at = [&](const std::string& receiver, std::size_t at) -> std::optional<std::string> {
            if (auto type = sprite_type(receiver)) return type;
            static const std::regex member(R"(^\w+\s*(?:\.|->)\s*(\w+)$)");
            std::smatch m;
            if (std::regex_match(receiver, m, member)) {
                const auto found = members.find(m[1]);
                if (found == members.end()) return std::nullopt;
                return found->second;
            }
            const Binding* nearest = nullptr;
            for (const Binding& b : bindings) {
                if (b.at < at && b.name == receiver && (nearest == nullptr || b.at > nearest->at)) nearest = &b;
            }
            if (nearest == nullptr) return std::nullopt;
            return nearest->type;
        };
        auto line_of = [&](std::size_t at) {
            return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
        };
        auto record = [&](const std::string& receiver, const std::string& argument, std::size_t at) {
            const std::optional<std::string> type = type_at(receiver, at);
            const std::optional<std::vector<std::string>> names = names_of(argument, local, &text, at);
            if (!type || !names) {
                ++scan.unresolved;
                return;
            }
            for (const std::string& name : *names) scan.uses.push_back({*type, name, file.name, line_of(at)});
        };

        // x.set_animation(name), x->set_animation(name)
        const std::string set = "set_animation";
        for (std::size_t at = text.find(set); at != std::string::npos; at = text.find(set, at + 1)) {
            std::size_t open = at + set.size();
            while (open < text.size() && std::isspace(static_cast<unsigned char>(text[open]))) ++open;
            if (open >= text.size() || text[open] != '(') continue;
            std::size_t before = at;
            while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1]))) --before;
            std::size_t dot = before;
            if (dot >= 1 && text[dot - 1] == '.') {
                dot -= 1;
            } else if (dot >= 2 && text[dot - 2] == '-' && text[dot - 1] == '>') {
                dot -= 2;
            } else {
                continue;  // a declaration or a call on this object
            }
            // The receiver: an identifier, a member of one, or a call.
            std::size_t from = dot;
            while (from > 0 && std::isspace(static_cast<unsigned char>(text[from - 1]))) --from;
            std::size_t end = from;
            if (from > 0 && text[from - 1] == ')') {
                int depth = 0;
                for (std::size_t i = from; i-- > 0;) {
                    if (text[i] == ')') ++depth;
                    if (text[i] == '(' && --depth == 0) {
                        from = i;
                        break;
                    }
                }
            }
            auto word_start = [&](std::size_t p) {
                while (p > 0 && (std::isalnum(static_cast<unsigned char>(text[p - 1])) || text[p - 1] == '_')) --p;
                return p;
            };
            from = word_start(from);
            if (from >= 1 && text[from - 1] == '.') from = word_start(from - 1);
            else if (from >= 2 && text[from - 2] == '-' && text[from - 1] == '>') from = word_start(from - 2);
            const std::size_t close = closing(text, open);
            if (close == std::string::npos) continue;
            record(trim(std::string_view(text).substr(from, end - from)), text.substr(open + 1, close - open - 1), at);
        }
        // restart_animation(x, name)
        const std::string restart = "restart_animation";
        for (std::size_t at = text.find(restart); at != std::string::npos; at = text.find(restart, at + 1)) {
            if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_' ||
                           text[at - 1] == '.' || text[at - 1] == '>')) {
                continue;
            }
            std::size_t open = at + restart.size();
            while (open < text.size() && std::isspace(static_cast<unsigned char>(text[open]))) ++open;
            if (open >= text.size() || text[open] != '(') continue;
            const std::size_t close = closing(text, open);
            if (close == std::string::npos) continue;
            const std::vector<std::string> parts =
                top_level_parts(std::string_view(text).substr(open + 1, close - open - 1));
            // Its own declaration names the parameter types.
            if (parts.size() != 2 || parts[0].find("Sprite") != std::string::npos) continue;
            record(parts[0], parts[1], at);
        }
        scan_spawn_strings(text, file.name, scan, line_of);
    }

    // The names after the "Animation" key of the file's spawn strings.
    template <typename LineOf>
    static void scan_spawn_strings(const std::string& text, const std::string& file, AnimationScan& scan,
                                   LineOf line_of) {
        for (const Literal& literal : string_literals(text)) {
            std::vector<std::string> tokens;
            std::istringstream in(literal.text);
            for (std::string token; std::getline(in, token, ',');) tokens.push_back(token);
            if (!literal.text.empty() && literal.text.back() == ',') tokens.emplace_back();
            for (std::size_t k = 0; k + 1 < tokens.size(); ++k) {
                if (tokens[k] != kAnimationKey) continue;
                const bool last = k + 2 == tokens.size();
                if (tokens[k + 1].empty() || (last && literal.continued)) {
                    ++scan.unresolved;
                    continue;
                }
                scan.uses.push_back(
                    {spawned_type(text, literal.at), tokens[k + 1], file, line_of(literal.at), true});
            }
        }
    }

    // What a spawn string at `at` is handed to: a thunk of the other
    // spawners that holds it, or one that the constant it initialises goes
    // to; else the effects' spawners.
    static std::string spawned_type(const std::string& text, std::size_t at) {
        if (auto type = other_spawner_type(enclosing_call(text, at))) return *type;
        static const std::regex initialised(R"((k\w+)\s*(?:=\s*|\{\s*)$)");
        std::smatch m;
        const std::string before = text.substr(at >= 200 ? at - 200 : 0, at >= 200 ? 200 : at);
        if (std::regex_search(before, m, initialised)) {
            const std::regex use("\\b" + m[1].str() + "\\b");
            for (std::sregex_iterator u(text.begin(), text.end(), use), end; u != end; ++u) {
                const auto found = other_spawner_type(enclosing_call(text, static_cast<std::size_t>(u->position())));
                if (found) return *found;
            }
        }
        return std::string(kSpawnedType);
    }

    std::vector<File> files_;
    std::map<std::string, std::string> constants_;
    std::map<std::string, std::string> list_types_;
};

}  // namespace

AnimationScan scan_animation_uses(const std::vector<SourceText>& sources) { return Scanner(sources).run(); }

AnimationScan scan_animation_uses(const std::filesystem::path& root) {
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        if (entry.is_regular_file() && (path.extension() == ".cpp" || path.extension() == ".h")) paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end());
    std::vector<SourceText> sources;
    for (const fs::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        sources.push_back({fs::relative(path, root).generic_string(), text.str()});
    }
    return scan_animation_uses(sources);
}

}  // namespace tools
