/*
 * Holds the shared string constants and the helpers that join, lower and split text. The get_token
 * functions build a TokenCursor for one call, while a loop keeps its own cursor, which remembers
 * where the last piece began.
 */
#include "runtime/text.h"

#include <algorithm>
#include <cctype>

#include "runtime/value.h"

const std::string empty_string;
const std::string newline_string = "\n";
const std::string token_delimiter = ",";

void to_lower_in_place(std::string& text) {
    for (char& c : text) {
        // A byte above 127 may be a negative char, which tolower must not be given.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
}

std::string concat_strings(const std::string& a, const std::string& b) { return a + b; }

std::string concat_number(const std::string& text, double x) { return text + number_to_string(x); }

// Only the delimiter's character is copied; an empty delimiter splits at zero bytes.
TokenCursor::TokenCursor(const std::string& text, const std::string& delimiter)
    : text_(&text), delimiter_(delimiter.empty() ? '\0' : delimiter[0]) {}

std::string TokenCursor::token(int n) {
    if (n < 1) {
        return {};
    }
    if (n < number_) {
        number_ = 1;
        start_ = 0;
    }
    for (; number_ < n; ++number_) {
        const size_t next = text_->find(delimiter_, start_);
        if (next == std::string::npos) {
            // The cursor stays at the last piece it reached, still valid for later calls.
            return {};
        }
        start_ = next + 1;
    }
    // Reached when the text ends in a delimiter: piece 2 of "a," is empty.
    if (start_ >= text_->size()) {
        return {};
    }
    const size_t end = text_->find(delimiter_, start_);
    return text_->substr(start_, end == std::string::npos ? std::string::npos : end - start_);
}

std::string get_token(const std::string& text, int n, const std::string& delimiter) {
    return TokenCursor(text, delimiter).token(n);
}

std::string get_token_default(const std::string& text, int n) { return get_token(text, n, token_delimiter); }

int count_tokens(const std::string& text, const std::string& delimiter) {
    const char c = delimiter.empty() ? '\0' : delimiter[0];
    return static_cast<int>(std::count(text.begin(), text.end(), c)) + 1;
}

int count_tokens_default(const std::string& text) { return count_tokens(text, token_delimiter); }
