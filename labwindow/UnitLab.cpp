#include "labwindow/UnitLab.h"

#include "diagram/widgets/DiagramLauncher.h"
#include "lab/Outline.h"
#include "labwindow/LabWindow.h"
#include "platform/Application.h"
#include "platform/Memory.h"
#include "window/Unit1.h"

#include <QAction>
#include <QFile>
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
    : QObject(form), form_(form)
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
        window_ = std::make_unique<LabWindow>(take, startingCode(source_));
        // Closing the main window ends the program, whether this one is open or not.
        window_->setAttribute(Qt::WA_QuitOnClose, false);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

QString LabLauncher::startingCode(const QString &source)
{
    const QStringList lines = source.split(u'\n');
    const Lab::Outline outline = Lab::outline(source.toStdString());
    const auto handler = std::find_if(outline.functions.begin(), outline.functions.end(),
                                      [](const Lab::FunctionOutline &f) { return f.name == "Button2Click"; });
    if (handler == outline.functions.end())
        return {};
    auto called = [&](const Lab::FunctionOutline &f) {
        return std::any_of(handler->calls.begin(), handler->calls.end(),
                           [&f](const Lab::FunctionOutline::Call &c) { return c.name == f.name; });
    };
    QStringList code{tr("// The program's own Button2Click and the functions it calls. Change them, choose"),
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

LabLauncher *attachLab(TForm1 *form, DiagramLauncher *diagram, const QString &sourceFile)
{
    return new LabLauncher(form, diagram, sourceFile);
}
