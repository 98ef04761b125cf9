#pragma once
// The functions a source file defines, as the lab reads it: where each is
// and what it calls, for whoever shows or runs a part of it. The file may
// hold more than the lab runs (namespaces, classes, declarations of other
// kinds): those are passed over.

#include <string>
#include <string_view>
#include <vector>

namespace Lab {

struct FunctionOutline
{
    std::string name;      // unqualified: Button1Click for TForm1::Button1Click
    int first = 0;         // 1-based line of its head
    int last = 0;          // of its body's closing brace
    struct Call
    {
        std::string name;
        int line = 0;
    };
    std::vector<Call> calls; // in the order they are written
};

std::vector<FunctionOutline> outline(std::string_view source);

} // namespace Lab
