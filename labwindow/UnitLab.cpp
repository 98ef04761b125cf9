#include "labwindow/UnitLab.h"

#include "diagram/widgets/DiagramLauncher.h"
#include "lab/Outline.h"
#include "lab/Task.h"
#include "labwindow/LabWindow.h"
#include "platform/Application.h"
#include "platform/Forms.h"
#include "platform/Memory.h"
#include "window/Unit1.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace {
std::vector<std::string> linesOf(const TMemo *memo)
{
    std::vector<std::string> lines;
    for (int i = 0; i < memo->Lines.Count(); ++i)
        lines.push_back(memo->Lines[i]);
    return lines;
}
} // namespace

LabLauncher::LabLauncher(TForm1 *form, DiagramLauncher *diagram, const QString &sourceFile)
    : QObject(form), form_(form), diagram_(diagram)
{
    QFile file(sourceFile);
    if (!sourceFile.isEmpty() && file.open(QIODevice::ReadOnly | QIODevice::Text))
        source_ = QString::fromUtf8(file.readAll());
    // One action: F4 in the main window and in the diagram window.
    auto *entry = new QAction(tr("Own code"), this);
    entry->setShortcut(QKeySequence(Qt::Key_F4));
    entry->setShortcutContext(Qt::WindowShortcut);
    entry->setToolTip(tr("Own code (F4)"));
    connect(entry, &QAction::triggered, this, [this] { Application.Guarded([this] { open(); }); });
    form->addAction(entry);
    for (TMemo *memo : form->findChildren<TMemo *>())
        memo->addAction(entry);
    if (diagram)
        diagram->addTool(entry);
}

LabLauncher::~LabLauncher() = default;

void LabLauncher::open()
{
    if (!window_) {
        Memory::ensureRoomForWindow(form_->screen());
        auto take = [form = form_] {
            Lab::State state;
            for (const Unit1::zveno *node = Unit1::head; node; node = node->next)
                state.list.push_back(node->value);
            state.memo1 = linesOf(form->Memo1);
            state.memo2 = linesOf(form->Memo2);
            state.edit1 = form->Edit1->Text();
            state.edit2 = form->Edit2->Text();
            return state;
        };
        window_ = std::make_unique<LabWindow>(take, ownCode(source_, QStringLiteral("Button2Click")));
        window_->setExamples(examples(source_));
        // The run is replayed in the diagram, while the diagram is there, and
        // followed here step by step.
        window_->setReplayer({[diagram = diagram_](SteppedRun *run, const QStringList &lines, const QString &function) {
                                  if (diagram)
                                      diagram->showRun(run, lines, function);
                              },
                              [diagram = diagram_] {
                                  if (diagram)
                                      diagram->goToSteps();
                              }});
        if (diagram_) {
            connect(diagram_, &DiagramLauncher::stepShown, window_.get(), &LabWindow::followStep);
            // One zoom for the code, the diagram and its texts.
            window_->setZoom(diagram_->zoom());
            connect(diagram_, &DiagramLauncher::zoomed, window_.get(), &LabWindow::setZoom);
            connect(window_.get(), &LabWindow::zoomed, diagram_, &DiagramLauncher::setZoom);
        }
        // Closing the main window ends the program, whether this one is open or not.
        window_->setAttribute(Qt::WA_QuitOnClose, false);
        // At the screen's left, as wide as leaves the diagram, which opens
        // beside the main window, its room on the right.
        if (const QScreen *screen = form_->screen()) {
            const QRect area = TForm::KeptArea(*screen);
            const QSize size(std::clamp(area.width() * 3 / 5, std::min(560, area.width()), 820),
                             std::min(640, area.height()));
            window_->resize(size.expandedTo(window_->minimumSizeHint()).boundedTo(area.size()));
            window_->move(area.topLeft());
        }
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

QString LabLauncher::ownCode(const QString &source, const QString &handlerName)
{
    const QStringList lines = source.split(u'\n');
    const Lab::Outline outline = Lab::outline(source.toStdString());
    const auto handler = std::find_if(outline.functions.begin(), outline.functions.end(), [&](const Lab::FunctionOutline &f) {
        return QString::fromStdString(f.name) == handlerName;
    });
    if (handler == outline.functions.end())
        return {};
    auto called = [&](const Lab::FunctionOutline &f) {
        return std::any_of(handler->calls.begin(), handler->calls.end(),
                           [&f](const Lab::FunctionOutline::Call &c) { return c.name == f.name; });
    };
    QStringList code{tr("// The program's own %1 and the functions it calls. Change them, choose").arg(handlerName),
                     tr("// the function to run and press F5: it runs on a copy of the main window's list."),
                     QString()};
    // In the file's order: each function after the ones it calls.
    for (const Lab::FunctionOutline &f : outline.functions)
        if (&f == &*handler || called(f)) {
            code << lines.mid(f.first - 1, f.last - f.first + 1);
            code << QString();
        }
    return code.join(u'\n');
}

std::vector<LabWindow::Example> LabLauncher::examples(const QString &source)
{
    std::vector<LabWindow::Example> examples{
        {tr("The program's own «Преобразование списка» (Button2Click)"), ownCode(source, QStringLiteral("Button2Click"))},
        {tr("The program's own «создание списка» (Button1Click)"), ownCode(source, QStringLiteral("Button1Click"))},
    };
    // The examples' comments are in the language of the program's texts.
    const QString language = Lab::taskLanguage();
    for (const auto &[name, title] : {std::pair{"insert-before", tr("Insert E1 before E")},
                                      std::pair{"delete-first", tr("Delete the first node equal to E")},
                                      std::pair{"delete-all", tr("Delete every node equal to E")},
                                      std::pair{"reverse", tr("Reverse the list")},
                                      std::pair{"count", tr("Count the nodes equal to E")},
                                      std::pair{"insert-end", tr("Insert E1 at the end")}}) {
        QFile file(QStringLiteral(":/examples/%1/%2.cpp").arg(language, QLatin1String(name)));
        if (!file.open(QIODevice::ReadOnly))
            file.setFileName(QStringLiteral(":/examples/en/%1.cpp").arg(QLatin1String(name)));
        if (file.isOpen() || file.open(QIODevice::ReadOnly))
            examples.push_back({title, QString::fromUtf8(file.readAll())});
    }
    return examples;
}

void LabLauncher::openGiven(const QStringList &files)
{
    QStringList given;
    for (const QString &file : files)
        if (const QString suffix = QFileInfo(file).suffix().toLower();
            (suffix == QLatin1String("task") || suffix == QLatin1String("cpp")) && QFileInfo(file).isFile())
            given << file;
    if (given.isEmpty())
        return;
    // After the main window shows: the lab opens over it, as F4 opens it.
    QTimer::singleShot(0, this, [this, given] {
        Application.Guarded([&] {
            open();
            for (const QString &file : given)
                window_->openFile(file);
        });
    });
}

LabLauncher *attachLab(TForm1 *form, DiagramLauncher *diagram, const QString &sourceFile)
{
    return new LabLauncher(form, diagram, sourceFile);
}
