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
