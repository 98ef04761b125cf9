#pragma once
// The list's values, read from its nodes; shared by the tests and the fuzzer.

#include "window/Unit1.h"

#include <vector>

// The list from head, in list order.
inline std::vector<Text> listValues()
{
    std::vector<Text> values;
    for (Unit1::zveno *node = Unit1::head; node; node = node->next)
        values.push_back(node->value);
    return values;
}
