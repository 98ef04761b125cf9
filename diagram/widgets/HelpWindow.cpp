#include "diagram/widgets/HelpWindow.h"

#include "diagram/drawing/Export.h"

#include "platform/Application.h"
#include "platform/Forms.h"
#include "platform/Memory.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(tr("Help"));
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_QuitOnClose, false);
    // Read-only text, which a screen reader reads as text (a text browser is
    // a label to it), with a caret the arrows move, line by line.
    guide_ = new QTextEdit;
    guide_->setReadOnly(true);
    guide_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    guide_->setAccessibleName(tr("Help text"));
    QStringList parts;
    auto section = [&](const QString &title, const QString &text) {
        parts << QStringLiteral("<h3>%1</h3><p>%2</p>").arg(title.toHtmlEscaped(), text.toHtmlEscaped());
    };
    section(tr("The two commands"),
            tr("Type lines into the left box, «исходный список», and press «создание списка»: each line "
               "becomes a node put at the front of the list, so the box shows the lines in reverse order. "
               "«Преобразование списка» looks for the first node equal to E, links a new node holding E1 in "
               "after it, and appends the list to the right box, «список после преобразования»."));
    section(tr("E and E1"),
            tr("E is the element looked for, typed into «проверяемый элемент E»; E1 is the new element, typed "
               "into «Новый элемент E1». A node equals E only "
               "when their texts are the same byte for byte: a letter's case, a blank at either end or any "
               "invisible character makes them differ."));
    section(tr("Invisible characters"),
            tr("The diagram shows them as blue marks: ␣ a blank at either end, ⇥ a tab, ↵ a line break, ⍽ a "
               "no-break space, ␀–␟ and ␡ control characters, ¤ any other invisible character; an empty "
               "value shows «(empty)»."));
    // What Ctrl+S saves is what this build can write.
    const QString saves = Export::formats().contains(Export::Format::Svg)
                              ? tr("Ctrl+S saves the picture with its legend, as SVG, PDF (on A4 pages, for print), "
                                   "or PNG at one, two or three times the size.")
                              : tr("Ctrl+S saves the picture with its legend, as PDF (on A4 pages, for print), or "
                                   "PNG at one, two or three times the size.");
    section(tr("The diagram (F2)"),
            tr("F2, or «List diagram» at the end of a box's context menu, opens the diagram of the program's "
               "own nodes. Arrows, Home, End, PgUp and PgDn move between nodes; Ctrl++ (or Ctrl+=), Ctrl+− "
               "and Ctrl with the mouse wheel make the diagram and the texts beside it larger or smaller "
               "together, Ctrl+0 brings back the usual size, Ctrl+L shows the whole list; Alt+H, Alt+P and "
               "Alt+N jump to head, probe and newNode; Ctrl+F finds a node.")
                + QLatin1Char(' ') + saves);
    section(tr("The replay"),
            tr("Every press is recorded. Under the diagram, with the step slider focused (Tab from the "
               "diagram), Left and Right step through it, Home and End jump, Space plays and pauses; the code beside it highlights the statement of each step. "
               "«создание списка» first lets the old list go, node by node; a node is grey at the step that "
               "frees it. With "
               "«Predict» on (P turns it on and off), the replay asks where a pointer will point before it moves: "
               "click the node, or pick it with the arrow keys and Return (a node outside the list comes after "
               "the list's last one), or press N for null."));
    section(tr("Own code (F4)"),
            tr("F4, or «Own code» in a box's context menu or the diagram's tools, opens an editor with the "
               "program's own Button2Click and the functions it calls, ready to change; the Examples menu has "
               "more to start from. Choose the function to run and press F5 (or Ctrl+R): it runs on a copy of "
               "the main window's list, Memo1, Memo2 and edits, which stay as they are. An error in the code "
               "is underlined and marked in the margin, and listed under the code: F8 goes to the next one, "
               "and the code does not run. A run that fails (a null pointer followed, a node used after delete, "
               "a loop without end) stops at its line, which is marked, and the output says what happened; "
               "nodes left without delete are named. The run is replayed in the diagram window, from its last "
               "step: Alt+S takes the keys to its step slider, which steps, plays and predicts as for a press; "
               "each step's statement is marked in both windows, and the lab window lists the locals in scope. "
               "Ctrl++ and Ctrl+− zoom the code and the diagram together. The code is kept until the next "
               "start; Ctrl+S and Ctrl+O save and open .cpp files."));
    section(tr("Tasks (F6)"),
            tr("In the lab window, the Tasks menu offers tasks that check themselves; Ctrl+O opens a teacher's "
               "task file. A task's text stands above the code, and its start code is taken into the editor "
               "(Ctrl+Z undoes it). F6 checks the code on each of the task's tests against a hidden solution: "
               "the list, the memos' lines, nodes left without delete, and, where the task says in place, that "
               "the list's own nodes were relinked. A code that loops is checked to the lab's step limit, the "
               "test under way said; Esc or an edit stops the check. Each test gets a line; Return or a click on "
               "one replays its "
               "run in the diagram, and the output gives the list the task expects. Tasks → Save report writes "
               "a PDF and a text file to hand in. For teachers: listlab --check TASK FILE.cpp… checks a class's "
               "files without a window (--json for a machine); the task file format is in the README."));
    guide_->setHtml(parts.join(QString()));

    // The keys a dialog takes: Tab from the guide to each button (not into
    // the text as a tab), Return on the focused button, Escape to close.
    guide_->setTabChangesFocus(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QPushButton *about = buttons->addButton(tr("About"), QDialogButtonBox::ActionRole);
    for (QAbstractButton *button : buttons->buttons())
        if (auto *push = qobject_cast<QPushButton *>(button))
            push->setAutoDefault(true);
    connect(about, &QPushButton::clicked, this, &HelpWindow::showAbout);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(guide_, 1);
    layout->addWidget(buttons);
    // The button box's own order, through its focus proxy, skips a button
    // (Qt 6.4): the guide, then the buttons as they stand.
    QWidget::setTabOrder(guide_, about);
    QWidget::setTabOrder(about, buttons->button(QDialogButtonBox::Close));
    resize(560, 480);
}

