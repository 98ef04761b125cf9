// What a screen reader is given, read as a client reads it: through the
// accessible interfaces and the events Qt's bridges pass on. The nodes as
// items, the focus moving to them, each step of a replay in words, predict
// mode by ear and keys, and the help as text to move through.

#include "Fixture.h"
#include "Transformed.h"
#include "diagram/replay/ListPicture.h"
#include "diagram/widgets/CodePanel.h"
#include "diagram/widgets/DiagramView.h"
#include "diagram/widgets/HelpWindow.h"
#include "diagram/widgets/ReplayPanel.h"
#include "diagram/widgets/StepBar.h"

#include <QAccessible>
#include <QLabel>
#include <QSlider>
#include <QTextEdit>
#include <QToolButton>

namespace {

// The accessible focus as a screen reader asks for it: the focused widget's
// focused child. Qt sends the events that tell of it only with a screen
// reader there, which the offscreen platform never has: that they are sent,
// and carry these texts, the real-window tier hears over AT-SPI.
struct Heard
{
    QAccessible::Role role;
    QString name;
    QAccessibleInterface *iface;
};
Heard focusIn(QWidget *widget)
{
    QCoreApplication::processEvents();
    if (!widget->hasFocus())
        return {QAccessible::NoRole, QStringLiteral("(%1 has no focus)").arg(widget->metaObject()->className()), nullptr};
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    QAccessibleInterface *child = face->focusChild();
    if (!child)
        return {face->role(), face->text(QAccessible::Name), face};
    return {child->role(), child->text(QAccessible::Name), child};
}

// A step's line as it is shown, read as written and without the nodes'
// addresses.
QString unaddressed(const QString &shown)
{
    static const QRegularExpression address(QStringLiteral(" \\(0x[0-9a-f]+\\)"));
    return CodePanel::asWritten(shown).remove(address);
}

QAccessibleInterface *itemOf(DiagramView *view, int place)
{
    return QAccessible::queryAccessibleInterface(view)->child(place);
}

} // namespace

class AccessibleTest : public QObject
{
    Q_OBJECT
private slots:
    void eachNodeIsAnItem();
    void theFocusGoesToTheNode();
    void marksAreSaidInWords_data();
    void marksAreSaidInWords();
    void eachStepIsSpoken();
    void predictByEarAndKeys();
    void whatAKeyDidIsANotification();
    void helpIsTextToMoveThrough();
    void windowsAndButtonsSayWhatTheyAre();
};

