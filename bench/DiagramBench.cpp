#include "DiagramBench.h"
#include "Median.h"

#include "diagram/DiagramLauncher.h"
#include "diagram/DiagramWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <vector>

DiagramFigures measureDiagram(DiagramLauncher &launcher, int nodes, int runs)
{
    std::vector<double> refresh, frame;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        launcher.open(); // the same walk of the list as after a command
        refresh.push_back(double(t.nsecsElapsed()) / 1e3 / std::max(nodes, 1));
    }
    QCoreApplication::processEvents();
    DiagramView *view = launcher.window()->view();
    view->focusNode(nodes / 2);
    QImage image(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (int r = 0; r < std::max(runs, 10); ++r) {
        QElapsedTimer t;
        t.start();
        view->viewport()->render(&image);
        frame.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const auto &index = view->picture().nodes;
    return {median(refresh), median(frame),
            nodes ? double(index.capacity() * sizeof(index[0])) / nodes : 0.0};
}