// `near` may be any widget of a window, or null: the help window then has no parent and starts
// from the corner of the primary screen.
HelpWindow *HelpWindow::open(QWidget *near)
{
    // Turns null when the parent deletes the window, so the next call makes a new one instead of
    // using a dangling pointer.
    static QPointer<HelpWindow> window;
    QWidget *from = near ? near->window() : nullptr;
    const QScreen *screen = from && from->screen() ? from->screen() : QGuiApplication::primaryScreen();
    // Qt cannot recover from running short while it makes, lays out or paints
    // a window: the room is asked for first, and the error box says when it
    // is not there.
    Memory::ensureRoomForWindow(screen);
    const bool fresh = !window;
    if (fresh)
        window = new HelpWindow(from); // deleted with the window it was first opened from
    // A window already in sight stays where the user put it.
    if (!window->isVisible()) {
        // Near the window it is opened from, whole on that window's screen;
        // framed, until it is, as that window is.
        const QMargins frame = from && from->windowHandle() ? from->windowHandle()->frameMargins() : QMargins();
        // size() leaves the frame out, while the fitting needs it in. With margins of 8 left,
        // right and below and 31 above, 560 by 480 becomes 576 by 519 outside; the framing is
        // taken off again for resize().
        const QSize framing(frame.left() + frame.right(), frame.top() + frame.bottom());
        const QPoint at = from ? from->frameGeometry().topLeft() + QPoint(40, 40) : QPoint();
        QRect outer(at, window->size() + framing);
        if (screen)
            outer = TForm::OnScreen(outer, TForm::KeptArea(*screen));
        window->resize(outer.size() - framing);
        window->move(outer.topLeft()); // a window's place is its frame's
    }
    window->show();
    window->raise();
    window->activateWindow();
    if (fresh) {
        // The callback keeps this plain pointer because the static one may later stand for another
        // window.
        HelpWindow *shown = window;
        TForm::KeepPlaced(shown, [shown](const QMargins &frame, bool) { TForm::KeepOnScreen(shown, frame); });
    }
    return window;
}

void HelpWindow::showAbout()
{
    // The box is modal, so the call stays inside Guarded() until it is closed.
    Application.Guarded([this] {
        Memory::ensureRoomForWindow(screen());
        QMessageBox::about(
            this, tr("About"),
            tr("<h3>listlab %1</h3><p>Teaches singly linked lists on a program's own nodes.</p>"
               "<p>© 2026 List Lab developers. All rights reserved.</p>"
               "<p>Built with Qt %2, under the GNU LGPL version 3.</p>"
               "<p>The window's font, Tahoma, is the Wine project's (© 1993–2022 Wine project authors), under "
               "the GNU LGPL version 2.1 or later.</p>")
                .arg(QCoreApplication::applicationVersion().toHtmlEscaped(), QString::fromLatin1(qVersion())));
    });
}
