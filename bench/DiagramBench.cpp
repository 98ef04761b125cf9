/*
 * Times the diagram window through its own widgets: moves of the step bar, simulated key presses,
 * and renders into an off-screen image. The timings of each kind are gathered in a vector and
 * reduced to a median, for keys and replay steps also to the slowest one. measureDiagram() opens
 * the window itself; the other two use the launcher's window as it stands, so open() has to come
 * before them.
 */
#include "DiagramBench.h"
#include "Median.h"

#include "diagram/widgets/DiagramLauncher.h"
#include "diagram/widgets/DiagramWindow.h"
#include "diagram/widgets/StepBar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

DiagramFigures measureDiagram(DiagramLauncher &launcher, int nodes, int runs)
{
    std::vector<double> refresh, frame;
    launcher.open();
    // The last step of the press shown again: the same walk of the list as
    // after a command.
    StepBar *bar = launcher.window()->stepBar();
    const int last = launcher.window()->replay() ? launcher.window()->replay()->count() : 0;
    for (int r = 0; r < runs; ++r) {
        // Stepping back is done before the timer starts, so that just the move onto the last step
        // is timed.
        bar->setPosition(last - 1);
        QElapsedTimer t;
        t.start();
        bar->setPosition(last);
        // Nanoseconds to microseconds a node: 2,000,000 ns over 1,000 nodes gives 2.0. An empty
        // list divides by 1 instead of 0.
        refresh.push_back(double(t.nsecsElapsed()) / 1e3 / std::max(nodes, 1));
    }
    // Events the moves left waiting are handled here, outside the first frame's time.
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
    // Capacity, not size: room the index holds in reserve takes memory too.
    return {median(refresh), median(frame),
            nodes ? double(index.capacity() * sizeof(index[0])) / nodes : 0.0};
}

namespace {
// `ms` must hold at least one timing, since the median and the maximum are both read from it
// unchecked.
Spread spread(const std::vector<double> &ms)
{
    return {median(ms), *std::max_element(ms.begin(), ms.end()), int(ms.size())};
}
} // namespace

Spread measureKeys(DiagramLauncher &launcher, int runs, int there, int back, int modifiers)
{
    DiagramWindow *window = launcher.window();
    DiagramView *view = window->view();
    QCoreApplication::processEvents();
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ms;
    int moves = 0;
    for (int r = 0; r < runs; ++r) {
        const int key = r % 2 == 0 || back == Qt::Key_unknown ? there : back;
        const int before = view->focusedNode();
        // A shortcut (with a modifier) goes to the window, a key to the diagram.
        QWidget *to = key == there && modifiers ? static_cast<QWidget *>(window) : view;
        QElapsedTimer t;
        t.start();
        QTest::keyClick(to, Qt::Key(key), key == there ? Qt::KeyboardModifiers(modifiers) : Qt::NoModifier);
        QCoreApplication::processEvents();
        window->render(&image);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        // Compared with the focus before the press: 10 changes in 12 presses print the warning
        // below, as the other two timed a key that moved nothing.
        moves += view->focusedNode() != before;
    }
    if (moves < runs)
        std::fprintf(stderr, "only %d of %d keys moved the focus\n", moves, runs);
    return spread(ms);
}

Spread measureReplaySteps(DiagramLauncher &launcher)
{
    DiagramWindow *window = launcher.window();
    StepBar *bar = window->stepBar();
    const int steps = window->replay()->count();
    // Rewound and settled untimed, so that step 1 is timed as a move from position 0.
    bar->setPosition(0);
    QCoreApplication::processEvents();
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ms;
    for (int k = 1; k <= steps; ++k) {
        QElapsedTimer t;
        t.start();
        bar->setPosition(k);
        QCoreApplication::processEvents(); // the labels' new sizes are laid out
        window->render(&image);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return spread(ms);
}
