// Running out of memory for real: the window in child processes whose address
// space is capped just above what they hold, swept from "fails at once" to
// "succeeds" for both commands and a paste. Every run ends normally, with the
// error box or the whole result, and the boxes show the whole result or their
// old text, never a part.

#include "Fixture.h"

#include "diagram/widgets/DiagramWindow.h"
#include "diagram/widgets/HelpWindow.h"
#include "diagram/widgets/StepBar.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

// Large enough that each step of a command needs megabytes, small enough
// that forty runs take about a minute.
constexpr int lineCount = 50000;

QString line(int i)
{
    return QStringLiteral("строка %1").arg(i);
}

QStringList typedLines()
{
    QStringList lines;
    for (int i = 0; i < lineCount; ++i)
        lines << line(i);
    return lines;
}

// What a memo's raw text holds after the values were added one per line.
QString rawListing(const std::vector<Text> &values)
{
    QString raw;
    for (const Text &v : values)
        raw += fromText(v) + QChar::ParagraphSeparator;
    return raw;
}

std::size_t addressSpace()
{
    std::ifstream status("/proc/self/status");
    for (std::string l; std::getline(status, l);)
        if (l.rfind("VmSize:", 0) == 0)
            return std::stoul(l.substr(7)) * 1024;
    return 0;
}

// Caps the address space `headroom` bytes above what the process holds now
// (below it when negative: nothing new can be mapped), or lifts the cap again.
// Set by the child itself once its window is set up, so that the cap is the
// same distance from what the command needs whatever the libraries take. Only the soft limit moves, so the check after the
// command can lift it.
void capAddressSpace(long headroom, bool on)
{
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = on ? rlim_t(long(addressSpace()) + headroom) : limit.rlim_max;
    setrlimit(RLIMIT_AS, &limit);
}

std::function<bool()> boxShownNow;
// Called as a box shows, with what it says.
std::function<void()> atBox;

HelpWindow *helpWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *help = qobject_cast<HelpWindow *>(w))
            return help;
    return nullptr;
}

// Keeps closing the file dialogs that open while it lives: accepted with
// `fileName`, or rejected when it is empty.
struct DialogCloser
{
    QTimer timer;
    bool seen = false;
    explicit DialogCloser(const QString &fileName)
    {
        QObject::connect(&timer, &QTimer::timeout, [this, fileName] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            if (fileName.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(fileName);
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        timer.start(20);
    }
};

// Types a name into the save dialog once its folder shows a file whose
// name starts so, with the address space capped `headroom` bytes above what
// the process holds, then closes it. Qt's name completion would open a window
// of its own then, with no room asked for (under X, it dies there).
struct DialogTyper
{
    QTimer timer;
    QString typed;
    bool popup = false;
    int ticks = 0;
    DialogTyper(const QString &folder, long headroom)
    {
        QObject::connect(&timer, &QTimer::timeout, [this, folder, headroom] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (dialog->directory().absolutePath() != QDir(folder).absolutePath()) {
                dialog->setDirectory(folder);
                return;
            }
            auto *files = dialog->findChild<QAbstractItemView *>(QStringLiteral("listView"));
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // (Given up after a while, so that the test says so rather than hangs.)
            if ((!files || !name || files->model()->rowCount(files->rootIndex()) == 0) && ++ticks < 500)
                return;
            name->clear();
            capAddressSpace(headroom, true);
            QTest::keyClicks(name, QStringLiteral("list"));
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            capAddressSpace(0, false);
            typed = name->text();
            const QWidgetList windows = QApplication::topLevelWidgets();
            popup = std::any_of(windows.begin(), windows.end(),
                                [](const QWidget *w) { return w->isVisible() && w->windowType() == Qt::Popup; });
            dialog->reject();
        });
        timer.start(20);
    }
};

// Keeps closing the message boxes that open while it lives, saying it saw one.
struct BoxCloser
{
    QTimer timer;
    bool seen = false;
    BoxCloser()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                seen = true;
                box->done(0);
            }
        });
        timer.start(20);
    }
};

