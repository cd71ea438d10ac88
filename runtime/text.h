#pragma once
// The small string helpers that event code uses everywhere.
#include <cstddef>
#include <string>

// Read only from functions, never by another file's static initialiser: not
// constinit, since clang cannot evaluate this library's std::string at
// compile time.
extern const std::string empty_string;     // ""
extern const std::string newline_string;   // "\n"
extern const std::string token_delimiter;  // ","

// Every byte through the C library's tolower.
void to_lower_in_place(std::string& text);

std::string concat_strings(const std::string& a, const std::string& b);
// text followed by number_to_string(x).
std::string concat_number(const std::string& text, double x);

// The n-th piece (from 1) of text split at the delimiter's first character;
// empty when n < 1 or when there are fewer pieces. Empty pieces count.
std::string get_token(const std::string& text, int n, const std::string& delimiter);
std::string get_token_default(const std::string& text, int n);
// The pieces of one text as get_token numbers them, for loops that take
// them in order: piece n + 1 after piece n costs only its own length, not a
// scan from the start, so walking a text of any length is linear. Any other
// n is found from the start. The text must outlive the cursor and stay
// unchanged while it is read.
class TokenCursor {
public:
    TokenCursor(const std::string& text, const std::string& delimiter);
    // get_token(text, n, delimiter).
    std::string token(int n);

private:
    const std::string* text_;
    char delimiter_;
    int number_ = 1;         // the piece that starts at start_
    std::size_t start_ = 0;
};
// The number of delimiter characters plus 1 (so 1 for an empty text).
int count_tokens(const std::string& text, const std::string& delimiter);
int count_tokens_default(const std::string& text);
