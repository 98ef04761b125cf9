#pragma once
// Splits a lab file into the tokens of C++ the lab reads.

#include "lab/Diagnostics.h"

#include <string>
#include <string_view>
#include <vector>

namespace Lab {

struct Token
{
    enum class Kind : std::uint8_t { Identifier, Number, String, Char, Punct, Directive, End };
    Kind kind = Kind::End;
    std::string text; // a string's value with its escapes read; a directive's whole line
    std::int64_t number = 0;
    Pos pos, end; // the first character, and the one after the last
};

std::vector<Token> tokenize(std::string_view source, Diagnostics &diagnostics);

} // namespace Lab