// The diagram's paths, a list of 2,000 nodes drawn: opening it (the first
// time and again), a step of a replay, finding a node, the save dialog,
// saving a picture, the help by F1 and its «About» box. False when
// `scenario` is none of them.
bool runDiagram(const QString &scenario, FreshForm &form, DiagramLauncher *&launcher, long headroom,
                const std::function<void(bool, const char *)> &expect, std::function<void()> &again)
{
    static const QStringList scenarios{QStringLiteral("diagram"), QStringLiteral("diagram again"),
                                       QStringLiteral("replay step"), QStringLiteral("find"),
                                       QStringLiteral("save dialog"), QStringLiteral("typing a name"),
                                       QStringLiteral("save"),
                                       QStringLiteral("help"), QStringLiteral("about")};
    if (!scenarios.contains(scenario))
        return false;
    launcher = attachDiagram(form.form.get());
    QStringList lines;
    for (int i = 0; i < 2000; ++i)
        lines << line(i);
    form->Memo1->setPlainText(lines.join(u'\n'));
    auto openByF2 = [&form] {
        form->activateWindow();
        (void)QTest::qWaitForWindowActive(form.form.get());
        QTest::keyClick(form->Memo1, Qt::Key_F2);
    };
    auto settle = [] {
        // Paints and lays out what the step changed, under the cap too.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        if (QWidget *w = QApplication::activeWindow())
            w->repaint();
    };
    if (scenario != QLatin1String("diagram") && scenario != QLatin1String("help"))
        openByF2();
    if (scenario == QLatin1String("diagram again"))
        launcher->window()->close();
    QTest::mouseClick(form->Button1, Qt::LeftButton); // recorded when the diagram is open
    settle();
    DiagramWindow *window = launcher->window();
    static QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("list.png"));
    QFile::remove(saved);
    QFile::remove(folder.filePath(QStringLiteral("list.svg")));
    QSlider *slider = window ? window->stepBar()->findChild<QSlider *>() : nullptr;
    QLineEdit *findText = window ? window->findChild<QLineEdit *>() : nullptr;
    if (scenario == QLatin1String("find")) {
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        findText->setText(line(1500));
    }
    // «About»: the help opened from the diagram first, with room to spare.
    QAbstractButton *about = nullptr;
    static bool aboutShown = false;
    if (scenario == QLatin1String("about")) {
        QTest::keyClick(window, Qt::Key_F1);
        if (HelpWindow *help = helpWindow()) {
            const auto *buttons = help->findChild<QDialogButtonBox *>();
            for (QAbstractButton *b : buttons->buttons())
                if (buttons->buttonRole(b) == QDialogButtonBox::ActionRole)
                    about = b;
        }
        expect(about != nullptr, "the help's «About» button");
        if (!about)
            return true;
    }

    auto step = [scenario, saved, window, slider, findText, openByF2, settle, &form, about] {
        if (scenario.startsWith(QLatin1String("diagram"))) {
            openByF2();
        } else if (scenario == QLatin1String("replay step")) {
            slider->setFocus();
            QTest::keyClick(slider, Qt::Key_Home);
        } else if (scenario == QLatin1String("find")) {
            QTest::keyClick(findText, Qt::Key_Return);
        } else if (scenario == QLatin1String("help")) {
            QTest::keyClick(form->Memo1, Qt::Key_F1);
        } else if (scenario == QLatin1String("about")) {
            BoxCloser closer;
            QTest::mouseClick(about, Qt::LeftButton);
            aboutShown = closer.seen;
        } else {
            DialogCloser closer(scenario == QLatin1String("save") ? saved : QString());
            QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        }
        settle();
    };
    if (scenario == QLatin1String("typing a name")) {
        // The dialog opens with room; the cap comes as the name is typed.
        for (const char *type : {"png", "svg", "pdf"}) {
            QFile old(folder.filePath(QStringLiteral("list-old.") + QLatin1String(type)));
            old.open(QIODevice::WriteOnly);
        }
        DialogTyper typer(folder.path(), headroom);
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        expect(typer.typed == QLatin1String("list") || boxShownNow(), "the name typed, or the box");
        expect(!typer.popup, "no window opened as the name was typed");
        again = [] {};
        return true;
    }
    // While a box says a step was refused, the bar says the step drawn.
    QString barAtBox, drawnAtBox;
    if (scenario == QLatin1String("replay step"))
        atBox = [&] {
            for (const QLabel *label : window->stepBar()->findChildren<QLabel *>())
                if (label->text().startsWith(QLatin1String("step ")))
                    barAtBox = label->text();
            drawnAtBox = QStringLiteral("step %1 of %2").arg(window->replay()->position()).arg(window->replay()->count());
        };
    capAddressSpace(headroom, true);
    step();
    capAddressSpace(0, false);
    atBox = nullptr;
    expect(barAtBox == drawnAtBox, "the bar says the step drawn while the box shows");

    window = launcher->window();
    const bool box = boxShownNow();
    if (scenario.startsWith(QLatin1String("diagram"))) {
        expect(box || (window && window->isVisible() && window->view()->picture().count() == 2000),
               "the diagram open on the whole list");
    } else if (scenario == QLatin1String("replay step")) {
        expect(box || window->replay()->position() == 0, "the replay at its first step");
    } else if (scenario == QLatin1String("find")) {
        expect(box || window->view()->focusedNode() == 2000 - 1 - 1500, "the node found");
    } else if (scenario == QLatin1String("help")) {
        const HelpWindow *help = helpWindow();
        expect(box != (help && help->isVisible()), "the help open, or the box");
        expect(box || !help->guide()->toPlainText().isEmpty(), "the help says something");
    } else if (scenario == QLatin1String("about")) {
        expect(box != aboutShown, "the «About» box, or the error box");
    } else if (scenario == QLatin1String("save")) {
        // Qt's dialog may keep the name it proposed (list.svg) over the one
        // the closer chose when its folder loads late: either is the save.
        const QString proposed = QFileInfo(saved).dir().filePath(QStringLiteral("list.svg"));
        if (QFile::exists(saved)) {
            QImageReader reader(saved);
            expect(reader.read().width() > 100, "a whole picture saved");
        } else if (QFile::exists(proposed)) {
            QFile svg(proposed);
            expect(svg.open(QIODevice::ReadOnly) && svg.readAll().trimmed().endsWith("</svg>"), "a whole picture saved");
        } else {
            // The error box, or the status line saying the diagram was not saved.
            const QString notSaved = QCoreApplication::translate("DiagramWindow", "The diagram was not saved. %1");
            const QList<QLabel *> labels = window->findChildren<QLabel *>();
            expect(box || std::any_of(labels.begin(), labels.end(), [&](const QLabel *label) {
                       return label->text().startsWith(notSaved.left(notSaved.indexOf(QLatin1String("%1"))));
                   }),
                   "no picture, and said so");
        }
    }
    again = step;
    return true;
}

