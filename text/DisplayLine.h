#pragma once
// One line of a text as a word-wrapping box displays it.

// A stretch of the text, without its line break.
struct DisplayLine
{
    int start;
    int length;
};