void AccessibleTest::eachNodeIsAnItem()
{
    // After «Преобразование списка» on a, b, c with E = b: a passed, b equal
    // to E, x linked in after it, c; each an item of the diagram's list.
    FreshForm form;
    DiagramWindow *window = transformedAndOpened(form, QStringLiteral("c\nb\na"), QStringLiteral("b"));
    DiagramView *view = window->view();
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 4);
    const ListPicture &p = view->picture();
    auto address = [&](int i) { return addressText(p.nodes[std::size_t(i)]); };
    struct Expected { QString name, details; };
    const Expected expected[] = {
        {"«a», node 1 of 4, next → «b», node 2", "Pointing here: head, from. Passed by the search. Address %1, next %2."},
        {"«b», node 2 of 4, next → «x», node 3", "Pointing here: probe. Equal to E. Address %1, next %2."},
        {"«x», node 3 of 4, next → «c», node 4", "Pointing here: newNode. Linked in after the node equal to E. Address %1, next %2."},
        {"«c», node 4 of 4, next → null", "Address %1, next null."},
    };
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface *item = list->child(i);
        QVERIFY(item && item->isValid());
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->parent(), list);
        QCOMPARE(list->indexOfChild(item), i);
        QCOMPARE(item->text(QAccessible::Name), expected[i].name);
        const QString details = i < 3 ? QString(expected[i].details).arg(address(i), address(i + 1))
                                      : QString(expected[i].details).arg(address(i));
        QCOMPARE(item->text(QAccessible::Description), details);
        QVERIFY(item->state().focusable);
        // Where it is drawn, on the screen, as a magnifier follows it.
        QVERIFY(view->viewport()->rect().contains(view->placeRect(i)));
        QCOMPARE(item->rect().topLeft(), view->viewport()->mapToGlobal(view->placeRect(i).topLeft()));
        QCOMPARE(list->childAt(item->rect().center().x(), item->rect().center().y()), item);
    }
    // A node just let go of says so: «создание списка» frees the old list
    // node by node, the first at the step that deletes it.
    form->Memo1->setPlainText(QStringLiteral("n"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    int freedSeen = 0;
    for (int k = 1; k <= window->replay()->count(); ++k) {
        window->stepBar()->setPosition(k);
        const ListPicture &q = view->picture();
        const int at = q.freedInList >= 0 ? q.freedInList : q.freed >= 0 ? q.count() + q.freed : -1;
        if (at < 0)
            continue;
        const QString details = itemOf(view, at)->text(QAccessible::Description);
        QVERIFY2(details.contains(QStringLiteral("Freed.")), qPrintable(details));
        ++freedSeen;
    }
    QVERIFY(freedSeen >= 1);
}

void AccessibleTest::theFocusGoesToTheNode()
{
    FreshForm form;
    DiagramWindow *window = transformedAndOpened(form, QStringLiteral("c\nb\na"), QStringLiteral("b"));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    DiagramView *view = window->view();
    view->setFocus();
    // The view is said, then the node in it.
    QCOMPARE(focusIn(QApplication::focusWidget()).role, QAccessible::ListItem);
    QCOMPARE(focusIn(QApplication::focusWidget()).name, view->spokenName(view->focusedNode()));
    QVERIFY(QAccessible::queryAccessibleInterface(view)->focusChild() == focusIn(QApplication::focusWidget()).iface);
    QVERIFY(focusIn(QApplication::focusWidget()).iface->state().focused);
    struct Move { Qt::Key key; QString said; };
    for (const Move &m : {Move{Qt::Key_Home, "«a», node 1 of 4, next → «b», node 2"},
                          Move{Qt::Key_Right, "«b», node 2 of 4, next → «x», node 3"},
                          Move{Qt::Key_End, "«c», node 4 of 4, next → null"}}) {
        QTest::keyClick(view, m.key);
        QCOMPARE(focusIn(QApplication::focusWidget()).name, m.said);
    }
    // Within a creation, Up from the first row reaches the node not yet linked in.
    form->Memo1->setPlainText(QStringLiteral("a\nb"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    int outside = 0;
    for (int k = 1; k <= window->replay()->count() && !outside; ++k) {
        window->stepBar()->setPosition(k);
        if (view->picture().loose.empty() || view->picture().count() == 0)
            continue;
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Home);
        QTest::keyClick(view, Qt::Key_Up);
        QVERIFY2(focusIn(QApplication::focusWidget()).name.contains(QStringLiteral("node outside the list, 1 of ")), qPrintable(focusIn(QApplication::focusWidget()).name));
        QVERIFY2(focusIn(QApplication::focusWidget()).iface->text(QAccessible::Description).contains(QStringLiteral("Not in the list.")),
                 qPrintable(focusIn(QApplication::focusWidget()).iface->text(QAccessible::Description)));
        ++outside;
    }
    QCOMPARE(outside, 1);
}

void AccessibleTest::marksAreSaidInWords_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("heard");
    QTest::newRow("plain") << QByteArray("груша") << QStringLiteral("груша");
    QTest::newRow("a blank at the end") << QByteArray("груша ") << QStringLiteral("груша (1 blank at the end)");
    QTest::newRow("blanks at the start") << QByteArray("  груша") << QStringLiteral("(2 blanks at the start) груша");
    QTest::newRow("a blank within") << QByteArray("a b") << QStringLiteral("a b");
    QTest::newRow("a tab within") << QByteArray("a\tb") << QStringLiteral("a (tab) b");
    QTest::newRow("line breaks") << QByteArray("a\n\nb") << QStringLiteral("a (line break, 2 times) b");
    QTest::newRow("no-break space") << QByteArray("a\xC2\xA0") << QStringLiteral("a (no-break space)");
    QTest::newRow("control character") << QByteArray("a\x01") << QStringLiteral("a (control character U+0001)");
    QTest::newRow("delete") << QByteArray("a\x7F") << QStringLiteral("a (control character U+007F)");
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF" "a") << QStringLiteral("(invisible character) a");
    QTest::newRow("long") << QByteArray(100, 'z') << QString(heardUpTo, u'z') + QStringLiteral(" and more");
}

// What a voice reads of a value: its invisible characters by name, where a
// sign would be read as nothing ("груша␣" and "груша" alike).
void AccessibleTest::marksAreSaidInWords()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, heard);
    QCOMPARE(heardValue(value.toStdString()), heard);
    // An empty value one way, in the node and in what is heard.
    QCOMPARE(quotedValue(Text(), heardValue), QStringLiteral("(empty)"));
}

