/*
 * Finds which animation names source code gives to which sprite types by matching text patterns,
 * without compiling anything. The sources are first stripped of comments and indexed: string
 * constants, type lists, sprite bindings, struct tables, functions and calls. Only then are the
 * selections read, because resolving one may need a constant, a table or a caller from another
 * file. A selection whose sprite or name is a parameter is followed back to the calls of its
 * function. Results come out as uses, some of them marked as guesses, and as unresolved places
 * with file and line. Spawn strings are read separately, from the text after their animation key.
 */
#include "tools/animation_uses.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace tools {

namespace {

namespace fs = std::filesystem;

// The text with its comments blanked out (newlines kept, so positions and
// lines stay), string and character literals left as they are.
std::string without_comments(const std::string& text) {
    // Works on a copy of the same length, so an index into the result is also an index into the
    // source. The line numbers reported later rest on this.
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (c == '"' || c == '\'') {
            for (++i; i < out.size() && out[i] != c; ++i) {
                // Steps over the escaped character, so in "a\"b" the inner quote does not end the
                // literal. The other literal loops here do the same.
                if (out[i] == '\\') ++i;
            }
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
            // Stops on the newline without blanking it, which keeps the line count right.
            for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
            for (; i + 1 < out.size() && !(out[i] == '*' && out[i + 1] == '/'); ++i) {
                if (out[i] != '\n') out[i] = ' ';
            }
            // Blanks the two closing marks as well; the step after it passes the second one, so
            // the slash cannot be taken for the start of another comment.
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
    // Text made of nothing but spaces leaves a equal to b and gives an empty string. The casts to
    // unsigned char above are needed because isspace is undefined for negative char values.
    return std::string(s.substr(a, b - a));
}

// From `open`, the position of a bracket's partner (`open` at '(' or '{'),
// skipping literals; npos when it has none.
std::size_t closing(const std::string& text, std::size_t open) {
    const char in = text[open];
    // An opening character other than '(' or '{' is taken to be '['. Only brackets of that one
    // kind are counted; the other kinds pass as plain text.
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
    // There is at least one part in the result: empty contents give a single empty string, and a
    // trailing comma gives an empty last part. "a, f(b, c)" gives "a" and "f(b, c)", since the
    // inner comma sits at depth 1.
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
    // The size test keeps a bare "object_" out, because all_of is true for an empty range. Callers
    // pass the name with "create_" already removed by their patterns.
    if (creator.starts_with(numbered) && creator.size() > numbered.size() &&
        std::all_of(creator.begin() + static_cast<long>(numbered.size()), creator.end(), ::isdigit)) {
        return "Object" + creator.substr(numbered.size());
    }
    return creator;
}

// The spawners and editors other than the effects' that read the
// "Animation" key of a spawn string, by the start of their thunks' names.
struct SpawnerType {
    // Compared as a prefix, so thunks with further text after this start are matched too.
    std::string_view thunk;
    std::string_view type;
};
constexpr SpawnerType kOtherSpawners[] = {
    {"call_spawn_npc", "NPC"},    {"call_edit_npc", "NPC"},       {"call_spawn_demo", "Demo"},
    {"call_edit_demo", "Demo"},   {"call_edit_mother", "Mother"}, {"call_edit_robin", "Robin"},
};
constexpr std::string_view kSpawnedType = "Effects";
constexpr std::string_view kAnimationKey = "Animation";

// Where the call whose brackets hold `at` opens them, or npos when `at` is
// not inside a call's brackets within its statement.
std::size_t enclosing_open(const std::string& text, std::size_t at) {
    // Walks backwards, so a closing bracket raises the depth and its partner lowers it again. From
    // the end of "f(a, g(b), " the brackets of g cancel out, and the next '(' at depth 0 is the
    // one of f.
    int depth = 0;
    for (std::size_t i = at; i-- > 0;) {
        const char c = text[i];
        if (c == ')' || c == ']') {
            ++depth;
        } else if (c == '[') {
            --depth;
        } else if (c == '(') {
            if (depth == 0) return i;
            --depth;
        } else if ((c == ';' || c == '{' || c == '}') && depth == 0) {
            // At depth 0 these characters end the search: the position lies in a plain statement,
            // or in braces that open after the call's own bracket.
            return std::string::npos;
        }
    }
    return std::string::npos;
}

// The name of the call whose brackets hold `at`, or "" when `at` is not
// inside a call's brackets within its statement.
std::string enclosing_call(const std::string& text, std::size_t at) {
    const std::size_t open = enclosing_open(text, at);
    if (open == std::string::npos) return "";
    // Collects the word directly before the bracket. With a space or an operator there, as in "if
    // (", the name comes out empty, which matches no spawner.
    std::size_t from = open;
    while (from > 0 && (std::isalnum(static_cast<unsigned char>(text[from - 1])) || text[from - 1] == '_')) --from;
    return text.substr(from, open - from);
}

std::optional<std::string> other_spawner_type(const std::string& call) {
    for (const SpawnerType& s : kOtherSpawners) {
        if (call.starts_with(s.thunk)) return std::string(s.type);
    }
    // Having no value, rather than a default type, lets spawned_type go on to its next clue.
    return std::nullopt;
}

// One string literal of the source, or several written side by side.
struct Literal {
    // For pieces written side by side this is the quote of the first one, and the reported line is
    // taken from it.
    std::size_t at;  // its opening quote
    std::string text;
    bool continued;  // "+" follows it: more text is added at run time
};

// Scans forward once and joins neighbouring pieces, so "a" "b" becomes one literal with the text
// ab. Escapes stay as written, backslash included.
std::vector<Literal> string_literals(const std::string& text) {
    std::vector<Literal> literals;
    auto skip_space = [&](std::size_t i) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        return i;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Character literals are passed over whole, so that '"' does not open a string.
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
                // Moves to the opening quote of the next piece, and the loop goes on adding to the
                // same literal. When there is no further piece, i stays on the closing quote,
                // which the look ahead below starts from.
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
// The same characters as \w in the patterns, so boundaries tested by hand agree with those found
// by regex.
bool is_word(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A variable name tied to a type from a position on. Lookups take the last binding before the
// place of use, so a variable that is set again changes its type from there.
struct Binding {
    std::size_t at;
    std::string name;
    std::string type;
};

struct Parameter {
    std::string name;
    // With both flags false the parameter is not followed to the callers.
    bool sprite = false;  // a sprite, by reference or pointer
    bool text = false;    // a name: a string, a string view or a character pointer
};

// A function the file defines: its name, its body and its parameters.
struct Function {
    std::string name;
    std::size_t at = 0;  // its name
    // The positions of the braces around the body. A function is recorded only when both were
    // found, and enclosing_function relies on that.
    std::size_t open = 0;
    std::size_t close = 0;
    std::vector<Parameter> parameters;
};

struct Call {
    // An index into the scanner's files, which therefore must keep their order once calls have
    // been recorded.
    std::size_t file;
    std::size_t at;    // the called name
    std::size_t open;  // its bracket
};

// What a selection's sprite and name are known to be so far.
struct Known {
    std::optional<std::string> type;
    std::optional<std::vector<std::string>> names;
};

// How many callers deep a name or a sprite handed down as a parameter is
// followed: far more than any chain of helpers the code has.
constexpr int kMaxCallDepth = 8;

// Selections made by these functions' calls are read at the calls.
constexpr std::string_view kSelectors[] = {"restart_animation"};

// Builds its index in the constructor and answers from it in run. The methods refer to files by
// their index and to places by offsets into the stripped text, so neither may change after
// construction.
class Scanner {
public:
    // The order of the steps matters: the texts must be stripped first, and the list types must be
    // known for all files before prepare runs, since prepare turns list names into types.
    explicit Scanner(const std::vector<SourceText>& sources) {
        for (const SourceText& source : sources) {
            File file;
            file.name = source.file;
            file.text = without_comments(source.text);
            files_.push_back(std::move(file));
        }
        // Gathers the constants of all files into one map. The first definition of a name is kept,
        // so the order of the sources decides between files that use the same name.
        for (const File& file : files_) read_names(file.text, constants_);
        static const std::regex list(R"((k\w+List)\s*=\s*type_list\(\s*"([^"]+)\"\s*\))");
        for (const File& file : files_) {
            for (std::sregex_iterator m(file.text.begin(), file.text.end(), list), end; m != end; ++m) {
                // Maps the list's constant to its type: kTList = type_list("T") gives kTList the
                // type T. A later definition replaces an earlier one.
                list_types_[(*m)[1]] = (*m)[2];
            }
        }
        for (std::size_t f = 0; f < files_.size(); ++f) prepare(f);
    }

    // The lookups leave the index as it is, apart from the cache of table names.
    AnimationScan run() {
        AnimationScan scan;
        for (std::size_t f = 0; f < files_.size(); ++f) scan_file(f, scan);
        return scan;
    }

private:
    struct File {
        std::string name;
        std::string text;
        std::map<std::string, std::string> local;  // its named string constants
        std::vector<Binding> bindings;             // sprites bound where they are made or taken, by position
        std::vector<Binding> list_variables;       // `x = frames.list(kTList)`
        std::map<std::string, std::string> members;  // of its structs of sprites, by their initialisers
        std::vector<Function> functions;
        std::vector<std::string> named_types;  // every type it makes or names a list of
    };

    // Named string constants: k... = "..." and k...{"..."}.
    static void read_names(const std::string& text, std::map<std::string, std::string>& names) {
        // The literal has to be followed by ';', '}' or ','. That leaves out a constant whose text
        // goes on, as in k = "a" + b, where the literal alone would be the wrong value.
        static const std::regex constant(R"re(\b(k\w+)\s*(?:=\s*|\{\s*)"((?:[^"\\]|\\.)*)"\s*[;},])re");
        for (std::sregex_iterator m(text.begin(), text.end(), constant), end; m != end; ++m) {
            // emplace does not overwrite, so the first definition of a name stays.
            names.emplace((*m)[1], (*m)[2]);
        }
    }

    // The type of an expression that yields a sprite, or none.
    std::optional<std::string> sprite_type(const std::string& expression) const {
        // The patterns are tied to the start of the expression, so the outermost call decides and
        // a creator deep inside some other call does not.
        static const std::regex spawn(R"(^spawn_at\s*\(\s*\w+\s*,\s*create_(\w+)\b)");
        static const std::regex create(R"(^create_(\w+)\s*\()");
        static const std::regex from_list(R"(^(?:first_sprite|first_instance_where)\s*\(\s*\w+\s*,\s*(k\w+List)\b)");
        static const std::regex player(R"(^player_sprite\s*\(\s*\w+\s*\)$)");
        std::smatch m;
        // The second search runs only when the first fails, so m holds the match that succeeded.
        // spawn_at(frames, create_object_220, x, y) captures object_220, and creator_type makes it
        // Object220.
        if (std::regex_search(expression, m, spawn) || std::regex_search(expression, m, create)) {
            return creator_type(m[1]);
        }
        // Gives no type when the list is not among those read in the constructor.
        if (std::regex_search(expression, m, from_list)) return list_type(m[1]);
        if (std::regex_search(expression, m, player)) return "Robin";
        return std::nullopt;
    }

    std::optional<std::string> list_type(const std::string& list) const {
        const auto found = list_types_.find(list);
        if (found == list_types_.end()) return std::nullopt;
        return found->second;
    }

    static int line_of(const File& file, std::size_t at) {
        // Lines count from 1. Counting in the stripped text is right because its newlines are
        // those of the source.
        return 1 + static_cast<int>(std::count(file.text.begin(), file.text.begin() + static_cast<long>(at), '\n'));
    }

    // Fills in the record of one file, and adds its structs, functions and calls to the maps
    // shared by all files. The struct lookups and the following of callers need those maps
    // complete, so the constructor prepares each file before run can start.
    void prepare(std::size_t f) {
        File& file = files_[f];
        const std::string& text = file.text;
        // The file's own constants are kept apart, so that names_of can prefer them to a constant
        // of the same name elsewhere.
        read_names(text, file.local);

        static const std::regex assigned(R"re(\b(\w+)\s*=\s*((?:spawn_at|create_\w+|first_sprite|first_instance_where|player_sprite)\s*\())re");
        for (std::sregex_iterator m(text.begin(), text.end(), assigned), end; m != end; ++m) {
            // The pattern ends on the opening bracket, so the last character of the second group
            // is where closing has to start.
            const std::size_t open = static_cast<std::size_t>(m->position(2) + m->length(2) - 1);
            const std::size_t close = closing(text, open);
            if (close == std::string::npos) continue;
            // Cuts out the call from its name through its closing bracket, because sprite_type
            // needs the arguments: the creator or the list stands among them.
            const std::string expression = text.substr(static_cast<std::size_t>(m->position(2)),
                                                       close + 1 - static_cast<std::size_t>(m->position(2)));
            if (auto type = sprite_type(expression)) {
                file.bindings.push_back({static_cast<std::size_t>(m->position()), (*m)[1], *type});
            }
        }
        // Binds a variable holding a list to the list's type. The lambda step below uses this when
        // a call is handed the variable in place of the constant, so it has to run first.
        static const std::regex list_variable(R"(\b(\w+)\s*=\s*\w+\s*\.\s*list\s*\(\s*(k\w+List)\s*\))");
        for (std::sregex_iterator m(text.begin(), text.end(), list_variable), end; m != end; ++m) {
            if (auto type = list_type((*m)[2])) {
                file.list_variables.push_back({static_cast<std::size_t>(m->position()), (*m)[1], *type});
            }
        }
        // A lambda's sprite takes the type of the list (or list variable)
        // or the creator handed to the call that holds it:
        // each_instance(frames, kTList, [&](Sprite& x) {...}),
        // narrow_each(frames, kTList, test, ...),
        // spawn_shaped_at(frames, create_T, x, y, layer, [&](Sprite& x) {...}).
        static const std::regex creator(R"(^create_(object_\d+|[A-Z]\w*)$)");
        // Matches lambdas with exactly one parameter, taken by reference or pointer, and captures
        // its name.
        static const std::regex lambda(R"(\[[^\]]*\]\s*\(\s*(?:const\s+)?\w+\s*[&*]\s*(\w+)\s*\))");
        for (std::sregex_iterator m(text.begin(), text.end(), lambda), end; m != end; ++m) {
            const std::size_t at = static_cast<std::size_t>(m->position());
            const std::size_t open = enclosing_open(text, at);
            if (open == std::string::npos) continue;
            // Looks only at the arguments before the lambda. For each_instance(frames, kTList,
            // [&](Sprite& x) they are "frames", "kTList" and an empty part after the last comma;
            // the second gives the type.
            for (const std::string& argument : top_level_parts(std::string_view(text).substr(open + 1, at - open - 1))) {
                std::optional<std::string> type = list_type(argument);
                if (!type) type = list_variable_type(file, argument, at);
                std::smatch made_by;
                if (!type && std::regex_match(argument, made_by, creator)) type = creator_type(made_by[1]);
                if (type) {
                    // Bound at the lambda's position, so the type holds for uses in its body. The
                    // first argument that yields a type wins.
                    file.bindings.push_back({at, (*m)[1], *type});
                    break;
                }
            }
        }

        // Members of the file's structs of sprites, by their initialisers.
        static const std::regex structure(R"(\bstruct\s+(\w+)\s*\{)");
        for (std::sregex_iterator m(text.begin(), text.end(), structure), end; m != end; ++m) {
            const std::size_t open = static_cast<std::size_t>(m->position() + m->length() - 1);
            const std::size_t close = closing(text, open);
            if (close == std::string::npos) continue;
            const std::vector<std::string> fields = struct_fields(text, open, close);
            // Stored with the index of its file, because table_field_names treats structs of the
            // same file and structs of headers differently.
            structs_.push_back({(*m)[1], fields, f});
            const std::string built = (*m)[1].str() + "{";
            // Looks for places that build the struct, after its definition. The position of the
            // brace is the last character of the searched text, which is why one is taken off its
            // length below.
            for (std::size_t at = text.find(built, close); at != std::string::npos; at = text.find(built, at + 1)) {
                // Skips names that merely end in this one: "BigPair{" is no use of Pair.
                if (at > 0 && is_word(text[at - 1])) continue;
                const std::size_t end = closing(text, at + built.size() - 1);
                if (end == std::string::npos) break;
                const std::vector<std::string> parts = top_level_parts(
                    std::string_view(text).substr(at + built.size(), end - at - built.size()));
                // Initialisers match fields by position: in Pair{create_A(f), create_B(f)} the
                // first field gets type A and the second type B. The shorter of the two lists sets
                // the limit.
                for (std::size_t k = 0; k < parts.size() && k < fields.size(); ++k) {
                    // Keyed by the field's name alone; a later initialiser with a known type
                    // replaces an earlier one.
                    if (auto type = sprite_type(parts[k])) file.members[fields[k]] = *type;
                }
            }
        }

        // The functions it defines, and every call it makes.
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"' || c == '\'') {
                for (++i; i < text.size() && text[i] != c; ++i) {
                    if (text[i] == '\\') ++i;
                }
                continue;
            }
            // Goes on only at the first character of a word, so a name is not read again from its
            // middle.
            if (!is_word(c) || (i > 0 && is_word(text[i - 1]))) continue;
            std::size_t end = i;
            while (end < text.size() && is_word(text[end])) ++end;
            std::size_t open = end;
            while (open < text.size() && std::isspace(static_cast<unsigned char>(text[open]))) ++open;
            const std::string name = text.substr(i, end - i);
            if (open >= text.size() || text[open] != '(' || std::isdigit(static_cast<unsigned char>(c))) {
                i = end - 1;
                continue;
            }
            static const std::set<std::string> keywords = {"if", "for", "while", "switch", "return", "catch",
                                                           "sizeof", "decltype", "static_assert", "alignof"};
            // These look like calls but are parts of the language, and their contents are still
            // visited word by word.
            if (keywords.contains(name)) {
                i = end - 1;
                continue;
            }
            const std::size_t close = closing(text, open);
            if (close == std::string::npos) break;
            // After the brackets, a body makes a definition.
            std::size_t after = close + 1;
            // What may stand between the parameters and the body: const, noexcept, override and a
            // trailing return type. The match has to end on the opening brace, whose position is
            // worked out from its length.
            static const std::regex qualifiers(R"(^\s*(?:const\s*|noexcept\s*|override\s*)*(?:->\s*[\w:<>&*\s]+?)?\s*\{)");
            std::smatch q;
            std::size_t before = i;
            while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1]))) --before;
            // A name counts as declared when a type seems to stand before it: a word, or one of
            // '&', '*' and '>'. So "int f(" declares f, while "= f(" and "return f(" call it.
            const bool declared = before > 0 && (is_word(text[before - 1]) || text[before - 1] == '&' ||
                                                 text[before - 1] == '*' || text[before - 1] == '>') &&
                                  !preceded_by_keyword(text, before);
            // Calls made on an object are not recorded, because the map of calls goes by the bare
            // name and could mix them up with free functions.
            const bool member = before > 0 && (text[before - 1] == '.' || (before > 1 && text[before - 2] == '-' &&
                                                                           text[before - 1] == '>'));
            // Bodies are not required here: a declaration in a header is enough for calls from
            // other files to be followed.
            if (declared && file.name.ends_with(".h")) exported_.insert(name);
            // A window of 120 characters is enough to find the brace of a body and saves copying
            // the rest of the file for each name. A brace further away is not seen.
            const std::string following = declared ? text.substr(after, 120) : std::string();
            if (declared && std::regex_search(following, q, qualifiers)) {
                Function function;
                function.name = name;
                function.at = i;
                // The pattern starts right after the closing bracket, so the match's length less
                // one leads to the brace.
                function.open = after + static_cast<std::size_t>(q.length()) - 1;
                function.close = closing(text, function.open);
                if (function.close != std::string::npos) {
                    for (const std::string& p : top_level_parts(std::string_view(text).substr(open + 1, close - open - 1))) {
                        function.parameters.push_back(parameter(p));
                    }
                    file.functions.push_back(std::move(function));
                    // Tells resolve which files have a function of this name themselves, so that
                    // their calls are not taken for calls of another file's function.
                    defined_in_[name].insert(f);
                }
            } else if (!declared && !member) {
                calls_[name].push_back({f, i, open});
            }
            // Continues right behind the name and not behind the closing bracket, so calls inside
            // the arguments and inside bodies are found as well.
            i = end - 1;
        }

        static const std::regex made(R"(\bcreate_(object_\d+|[A-Z]\w*)\b)");
        static const std::regex listed(R"(\b(k\w+List)\b)");
        // A set, so a type named many times is listed once; otherwise the guesses in resolve would
        // repeat. They also come out in sorted order.
        std::set<std::string> types;
        for (std::sregex_iterator m(text.begin(), text.end(), made), end; m != end; ++m) {
            types.insert(creator_type((*m)[1]));
        }
        for (std::sregex_iterator m(text.begin(), text.end(), listed), end; m != end; ++m) {
            if (auto type = list_type((*m)[1])) types.insert(*type);
        }
        if (text.find("player_sprite(") != std::string::npos) types.insert("Robin");
        file.named_types.assign(types.begin(), types.end());
    }

    static bool preceded_by_keyword(const std::string& text, std::size_t before) {
        std::size_t from = before;
        while (from > 0 && is_word(text[from - 1])) --from;
        // Without this test "return f(x)" would look like a declaration of f with the return type
        // "return", and the call would be lost.
        const std::string word = text.substr(from, before - from);
        return word == "return" || word == "else" || word == "co_return" || word == "throw" || word == "case" ||
               word == "new" || word == "do";
    }

    static Parameter parameter(const std::string& declaration) {
        // Cuts off a default value. Without one, find gives npos and substr keeps the whole
        // declaration.
        std::string d = declaration.substr(0, declaration.find('='));
        d = trim(d);
        std::size_t from = d.size();
        while (from > 0 && is_word(d[from - 1])) --from;
        Parameter p;
        // The last word is the name and what stands before it is the type: "const std::string&
        // name" gives "name" and "const std::string& ", which sets the text flag.
        p.name = d.substr(from);
        const std::string type = d.substr(0, from);
        p.sprite = type.find("Sprite") != std::string::npos || type.find("FrameObject") != std::string::npos;
        p.text = type.find("string") != std::string::npos || type.find("char*") != std::string::npos ||
                 type.find("char *") != std::string::npos;
        return p;
    }

    static std::vector<std::string> struct_fields(const std::string& text, std::size_t open, std::size_t close) {
        std::vector<std::string> fields;
        // One type, an optional reference or pointer mark, a name and an optional default. From
        // "int id; const char* name;" come id and name, in the order initialisers are matched to
        // them.
        static const std::regex field(R"(^(?:const\s+)?[\w:<>]+\s*[&*]?\s*(\w+)(?:\s*=[^;]*)?$)");
        std::istringstream body(text.substr(open + 1, close - open - 1));
        for (std::string declaration; std::getline(body, declaration, ';');) {
            std::smatch m;
            const std::string d = trim(declaration);
            if (d.find('(') != std::string::npos) break;  // fields come first
            if (std::regex_match(d, m, field)) fields.push_back(m[1]);
        }
        return fields;
    }

    std::optional<std::string> list_variable_type(const File& file, const std::string& name, std::size_t at) const {
        const Binding* nearest = nullptr;
        for (const Binding& b : file.list_variables) {
            // Takes the last binding before the place of use, so later ones in the file have no
            // say.
            if (b.at < at && b.name == name && (nearest == nullptr || b.at > nearest->at)) nearest = &b;
        }
        if (nearest == nullptr) return std::nullopt;
        return nearest->type;
    }

    // Tries three readings in turn: the receiver makes or fetches the sprite itself, it is a
    // member of a struct of sprites, or it is a variable bound earlier.
    std::optional<std::string> type_at(const File& file, const std::string& receiver, std::size_t at) const {
        if (auto type = sprite_type(receiver)) return type;
        static const std::regex member(R"(^\w+\s*(?:\.|->)\s*(\w+)$)");
        std::smatch m;
        // Only the member's name is looked up. For "pair.left" the type is that of the field left,
        // whatever the object before the dot is called.
        if (std::regex_match(receiver, m, member)) {
            const auto found = file.members.find(m[1]);
            if (found == file.members.end()) return std::nullopt;
            return found->second;
        }
        // Bindings hold bare names, so "*x" is looked up as x.
        const std::string name = receiver.starts_with("*") ? trim(receiver.substr(1)) : receiver;
        const Binding* nearest = nullptr;
        for (const Binding& b : file.bindings) {
            if (b.at < at && b.name == name && (nearest == nullptr || b.at > nearest->at)) nearest = &b;
        }
        if (nearest == nullptr) return std::nullopt;
        return nearest->type;
    }

    // The names held by the literals and named constants of a brace list.
    std::optional<std::vector<std::string>> names_in(const File& file, const std::vector<std::string>& parts) const {
        std::vector<std::string> names;
        for (const std::string& part : parts) {
            auto found = names_of(file, part, std::string::npos);
            // One element that cannot be read makes the whole list unknown, so no partial list
            // passes for a full one.
            if (!found) return std::nullopt;
            names.insert(names.end(), found->begin(), found->end());
        }
        return names;
    }

    // The names a table's field holds in its rows: every table of a
    // struct with that field, those of the file first.
    std::optional<std::vector<std::string>> field_names(const File& file, const std::string& field) const {
        // The dot keeps a field apart from an array of the same name, since array_names shares
        // this cache. The file is part of the key because its own structs go first.
        const auto key = std::make_pair(file.name, "." + field);
        if (const auto cached = table_cache_.find(key); cached != table_cache_.end()) return cached->second;
        // Must be set before the search: a cell that refers to the same field comes back here,
        // finds this entry and stops instead of recursing without end.
        table_cache_[key] = std::nullopt;  // a table that names itself finds nothing
        auto names = table_field_names(file, field);
        table_cache_[key] = names;
        return names;
    }

    std::optional<std::vector<std::string>> table_field_names(const File& file, const std::string& field) const {
        std::vector<std::string> names;
        bool own_struct = false;  // a struct of the file has the field: it is that one's
        // The first pass looks at structs of this file and the second at those of the others. The
        // second is skipped when the first found the field, so a field of the same name elsewhere
        // adds nothing.
        for (int pass = 0; pass < 2 && !own_struct; ++pass) {
            for (const StructFields& s : structs_) {
                if ((files_[s.file].name == file.name) != (pass == 0)) continue;
                const auto k = std::find(s.fields.begin(), s.fields.end(), field);
                if (k == s.fields.end()) continue;
                own_struct = own_struct || pass == 0;
                const std::size_t index = static_cast<std::size_t>(k - s.fields.begin());
                for (const File& holder : files_) {
                    // A struct of a source file has its tables there.
                    const bool local = !files_[s.file].name.ends_with(".h");
                    // A plain text search first, so the pattern is built and run only for files
                    // that mention the struct.
                    if ((local && &holder != &files_[s.file]) || holder.text.find(s.name) == std::string::npos) continue;
                    // Matches a variable of the struct, with optional array brackets and '=', up
                    // to its opening brace: Row kRows[] = { as well as Row kOne{.
                    const std::regex table("\\b" + s.name + R"(\s*>?\s*(?:const\s+)?\w+\s*(?:\[[^\]]*\])?\s*=?\s*\{)");
                    for (std::sregex_iterator m(holder.text.begin(), holder.text.end(), table), end; m != end; ++m) {
                        const std::size_t open = static_cast<std::size_t>(m->position() + m->length() - 1);
                        const std::size_t close = closing(holder.text, open);
                        if (close == std::string::npos) continue;
                        std::vector<std::string> rows =
                            top_level_parts(std::string_view(holder.text).substr(open + 1, close - open - 1));
                        // One row, or a list of rows (in one more pair of braces for std::array).
                        if (rows.size() == 1 && rows[0].starts_with("{") && rows[0].find('{', 1) != std::string::npos) {
                            rows = top_level_parts(std::string_view(rows[0]).substr(1, rows[0].size() - 2));
                        }
                        // When the first part has no brace, the parts are the cells of a single
                        // object. They are put back into braces so the loop below can treat it as
                        // one row: Row kOne{1, "A"} becomes {1, "A"}.
                        if (!rows.empty() && !rows[0].starts_with("{")) rows = {"{" + holder.text.substr(open + 1, close - open - 1) + "}"};
                        for (const std::string& row : rows) {
                            if (!row.starts_with("{") || !row.ends_with("}")) continue;
                            const std::vector<std::string> cells =
                                top_level_parts(std::string_view(row).substr(1, row.size() - 2));
                            std::string cell;
                            for (const std::string& c : cells) {
                                // A cell written with its field's name, as in .name = "A", is
                                // found by that name wherever it stands.
                                if (c.starts_with("." + field)) cell = trim(c.substr(c.find('=') + 1));
                            }
                            // Otherwise the field's position counts. With the fields id and name,
                            // index 1 of {2, "B"} is "B". A cell named for another field is not
                            // taken by position.
                            if (cell.empty() && index < cells.size() && !cells[index].starts_with(".")) cell = cells[index];
                            if (cell.empty()) continue;
                            // Constants in the cell are looked up from the file that holds the
                            // table. A cell that cannot be read is left out and the other rows
                            // still count, unlike in names_in.
                            if (auto found = names_of(holder, cell, std::string::npos)) {
                                names.insert(names.end(), found->begin(), found->end());
                            }
                        }
                    }
                }
            }
        }
        if (names.empty()) return std::nullopt;
        return names;
    }

    // The names of an array of names: every one of its elements.
    std::optional<std::vector<std::string>> array_names(const File& file, const std::string& array) const {
        const auto key = std::make_pair(file.name, array);
        if (const auto cached = table_cache_.find(key); cached != table_cache_.end()) return cached->second;
        // Set before the search because array_elements asks the other files through this method,
        // and they ask back. The entry ends that circle.
        table_cache_[key] = std::nullopt;
        auto names = array_elements(file, array);
        table_cache_[key] = names;
        return names;
    }

    std::optional<std::vector<std::string>> array_elements(const File& file, const std::string& array) const {
        for (const File* holder : {&file}) {
            const std::regex defined("\\b" + array + R"(\s*(?:\[[^\]]*\])?\s*=?\s*\{)");
            std::smatch m;
            // When this file does not define the array, the search goes on to the other files
            // below.
            if (!std::regex_search(holder->text, m, defined)) continue;
            const std::size_t open = static_cast<std::size_t>(m.position() + m.length() - 1);
            const std::size_t close = closing(holder->text, open);
            if (close == std::string::npos) continue;
            // A definition found here settles the matter even if its elements cannot be read;
            // other files are then not asked.
            return names_in(*holder, top_level_parts(std::string_view(holder->text).substr(open + 1, close - open - 1)));
        }
        for (const File& holder : files_) {
            if (&holder == &file || holder.text.find(array) == std::string::npos) continue;
            // Goes through the cached lookup, so the elements are read with the constants of the
            // file that defines them.
            if (auto names = array_names(holder, array)) return names;
        }
        return std::nullopt;
    }

    // The names an argument selects: a literal, a named constant, a choice
    // between them, a variable last set to one, a field of a table, an
    // element of an array of names, or a stem and a drawn number; none when
    // it is anything else.
    std::optional<std::vector<std::string>> names_of(const File& file, const std::string& argument, std::size_t at) const {
        const std::string a = trim(argument);
        // The second quote has to be the last character. That keeps out "a" + "b", which also
        // starts and ends with a quote.
        if (a.size() >= 2 && a.front() == '"' && a.back() == '"' && a.find('"', 1) == a.size() - 1) {
            return std::vector<std::string>{a.substr(1, a.size() - 2)};
        }
        static const std::regex wrapped(R"(^(?:std::string|std::string_view)\s*[({]\s*(.*)[)}]$)");
        std::smatch m;
        // Unwraps std::string("Walk") to its contents and starts over with those, keeping the
        // position so that variables inside can still be followed.
        if (std::regex_match(a, m, wrapped)) return names_of(file, m[1], at);
        static const std::regex identifier(R"(^k[A-Z0-9]\w*$)");
        if (std::regex_match(a, identifier)) {
            // The file's own constant goes before the shared one, which may come from another file
            // that uses the same name for different text.
            if (const auto found = file.local.find(a); found != file.local.end()) return std::vector<std::string>{found->second};
            if (const auto found = constants_.find(a); found != constants_.end()) {
                return std::vector<std::string>{found->second};
            }
            return std::nullopt;
        }
        // A variable of the file: what it was last set to before the call.
        static const std::regex variable(R"(^[a-z_]\w*$)");
        // Passing npos as the position switches this rule off; tables and arrays do so, as they
        // have no place of use from which to look back.
        if (at != std::string::npos && std::regex_match(a, variable)) {
            // The first character after '=' may not be another '=', so a comparison such as a == b
            // is not read as an assignment.
            const std::regex set_to("\\b" + a + R"re(\s*=\s*([^;=][^;]*);)re");
            std::optional<std::vector<std::string>> last;
            for (std::sregex_iterator s(file.text.begin(), file.text.begin() + static_cast<long>(at), set_to), end; s != end;
                 ++s) {
                // The last assignment before the use stands, even when it cannot be read: an older
                // value would be wrong by then. npos keeps one variable from leading to another.
                last = names_of(file, (*s)[1], std::string::npos);
            }
            return last;
        }
        static const std::regex field(R"(^\*?[\w\[\]\s]+(?:\.|->)\s*(\w+)$)");
        // Only the field's name matters, so row.name, row->name and rows[i].name lead to the same
        // lookup.
        if (std::regex_match(a, m, field)) return field_names(file, m[1]);
        static const std::regex element(R"(^(k\w+)\s*\[[^\]]*\]$)");
        if (std::regex_match(a, m, element)) return array_names(file, m[1]);
        // "Goop " + number_to_string(random(4) + 1): every number the draw
        // gives, written there or in a variable set before.
        static const std::regex stem(R"re(^"([^"]*)"\s*\+\s*\w+\s*\(\s*(.+?)\s*\)$)re");
        if (std::regex_match(a, m, stem)) {
            std::string number = m[2];
            static const std::regex variable_number(R"(^[a-z_]\w*$)");
            // When the number is a variable, it is replaced by the last expression assigned to it
            // before the use.
            if (at != std::string::npos && std::regex_match(number, variable_number)) {
                const std::regex set_to("\\b" + number + R"re(\s*=\s*([^;=][^;]*);)re");
                for (std::sregex_iterator s(file.text.begin(), file.text.begin() + static_cast<long>(at), set_to), end;
                     s != end; ++s) {
                    number = trim((*s)[1].str());
                }
            }
            static const std::regex drawn(R"(^random\s*\(\s*(\d+)\s*\)\s*(?:\+\s*(\d+))?$)");
            std::smatch d;
            if (!std::regex_match(number, d, drawn)) return std::nullopt;
            const int count = std::stoi(d[1]);
            const int from = d[2].matched ? std::stoi(d[2]) : 0;
            std::vector<std::string> names;
            // A draw of random(4) + 1 has count 4 and from 1, so the stem "Goop " gives "Goop 1"
            // to "Goop 4". Without an added number it starts at 0 and ends at 3.
            for (int n = from; n < from + count; ++n) names.push_back(m[1].str() + std::to_string(n));
            return names;
        }
        // c ? a : b, with the question mark and colon at the top level.
        int depth = 0;
        // Only the first question mark counts, and the first single colon after it. In a ? "X" : b
        // ? "Y" : "Z" the rest after that colon is itself a choice, which the recursive call
        // splits again.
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
        auto yes = names_of(file, a.substr(question + 1, colon - question - 1), at);
        auto no = names_of(file, a.substr(colon + 1), at);
        // Both branches have to be known; reporting just one would hide that the other was not
        // read.
        if (!yes || !no) return std::nullopt;
        yes->insert(yes->end(), no->begin(), no->end());
        return yes;
    }

    const Function* enclosing_function(const File& file, std::size_t at) const {
        const Function* inner = nullptr;
        for (const Function& f : file.functions) {
            // Of the bodies around the position, the one that opens last is the innermost. The
            // pointer stays good because the functions do not change after construction.
            if (f.open < at && at < f.close && (inner == nullptr || f.open > inner->open)) inner = &f;
        }
        return inner;
    }

    // A selection of `argument` on `receiver` at `at` in file `f`. What the
    // file does not show of a sprite or a name handed in as its function's
    // parameter, that function's calls show; a name whose sprite nothing
    // shows goes to every type the file makes or lists, as a guess.
    void resolve(std::size_t f, const std::string& receiver, const std::string& argument, std::size_t at, Known known,
                 int depth, AnimationScan& scan) const {
        const File& file = files_[f];
        // What a callee already settled is kept. For such a part the receiver or argument handed
        // in is empty and is not looked at.
        if (!known.type) known.type = type_at(file, receiver, at);
        if (!known.names) known.names = names_of(file, argument, at);
        if (known.type && known.names) {
            for (const std::string& name : *known.names) {
                // File and line are those of the current step: when a parameter was followed, that
                // is the call which supplied the missing part. The two flags stand for a spawn
                // string and for a guess, and neither applies here.
                scan.uses.push_back({*known.type, name, file.name, line_of(file, at), false, false});
            }
            return;
        }
        const Function* function = enclosing_function(file, at);
        if (function != nullptr && std::find(std::begin(kSelectors), std::end(kSelectors), function->name) !=
                                       std::end(kSelectors)) {
            return;  // read at its calls
        }
        if (function != nullptr && depth < kMaxCallDepth) {
            // Parameters are stored by bare name, so the star of a dereferenced pointer is dropped
            // before comparing.
            const std::string sprite = receiver.starts_with("*") ? trim(receiver.substr(1)) : receiver;
            int sprite_index = -1;
            int name_index = -1;
            for (std::size_t k = 0; k < function->parameters.size(); ++k) {
                const Parameter& p = function->parameters[k];
                if (!known.type && p.sprite && p.name == sprite) sprite_index = static_cast<int>(k);
                if (!known.names && p.text && p.name == trim(argument)) name_index = static_cast<int>(k);
            }
            // Following the callers is worthwhile only if each missing part is a parameter. If one
            // of the two is something else, no call could complete the pair.
            if ((known.type || sprite_index >= 0) && (known.names || name_index >= 0)) {
                bool called = false;
                if (const auto calls = calls_.find(function->name); calls != calls_.end()) {
                    for (const Call& call : calls->second) {
                        // A file-local function is called in its own file;
                        // one a header declares, in any that has none of
                        // that name.
                        const bool own = call.file == f;
                        const bool exported = exported_.contains(function->name) || file.name.ends_with(".h");
                        // at cannot fail here: prepare records a name in defined_in_ whenever it
                        // stores a function, and this function is one of those.
                        if (!own && (!exported || defined_in_.at(function->name).contains(call.file))) continue;
                        const File& caller = files_[call.file];
                        const std::size_t close = closing(caller.text, call.open);
                        if (close == std::string::npos) continue;
                        const std::vector<std::string> arguments =
                            top_level_parts(std::string_view(caller.text).substr(call.open + 1, close - call.open - 1));
                        // The call must reach the parameters needed and may not pass more than the
                        // function takes. Fewer are allowed for defaults: with three parameters
                        // and the name at index 1, calls with two or three arguments are followed.
                        if (static_cast<int>(arguments.size()) <= std::max(sprite_index, name_index) ||
                            arguments.size() > function->parameters.size()) {
                            continue;
                        }
                        called = true;
                        // Resolves the caller's argument in the caller's file and at the call's
                        // position, so variables there are read as they stood just before the
                        // call.
                        resolve(call.file, sprite_index >= 0 ? arguments[static_cast<std::size_t>(sprite_index)] : "",
                                name_index >= 0 ? arguments[static_cast<std::size_t>(name_index)] : "", call.at, known,
                                depth + 1, scan);
                    }
                }
                // Each call followed has reported its own result, resolved or not, so nothing is
                // added for the body.
                if (called) return;
            }
        }
        // Pairs each type with each name: two types and three names give six uses, all with the
        // guess flag set.
        if (known.names && !known.type && !file.named_types.empty()) {
            for (const std::string& type : file.named_types) {
                for (const std::string& name : *known.names) {
                    scan.uses.push_back({type, name, file.name, line_of(file, at), false, true});
                }
            }
            return;
        }
        // Keeps the receiver and argument as written, so a reader can find and settle the place by
        // hand.
        scan.unresolved.push_back({file.name, line_of(file, at), trim(receiver) + " <- " + trim(argument)});
    }

    void scan_file(std::size_t f, AnimationScan& scan) const {
        const std::string& text = files_[f].text;
        // x.set_animation(name), x->set_animation(name), and the same of
        // set_animation_value
        for (const std::string set : {"set_animation", "set_animation_value"}) {
            for (std::size_t at = text.find(set); at != std::string::npos; at = text.find(set, at + 1)) {
                // Keeps the shorter name from matching inside the longer one, which has its own
                // turn. At the end of the text the index equals the size, where std::string gives
                // a null character.
                if (is_word(text[at + set.size()])) continue;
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
                // The end of the receiver is fixed here, while from goes on moving back to its
                // start.
                std::size_t end = from;
                if (from > 0 && text[from - 1] == ')') {
                    int depth = 0;
                    // Walks back from the closing bracket to its partner. In
                    // player_sprite(frames).set_animation("Walk") from lands on the '(' and then
                    // on the start of player_sprite, so the receiver is the whole call and its
                    // type is Robin.
                    for (std::size_t i = from; i-- > 0;) {
                        if (text[i] == ')') ++depth;
                        if (text[i] == '(' && --depth == 0) {
                            from = i;
                            break;
                        }
                    }
                }
                auto word_start = [&](std::size_t p) {
                    while (p > 0 && is_word(text[p - 1])) --p;
                    return p;
                };
                from = word_start(from);
                // Goes back over one member access, so p->left.set_animation(n) has the receiver
                // "p->left", a form type_at can look up among the struct members.
                if (from >= 1 && text[from - 1] == '.') from = word_start(from - 1);
                else if (from >= 2 && text[from - 2] == '-' && text[from - 1] == '>') from = word_start(from - 2);
                if (from >= 1 && text[from - 1] == '*') --from;
                const std::size_t close = closing(text, open);
                if (close == std::string::npos) continue;
                // Starts with nothing known and at depth 0; resolve adds to the scan itself.
                resolve(f, trim(std::string_view(text).substr(from, end - from)), text.substr(open + 1, close - open - 1),
                        at, {}, 0, scan);
            }
        }
        // restart_animation(x, name)
        const std::string restart = "restart_animation";
        for (std::size_t at = text.find(restart); at != std::string::npos; at = text.find(restart, at + 1)) {
            // Leaves out longer names that end in this one, and calls made on an object.
            if (at > 0 && (is_word(text[at - 1]) || text[at - 1] == '.' || text[at - 1] == '>')) continue;
            std::size_t open = at + restart.size();
            while (open < text.size() && std::isspace(static_cast<unsigned char>(text[open]))) ++open;
            if (open >= text.size() || text[open] != '(') continue;
            const std::size_t close = closing(text, open);
            if (close == std::string::npos) continue;
            const std::vector<std::string> parts =
                top_level_parts(std::string_view(text).substr(open + 1, close - open - 1));
            // Its own declaration names the parameter types.
            if (parts.size() != 2 || parts[0].find("Sprite") != std::string::npos) continue;
            // The first argument plays the part of the receiver, so both ways of selecting share
            // the same resolution.
            resolve(f, parts[0], parts[1], at, {}, 0, scan);
        }
        scan_spawn_strings(files_[f], scan);
    }

    // The names after the "Animation" key of the file's spawn strings.
    void scan_spawn_strings(const File& file, AnimationScan& scan) const {
        const std::string& text = file.text;
        for (const Literal& literal : string_literals(text)) {
            std::vector<std::string> tokens;
            std::istringstream in(literal.text);
            for (std::string token; std::getline(in, token, ',');) tokens.push_back(token);
            // getline gives no token for the nothing after a final comma. Adding it lets a string
            // that ends in "Animation," show up as a key with an empty value.
            if (!literal.text.empty() && literal.text.back() == ',') tokens.emplace_back();
            for (std::size_t k = 0; k + 1 < tokens.size(); ++k) {
                if (tokens[k] != kAnimationKey) continue;
                const bool last = k + 2 == tokens.size();
                std::vector<std::string> names{tokens[k + 1]};
                // The value is not complete in the literal: it is empty, or it is the last token
                // and more text is added to it. A key in the middle with its value after it needs
                // none of this.
                if (tokens[k + 1].empty() || (last && literal.continued)) {
                    // "Animation,Goop " + number_to_string(random(4) + 1)
                    const std::optional<std::vector<std::string>> drawn =
                        tokens[k + 1].empty()
                            ? std::nullopt
                            : names_of(file, "\"" + tokens[k + 1] + "\"" + continuation(text, literal), literal.at);
                    if (!drawn) {
                        scan.unresolved.push_back({file.name, line_of(file, literal.at), literal.text});
                        continue;
                    }
                    names = *drawn;
                }
                for (const std::string& name : names) {
                    scan.uses.push_back({spawned_type(text, literal.at), name, file.name, line_of(file, literal.at), true});
                }
            }
        }
    }

    // What is added to a literal up to the end of its argument or
    // statement: ` + number_to_string(image)` of `"Goop " + number_to_string(image), ...`.
    static std::string continuation(const std::string& text, const Literal& literal) {
        std::size_t i = literal.at;
        // Passes over the literal and the pieces written beside it. What follows, spaces aside, is
        // the '+' that the result starts with.
        while (i < text.size() && text[i] == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
            }
            std::size_t next = i + 1;
            while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next]))) ++next;
            i = next;
        }
        const std::size_t from = i;
        int depth = 0;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"') {
                for (++i; i < text.size() && text[i] != '"'; ++i) {
                    if (text[i] == '\\') ++i;
                }
            } else if (c == '(' || c == '[' || c == '{') {
                ++depth;
            } else if ((c == ')' || c == ']' || c == '}') && depth-- == 0) {
                break;
            } else if ((c == ',' || c == ';') && depth == 0) {
                break;
            } else if (c == '+' && depth == 0 && i > from) {
                break;  // the next piece: only the first is the name's
            }
        }
        return text.substr(from, i - from);
    }

    // What a spawn string at `at` is handed to: a thunk of the other
    // spawners that holds it, or one that the constant it initialises goes
    // to; else the effects' spawners.
    static std::string spawned_type(const std::string& text, std::size_t at) {
        if (auto type = other_spawner_type(enclosing_call(text, at))) return *type;
        static const std::regex initialised(R"((k\w+)\s*(?:=\s*|\{\s*)$)");
        std::smatch m;
        // The pattern has to end right at the literal, so the 200 characters before it are enough;
        // near the start of the file there are fewer.
        const std::string before = text.substr(at >= 200 ? at - 200 : 0, at >= 200 ? 200 : at);
        if (std::regex_search(before, m, initialised)) {
            const std::regex use("\\b" + m[1].str() + "\\b");
            // Checks the places where the constant appears. Its own definition normally sits in no
            // call, gives an empty name and is passed over; the first use inside another spawner's
            // thunk decides.
            for (std::sregex_iterator u(text.begin(), text.end(), use), end; u != end; ++u) {
                const auto found = other_spawner_type(enclosing_call(text, static_cast<std::size_t>(u->position())));
                if (found) return *found;
            }
        }
        return std::string(kSpawnedType);
    }

    // The order of the fields is the order in the struct, since cells without a field name are
    // matched by index.
    struct StructFields {
        std::string name;
        std::vector<std::string> fields;
        std::size_t file;
    };

    std::vector<File> files_;
    // The constants of all files, consulted after the file's own.
    std::map<std::string, std::string> constants_;
    std::map<std::string, std::string> list_types_;
    std::vector<StructFields> structs_;
    std::map<std::string, std::vector<Call>> calls_;  // by called name
    std::map<std::string, std::set<std::size_t>> defined_in_;  // the files that define a function of the name
    std::set<std::string> exported_;                           // the names of functions a header declares
    // Mutable because const lookups fill it. An entry without names means that the search found
    // nothing or is still going on; both give the same answer to a nested lookup.
    mutable std::map<std::pair<std::string, std::string>, std::optional<std::vector<std::string>>> table_cache_;
};

}  // namespace

// The scanner copies the texts and lives until run has returned, and the scan does not refer back
// to it.
AnimationScan scan_animation_uses(const std::vector<SourceText>& sources) { return Scanner(sources).run(); }

AnimationScan scan_animation_uses(const std::filesystem::path& root) {
    std::vector<fs::path> paths;
    // This iterator throws a filesystem error when the root cannot be opened, and the error goes
    // on to the caller.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        if (entry.is_regular_file() && (path.extension() == ".cpp" || path.extension() == ".h")) paths.push_back(path);
    }
    // The order in which directories are listed is unspecified. Sorting keeps the results the same
    // from run to run, also where the first definition of a constant wins.
    std::sort(paths.begin(), paths.end());
    std::vector<SourceText> sources;
    for (const fs::path& path : paths) {
        // Binary mode takes the bytes as they are, without translating line ends on platforms that
        // do so.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Names are relative to the root and use forward slashes, so reports look the same on each
        // platform. They also serve as cache keys and tell headers by their ending, so they have
        // to differ between files.
        sources.push_back({fs::relative(path, root).generic_string(), text.str()});
    }
    return scan_animation_uses(sources);
}

}  // namespace tools