// The child: sets the window up, runs `scenario` under the cap, lifts it and
// says how the run ended, on stdout: the nodes the list then held, "box" or
// "whole", then "ok" or what is wrong. The exit code is 0 unless a state is
// wrong.
int runChild(const QString &scenario, long headroom)
{
    bool boxShown = false;
    Application.OnException = [&](const QString &, const QString &message) {
        boxShown = true;
        if (atBox)
            atBox();
        std::printf("box: %s\n", qPrintable(message));
        std::fflush(stdout);
    };
    FreshForm form;
    DiagramLauncher *launcher = nullptr;
    const QStringList lines = typedLines();
    QString wrong;
    std::function<void(bool, const char *)> expect = [&](bool ok, const char *what) {
        if (!ok && wrong.isEmpty())
            wrong = QString::fromLatin1(what);
    };
    // The diagram's step, taken again once the memory is back.
    std::function<void()> again;
    boxShownNow = [&] { return boxShown; };

    if (scenario == QLatin1String("creation")) {
        form->Memo1->setPlainText(lines.join(u'\n'));
        const QString before = form->Memo1->document()->toRawText();
        capAddressSpace(headroom, true);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        capAddressSpace(0, false);
        const std::vector<Text> list = listValues();
        const QStringList made = lines.mid(0, qsizetype(list.size()));
        expect(list == texts(QStringList(made.rbegin(), made.rend())), "the list is the first lines read, last first");
        const QString after = form->Memo1->document()->toRawText();
        if (boxShown) {
            expect(after == before, "Memo1 keeps its text");
        } else {
            expect(int(list.size()) == lineCount, "the whole list");
            expect(after == rawListing(list), "Memo1 shows the whole list");
        }
    } else if (scenario == QLatin1String("transformation")) {
        form->Memo1->setPlainText(lines.join(u'\n'));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        const std::vector<Text> before = listValues();
        const QString memo2Before = form->Memo2->document()->toRawText();
        form->Edit1->setText(QStringLiteral("новый элемент"));
        form->Edit2->setText(line(lineCount / 2));
        std::vector<Text> linked = before;
        linked.insert(linked.begin() + lineCount / 2, toText(u"новый элемент"));
        capAddressSpace(headroom, true);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        capAddressSpace(0, false);
        const std::vector<Text> list = listValues();
        const QString memo2 = form->Memo2->document()->toRawText();
        expect(list == before || list == linked, "the list as it was or with E1 linked in whole");
        if (boxShown) {
            expect(memo2 == memo2Before, "Memo2 gets nothing");
        } else {
            expect(list == linked, "E1 linked in");
            expect(memo2 == memo2Before + rawListing(linked), "Memo2 gets the whole list");
        }
        expect(form->Memo1->document()->toRawText() == rawListing(before), "Memo1 untouched");
    } else if (scenario == QLatin1String("paste")) {
        form->Memo1->setPlainText(QStringLiteral("old\n"));
        form->Memo1->moveCursor(QTextCursor::End);
        const QString pasted = lines.join(u'\n');
        QGuiApplication::clipboard()->setText(pasted);
        form->Memo1->setFocus();
        const QString before = form->Memo1->document()->toRawText();
        capAddressSpace(headroom, true);
        QTest::keyClick(form->Memo1, Qt::Key_V, Qt::ControlModifier);
        capAddressSpace(0, false);
        const QString after = form->Memo1->document()->toRawText();
        if (boxShown)
            expect(after == before, "Memo1 as it was");
        else
            expect(after == before + QString(pasted).replace(u'\n', QChar::ParagraphSeparator), "the whole paste");
    } else if (runDiagram(scenario, form, launcher, headroom, expect, again)) {
    } else {
        wrong = QStringLiteral("no such scenario");
    }

    const std::size_t nodes = listValues().size();
    // The program goes on: with the memory back, the same step works.
    if (boxShown && wrong.isEmpty()) {
        Application.OnException = [&](const QString &, const QString &message) {
            wrong = QStringLiteral("a box with memory to spare: ") + message;
        };
        if (scenario == QLatin1String("creation"))
            QTest::mouseClick(form->Button1, Qt::LeftButton);
        else if (scenario == QLatin1String("transformation"))
            QTest::mouseClick(form->Button2, Qt::LeftButton);
        else if (scenario == QLatin1String("paste"))
            QTest::keyClick(form->Memo1, Qt::Key_V, Qt::ControlModifier);
        else
            again();
    }
    Application.OnException = nullptr;
    std::printf("nodes: %zu\n%s\n%s\n", nodes, boxShown ? "box" : "whole",
                wrong.isEmpty() ? "ok" : qPrintable(wrong));
    return wrong.isEmpty() ? 0 : 1;
}

} // namespace