void AccessibleTest::eachStepIsSpoken()
{
    FreshForm form;
    DiagramWindow *window = transformedAndOpened(form, QStringLiteral("c\nb\na"), QStringLiteral("b"));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    StepBar *bar = window->stepBar();
    auto *slider = bar->findChild<QSlider *>();
    const QLabel *line = window->findChild<ReplayPanel *>()->stepText();
    QAccessibleInterface *sliderFace = QAccessible::queryAccessibleInterface(slider);
    QCOMPARE(sliderFace->role(), QAccessible::Slider);
    QVERIFY(sliderFace->valueInterface());
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    const int count = window->replay()->count();
    // Each step, as the slider moves: its number, of how many, and the
    // sentence the step line shows (its values short, no marks in them).
    QAccessibleInterface *before = nullptr;
    QString said;
    for (int k = 0; k <= count; ++k) {
        if (k > 0)
            QTest::keyClick(slider, Qt::Key_Right);
        const Heard h = focusIn(QApplication::focusWidget());
        // Heard without addresses, which a voice reads as a run of letters.
        QCOMPARE(h.name, QStringLiteral("Step %1 of %2: %3").arg(k).arg(count).arg(unaddressed(line->text())));
        QCOMPARE(sliderFace->focusChild(), h.iface);
        QCOMPARE(sliderFace->valueInterface()->currentValue().toInt(), k);
        QCOMPARE(sliderFace->text(QAccessible::Description), QStringLiteral("Step %1 of %2").arg(k).arg(count));
        // Another item each time, the one before still saying its own step:
        // a screen reader speaks the focus as it moves to an item that is not
        // the same by its role and name.
        QVERIFY(h.iface != before);
        if (before)
            QCOMPARE(before->text(QAccessible::Name), said);
        before = h.iface;
        said = h.name;
    }
    QVERIFY2(focusIn(QApplication::focusWidget()).name.endsWith(window->view()->picture().outcome()), qPrintable(focusIn(QApplication::focusWidget()).name));
    // Tabbed to, the slider's focused step is the step (that it is said on
    // focus, the real-window tier hears).
    window->view()->setFocus();
    slider->setFocus();
    QCOMPARE(focusIn(QApplication::focusWidget()).name, QStringLiteral("Step %1 of %1: %2").arg(count).arg(unaddressed(line->text())));
}

void AccessibleTest::predictByEarAndKeys()
{
    FreshForm form;
    DiagramWindow *window = transformedAndOpened(form, QStringLiteral("c\nb\na"), QStringLiteral("b"));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *slider = window->stepBar()->findChild<QSlider *>();
    DiagramView *view = window->view();
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    QTest::keyClick(slider, Qt::Key_P);
    // The box takes no focus: what P did is said on the slider; back on it
    // later, the slider says its step, not that.
    QVERIFY2(focusIn(slider).name.startsWith(QStringLiteral("Predict on: ")), qPrintable(focusIn(slider).name));
    view->setFocus();
    slider->setFocus();
    QVERIFY2(focusIn(slider).name.startsWith(QStringLiteral("Step 0 of ")), qPrintable(focusIn(slider).name));
    // The question comes with the focus, the node it is on after it.
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(window->asking(), 1);
    const QString question = QStringLiteral("Predict: where will probe point after «probe = head;»? Pick its node: "
                                            "click it, or the arrow keys and Return; N for null.");
    QCOMPARE(QApplication::focusWidget(), view);
    // The keys start at the list's first node, not at the last step's, which
    // is often the answer.
    QCOMPARE(view->focusedNode(), 0);
    QAccessibleInterface *viewFace = QAccessible::queryAccessibleInterface(view);
    QCOMPARE(viewFace->text(QAccessible::Name), question + QLatin1Char(' ') + view->spokenName(view->focusedNode()));
    // Keys alone answer: Home, then Return picks «a». The verdict, the score
    // and the step are said as the keys go back to the slider.
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(focusIn(QApplication::focusWidget()).name, QStringLiteral("«a», node 1 of 3, next → «b», node 2"));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), slider);
    const Heard h = focusIn(QApplication::focusWidget());
    // Heard, a node is named by its place and value: two nodes of one value
    // would sound alike.
    QVERIFY2(h.name.startsWith(QStringLiteral("Step 1 of %1: Right: probe points to node 1, «a». probe = head")
                                   .arg(window->replay()->count())),
             qPrintable(h.name));
    QVERIFY2(h.name.endsWith(QStringLiteral(" Score: 1 of 1 right.")), qPrintable(h.name));
    // Asked again from the slider: the question first, the node after it.
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(window->asking(), 2);
    QVERIFY2(viewFace->text(QAccessible::Name).startsWith(QStringLiteral("Predict: where will cursor point after «cursor = head;»?")),
             qPrintable(viewFace->text(QAccessible::Name)));
    QTest::keyClick(view, Qt::Key_N);
    QVERIFY2(focusIn(QApplication::focusWidget()).name.contains(QStringLiteral(": Not so: cursor points to node 1, «a», and you picked null. "
                                                     "cursor = head"))
                 && focusIn(QApplication::focusWidget()).name.endsWith(QStringLiteral(" Score: 1 of 2 right.")),
             qPrintable(focusIn(QApplication::focusWidget()).name));
    // P where the slider has not the focus is told by the window.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_P);
    QVERIFY(!window->stepBar()->predicting());
    bool told = false;
    for (const QLabel *label : window->findChildren<QLabel *>())
        told = told || label->text() == QStringLiteral("Predict off.");
    QVERIFY(told);
}

