#pragma once
// The diagram window's share of the benchmark: bringing it up to date with the
// list after a command, and painting one frame of it.

class DiagramLauncher;

struct DiagramFigures
{
    double refreshUsPerNode; // median
    double frameMs;          // median, a frame in the middle of the list
    double indexBytesPerNode;
};

// Measures the open diagram of `launcher` on the list as it stands.
DiagramFigures measureDiagram(DiagramLauncher &launcher, int nodes, int runs);

// Some timings of one thing the user does, in milliseconds.
struct Spread
{
    double medianMs, maxMs;
    int count;
};

// A key pressed in the open diagram, alternately `there` and `back`, each with
// the frame it causes (`back` may be Qt::Key_unknown: `there` again).
Spread measureKeys(DiagramLauncher &launcher, int runs, int there, int back, int modifiers = 0);
// Each step of the replay the open diagram offers, stepped through from the
// first: the diagram, the variables and the step's line brought up to date,
// laid out and drawn.
Spread measureReplaySteps(DiagramLauncher &launcher);