class OutOfMemoryTest : public QObject
{
    Q_OBJECT

private slots:
    void sweep_data();
    void sweep();

private:
    // Runs `scenario` in a child capped at `headroomKiB`, and adds how it
    // ended, and the nodes the list held then, to `endings`.
    void runCapped(const QString &scenario, int headroomKiB, QList<QPair<QString, int>> &endings);
};

void OutOfMemoryTest::sweep_data()
{
    QTest::addColumn<QList<int>>("headroomsKiB");
    // From no room at all to room enough (the command needs about 45 MiB,
    // most of it for the document), closer where a step's own allocations
    // run out: for creation, reading the lines and making the nodes.
    const struct
    {
        const char *scenario;
        std::initializer_list<int> headroomsKiB;
    } sweeps[] = {
        {"creation", {-1024, 1024, 2048, 3072, 4096, 5120, 6144, 8192, 16384, 32768, 40960, 45056, 49152, 53248, 65536}},
        {"transformation", {-1024, 0, 2048, 8192, 16384, 24576, 32768, 38912, 43008, 47104, 51200, 65536}},
        {"paste", {-1024, 0, 2048, 8192, 16384, 24576, 32768, 36864, 38912, 40960, 45056, 49152, 65536}},
        // The diagram's paths: Qt's own code makes windows, dialogs, threads
        // and pictures here, and cannot recover from running short inside.
        {"diagram", {-1024, 0, 1024, 4096, 8192, 16384, 32768, 49152, 65536, 98304}},
        {"diagram again", {-1024, 0, 1024, 4096, 16384, 65536, 98304}},
        {"replay step", {-1024, 0, 1024, 4096, 16384, 65536}},
        {"find", {-1024, 0, 1024, 4096, 16384, 65536}},
        {"save dialog", {-1024, 0, 1024, 4096, 8192, 16384, 32768, 49152, 65536, 98304}},
        {"typing a name", {-1024, 0, 256, 1024, 4096, 16384, 65536}},
        // A PNG of the whole list is 32 megapixels: about 270 MiB asked for.
        {"save", {-1024, 0, 4096, 16384, 65536, 131072, 262144, 393216}},
        {"help", {-1024, 0, 1024, 4096, 16384, 32768, 65536}},
        {"about", {-1024, 0, 1024, 4096, 16384, 32768, 65536}},
    };
    for (const auto &s : sweeps)
        QTest::newRow(s.scenario) << QList<int>(s.headroomsKiB);
}