void AccessibleTest::whatAKeyDidIsANotification()
{
    // Where the focus does not move (a search that finds nothing, a pointer
    // that is null), the status line says what happened: a notification,
    // which a screen reader reads as it shows (the real-window tier hears it).
    FreshForm form;
    DiagramWindow *window = transformedAndOpened(form, QStringLiteral("c\nb\na"), QStringLiteral("b"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(!window->find(QStringLiteral("zz")));
    QLabel *status = nullptr;
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->text() == QStringLiteral("No node equals «zz»."))
            status = label;
    QVERIFY(status);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(status);
    QCOMPARE(face->role(), QAccessible::Notification);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("No node equals «zz»."));
}

void AccessibleTest::helpIsTextToMoveThrough()
{
    FreshForm form;
    HelpWindow *help = HelpWindow::open(form.form.get());
    QVERIFY(QTest::qWaitForWindowExposed(help));
    auto *guide = help->findChild<QTextEdit *>();
    QAccessibleInterface *text = QAccessible::queryAccessibleInterface(guide);
    QVERIFY(text->textInterface());
    // Text, not a label: a screen reader reads a label whole and lets no caret in.
    QCOMPARE(text->role(), QAccessible::EditableText);
    QVERIFY(text->state().readOnly);
    QVERIFY(text->state().focusable);
    QCOMPARE(text->text(QAccessible::Name), QStringLiteral("Help text"));
    // Down moves a caret line by line, which a screen reader reads.
    guide->setFocus();
    const int start = text->textInterface()->cursorPosition();
    QTest::keyClick(guide, Qt::Key_Down);
    QTest::keyClick(guide, Qt::Key_Down);
    const int moved = text->textInterface()->cursorPosition();
    QVERIFY2(moved > start, qPrintable(QStringLiteral("%1 → %2").arg(start).arg(moved)));
    help->close();
}

void AccessibleTest::windowsAndButtonsSayWhatTheyAre()
{
    FreshForm form;
    DiagramWindow *window = transformedAndOpened(form, QStringLiteral("a"), QStringLiteral("a"));
    // The main window keeps its caption for a name (what the program is,
    // read after it, main() says: the real-window tier hears it).
    QCOMPARE(QAccessible::queryAccessibleInterface(form.form.get())->text(QAccessible::Name), QStringLiteral("Form1"));
    for (QWidget *w : std::initializer_list<QWidget *>{form.form.get(), window})
        QCOMPARE(QAccessible::queryAccessibleInterface(w)->role(), QAccessible::Window);
    // A step button is named by what it does, and what is read after its
    // name is its key (its tooltip, both, was read twice).
    QStringList said;
    for (QToolButton *b : window->stepBar()->findChildren<QToolButton *>()) {
        const QAccessibleInterface *face = QAccessible::queryAccessibleInterface(b);
        said << face->text(QAccessible::Name) + QStringLiteral(" / ") + face->text(QAccessible::Description);
    }
    QCOMPARE(said, (QStringList{"First step / The step slider's key: Home.", "Step back / The step slider's key: ←.",
                                "Play / The step slider's key: Space.", "Step forward / The step slider's key: →.",
                                "Last step / The step slider's key: End."}));
}

LISTLAB_TEST_MAIN(AccessibleTest)
#include "tst_accessible.moc"