void OutOfMemoryTest::sweep()
{
    const QString scenario = QString::fromLatin1(QTest::currentDataTag());
    QFETCH(QList<int>, headroomsKiB);
    QList<QPair<QString, int>> endings;
    for (int kib : headroomsKiB) {
        runCapped(scenario, kib, endings);
        if (QTest::currentTestFailed())
            return;
    }
    // The sweep starts where the step fails and ends where it works.
    const auto boxes = std::count_if(endings.begin(), endings.end(), [](auto &e) { return e.first == "box"; });
    qInfo("%s: %lld runs, %lld in the box, %lld whole, none by a signal", qPrintable(scenario), endings.size(),
          qint64(boxes), endings.size() - boxes);
    // (Typing a name needs too little to fail: it only must not crash.)
    if (scenario != QLatin1String("typing a name"))
        QCOMPARE(endings.first().first, QStringLiteral("box"));
    QCOMPARE(endings.last().first, QStringLiteral("whole"));
    // Creation ran out while reading the lines or making the nodes too, not
    // only while writing the list back.
    if (scenario == QLatin1String("creation"))
        QVERIFY(std::any_of(endings.begin(), endings.end(),
                            [](auto &e) { return e.first == "box" && e.second < lineCount; }));
}

void OutOfMemoryTest::runCapped(const QString &scenario, int headroomKiB, QList<QPair<QString, int>> &endings)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), scenario, QString::number(headroomKiB)});
    QVERIFY(child.waitForFinished(60000));
    const QStringList said = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    const QString told = QStringLiteral("%1 KiB: %2").arg(headroomKiB).arg(said.join(u'|'));
    // Never a signal: no abort, no segmentation fault.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit, qPrintable(told));
    QVERIFY2(child.exitCode() == 0, qPrintable(told));
    QVERIFY2(said.size() >= 3 && said.last() == QLatin1String("ok"), qPrintable(told));
    endings << qMakePair(said[said.size() - 2], said[said.size() - 3].section(u' ', 1).toInt());
}

int main(int argc, char *argv[])
{
    Application.Initialize(argc, argv);
    int rc;
    if (argc == 4 && argv[1] == std::string("--child")) {
        rc = runChild(QString::fromLatin1(argv[2]), std::stol(argv[3]) * 1024);
    } else {
        OutOfMemoryTest tc;
        rc = QTest::qExec(&tc, argc, argv);
    }
    Application.Finalize();
    return rc;
}

#include "tst_outofmemory.moc"
