// The main window as it opens: controls, captions, geometry, font, focus and start-up.

#include "Fixture.h"

#include <QAccessible>
#include <QFontInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

class WindowTest : public QObject
{
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void window();
    void fontIsTahomaAt11Pixels();
    void startsEmpty();
    void tabOrderAndFirstFocus();
    void controlDefaults();
    void resizingMovesNothing();
    void returnPressesFocusedButton();
    void keptOnScreen_data();
    void keptOnScreen();
    void keptOnScreenUntilTheUserActs();
    void errorTitle_data();
    void errorTitle();
    void withoutDisplaySaysHowToRun_data();
    void withoutDisplaySaysHowToRun();
    void screenReaderNames_data();
    void screenReaderNames();
    void pressedByAnAssistiveTool_data();
    void pressedByAnAssistiveTool();
    void busyCursorWhileCommandRuns();
    void errorBox();
};

void WindowTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");

    // The name is both the row's tag in the test output and the object name that controls() looks
    // up.
    auto row = [](const char *name, const char *cls, QRect r, const char *caption) {
        QTest::newRow(name) << name << cls << r << QString::fromUtf8(caption);
    };
    row("Label1", "TLabel", {40, 8, 87, 13}, "исходный список");
    // The leading space belongs to the caption: the label's text is compared exactly, while the
    // screen reader name expected for Memo2 has no such space.
    row("Label2", "TLabel", {472, 24, 155, 13}, " список после преобразования");
    row("Label3", "TLabel", {232, 152, 92, 13}, "Новый элемент E1");
    row("Label4", "TLabel", {232, 216, 121, 13}, "проверяемый элемент E");
    // For edits and memos the caption column holds the text they start with.
    row("Edit1", "TEdit", {224, 176, 121, 21}, "");
    row("Edit2", "TEdit", {224, 248, 121, 21}, "");
    row("Button1", "TButton", {224, 24, 137, 25}, "создание списка");
    row("Memo1", "TMemo", {24, 24, 121, 145}, "");
    row("Memo2", "TMemo", {472, 56, 137, 161}, "");
    row("Button2", "TButton", {224, 72, 153, 25}, "Преобразование списка");
}

void WindowTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    FreshForm form;
    auto *w = form->findChild<QWidget *>(name);
    QVERIFY(w);
    // className() names the nearest class with Q_OBJECT, so a control class without that macro
    // would report its Qt base class here.
    QCOMPARE(w->metaObject()->className(), className);
    QCOMPARE(w->pos(), geometry.topLeft());

    if (auto *label = qobject_cast<QLabel *>(w)) {
        QCOMPARE(label->text(), caption);
        // Labels size themselves to their captions in the window's font.
        QVERIFY2(qAbs(w->width() - geometry.width()) <= 2, qPrintable(QString::number(w->width())));
        QVERIFY2(qAbs(w->height() - geometry.height()) <= 2, qPrintable(QString::number(w->height())));
    } else {
        QCOMPARE(w->size(), geometry.size());
        // Each cast gives null for the other kinds of control, so just the check that suits this
        // one runs.
        if (auto *button = qobject_cast<QPushButton *>(w))
            QCOMPARE(button->text(), caption);
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            QCOMPARE(edit->text(), caption);
        if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            QCOMPARE(memo->toPlainText(), caption);
    }
}

void WindowTest::window()
{
    FreshForm form;
    QCOMPARE(form->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(form->pos(), QPoint(192, 152));
    // No window manager frames an offscreen window: its outer size is its client size.
    QCOMPARE(form->frameGeometry().size(), QSize(696, 375));
    QCOMPARE(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));

    // The controls are made in the layout's order.
    QStringList order;
    // Qt keeps children in the order they were added, but raise() and lower() move a widget within
    // the list, so calling either on a control would also fail this check.
    for (QObject *child : form->children())
        if (child->isWidgetType())
            order << child->objectName();
    QCOMPARE(order, QStringList({"Label1", "Label2", "Label3", "Label4", "Edit1", "Edit2",
                                 "Button1", "Memo1", "Memo2", "Button2"}));
}

void WindowTest::fontIsTahomaAt11Pixels()
{
    FreshForm form;
    // The search is recursive, so it also covers the inner widgets of the memos, such as their
    // viewports.
    for (QWidget *w : form->findChildren<QWidget *>()) {
        // QFontInfo tells the font actually matched, not the one asked for, so a machine without
        // Tahoma fails here instead of passing with a substitute.
        const QFontInfo info(w->font());
        QCOMPARE(info.family(), QStringLiteral("Tahoma"));
        QCOMPARE(info.pixelSize(), 11);
    }
}

void WindowTest::startsEmpty()
{
    FreshForm form;
    QVERIFY(form->Memo1->toPlainText().isEmpty());
    QVERIFY(form->Memo2->toPlainText().isEmpty());
    QVERIFY(form->Edit1->text().isEmpty());
    QVERIFY(form->Edit2->text().isEmpty());
    // An empty memo counts no lines, although the document of a QPlainTextEdit always has at least
    // one block.
    QCOMPARE(form->Memo1->Lines.Count(), 0);
}

void WindowTest::tabOrderAndFirstFocus()
{
    FreshForm form;
    form->activateWindow();
    // Focus is given only within the active window, so checking it before activation would be a
    // race.
    QVERIFY(QTest::qWaitForWindowActive(form.form.get()));
    QTRY_COMPARE(QApplication::focusWidget(), form->Edit1);

    const QList<QWidget *> order = {form->Edit2, form->Button1, form->Memo1,
                                    form->Memo2, form->Button2, form->Edit1};
    // The list begins after Edit1 and ends with it, which proves that the tab order closes into a
    // ring.
    for (QWidget *expected : order) {
        // The key goes to whichever widget has the focus now, so one wrong step also shifts the
        // steps after it. Getting past the memos depends on tabChangesFocus, without which Tab
        // would be typed into them.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
}

void WindowTest::controlDefaults()
{
    FreshForm form;
    for (TMemo *memo : {form->Memo1, form->Memo2}) {
        QVERIFY(!memo->isReadOnly());
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(memo->tabChangesFocus());
    }
    // Return makes a new line in a memo.
    form->Memo1->setFocus();
    QTest::keyClicks(form->Memo1, "a");
    QTest::keyClick(form->Memo1, Qt::Key_Return);
    QTest::keyClicks(form->Memo1, "b");
    QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a\nb"));

    // Edits take far more than Qt's usual 32767 characters.
    const QString longText(100000, QLatin1Char('x'));
    for (TEdit *edit : {form->Edit1, form->Edit2}) {
        edit->setText(longText);
        // An ASCII letter is one unit in UTF-8 and in UTF-16, so the size equals the number of
        // characters.
        QCOMPARE(edit->Text().size(), std::size_t(100000));
    }
}

void WindowTest::resizingMovesNothing()
{
    FreshForm form;
    QList<QRect> before;
    // Direct children only: the inner widgets of a memo are laid out by the memo itself.
    const auto controls = form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : controls)
        before << w->geometry();
    // One size is smaller and one larger than the opening 696 by 375, so controls tied to an edge
    // would show up either way.
    for (QSize size : {QSize(300, 200), QSize(1200, 900)}) {
        form->resize(size);
        // Lets posted layout requests run before the geometry is compared.
        QCoreApplication::processEvents();
        for (int i = 0; i < controls.size(); ++i)
            QCOMPARE(controls[i]->geometry(), before[i]);
    }
}

void WindowTest::returnPressesFocusedButton()
{
    FreshForm form;
    int pressed = 0;
    form->Button1->OnClick = [&](TObject *) { ++pressed; };
    struct Key { Qt::Key key; Qt::KeyboardModifiers modifiers; int presses; };
    // A click here is a press and a release together, so a key that acted on both would count 2.
    // Qt reports the keypad's Enter with KeypadModifier, hence the modifier in that row.
    for (const Key &k : {Key{Qt::Key_Return, Qt::NoModifier, 1}, Key{Qt::Key_Enter, Qt::KeypadModifier, 1},
                         Key{Qt::Key_Space, Qt::NoModifier, 1}, Key{Qt::Key_Return, Qt::ShiftModifier, 0},
                         Key{Qt::Key_A, Qt::NoModifier, 0}}) {
        pressed = 0;
        QTest::keyClick(form->Button1, k.key, k.modifiers);
        QCOMPARE(pressed, k.presses);
    }
    // Return in an edit presses nothing and changes nothing.
    form->Edit1->setText("x");
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    // The count is still 0 from the last row, whose key presses nothing, so it needs no reset
    // here.
    QCOMPARE(pressed, 0);
    QCOMPARE(form->Edit1->text(), QStringLiteral("x"));
}

void WindowTest::keptOnScreen_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("placed");
    const QRect described(192, 152, 696, 375);
    QTest::newRow("fits: the described place") << QRect(0, 0, 1280, 1024) << described;
    // The left edge becomes 800 - 696 = 104; the top stays, as 152 + 375 = 527 is within 600.
    QTest::newRow("off at the right: moved left") << QRect(0, 0, 800, 600) << QRect(104, 152, 696, 375);
    // The top becomes 480 - 375 = 105; the left edge stays, as 192 + 696 = 888 is within 1024.
    QTest::newRow("off at the bottom: moved up") << QRect(0, 0, 1024, 480) << QRect(192, 105, 696, 375);
    // The area starts at 200, below the described top of 152, so the window moves down to 200 and
    // keeps its left edge.
    QTest::newRow("a panel at the top") << QRect(0, 200, 1280, 824) << QRect(192, 200, 696, 375);
    QTest::newRow("scale 2 on 1280x1024: cut") << QRect(0, 0, 640, 512) << QRect(0, 0, 640, 375);
    // Neither 696 by 375 side fits in 500 by 300, so the result is the area itself.
    QTest::newRow("larger both ways") << QRect(10, 20, 500, 300) << QRect(10, 20, 500, 300);
}

void WindowTest::keptOnScreen()
{
    QFETCH(QRect, area);
    QFETCH(QRect, placed);
    QCOMPARE(TForm::OnScreen(QRect(192, 152, 696, 375), area), placed);
}

void WindowTest::keptOnScreenUntilTheUserActs()
{
    // A window manager may move the window after the program has placed it:
    // it is put back on the screen, until the user first acts in it.
    FreshForm form;
    const QRect area = form->screen()->availableGeometry();
    // right() is the last column inside the area, so 101 of the window's 696 columns stay visible.
    const QPoint partlyOff(area.right() - 100, 152);
    form->move(partlyOff);
    // Polls, as the window may be put back only once events are handled.
    QTRY_VERIFY2(area.contains(form->frameGeometry()), qPrintable(QStringLiteral("%1,%2").arg(form->x()).arg(form->y())));
    QCOMPARE(form->y(), 152);

    // Sent to the QWindow, the key takes the path of real input through Qt rather than going
    // straight to a widget. Shift counts as an act of the user but types nothing.
    QTest::keyClick(form->windowHandle(), Qt::Key_Shift);
    form->move(partlyOff);
    QTRY_COMPARE(form->pos(), partlyOff);
    // The comparison above can pass before a late correction has run; handling events and
    // comparing again would catch one.
    QCoreApplication::processEvents();
    QCOMPARE(form->pos(), partlyOff);
}

void WindowTest::errorTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/listlab" << "Listlab";
    QTest::newRow("mixed case") << "/opt/ListLab" << "Listlab";
    QTest::newRow("extension") << "/opt/tools/SORTER.BIN" << "Sorter";
    // Only the last extension is dropped, and only the first letter is made upper case.
    QTest::newRow("dots") << "/tmp/list.lab.bin" << "List.lab";
}

void WindowTest::errorTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TApplication::TitleFromPath(path), title);
}

void WindowTest::withoutDisplaySaysHowToRun_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("platform");
    // An empty column leaves its variable unset in the program's environment.
    QTest::newRow("DISPLAY not set") << QString() << QString();
    QTest::newRow("no server at DISPLAY") << ":987" << QString();
    QTest::newRow("X11 chosen, DISPLAY not set") << QString() << "xcb";
    // Options follow the platform's name after a colon, so comparing the whole value with "xcb"
    // would miss this case.
    QTest::newRow("X11 chosen with options, no server") << ":987" << "xcb:nomitshm";
}

void WindowTest::withoutDisplaySaysHowToRun()
{
    if (QSysInfo::kernelType() != QLatin1String("linux"))
        QSKIP("Windows always has a desktop to show the window on");
    QFETCH(QString, display);
    QFETCH(QString, platform);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program would otherwise inherit the display or platform of the test run itself and might
    // start normally.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        env.insert("DISPLAY", display);
    if (!platform.isEmpty())
        env.insert("QT_QPA_PLATFORM", platform);
    program.setProcessEnvironment(env);
    program.start(qEnvironmentVariable("LISTLAB_BINARY"), {});
    // False if the program never started or still runs after ten seconds, for instance because it
    // did open a window.
    QVERIFY(program.waitForFinished(10000));
    // Qt aborts when it can load no platform plugin, which would count as a crash; the program has
    // to exit by itself.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY(program.exitCode() != 0);
    const QString said = QString::fromLocal8Bit(program.readAllStandardError()).trimmed();
    QVERIFY2(!said.contains(QLatin1Char('\n')), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("xvfb-run")), qPrintable(said));
}

void WindowTest::screenReaderNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("announced");
    // Edits and memos by the label that names them, buttons by their captions.
    QTest::newRow("Edit1") << "Edit1" << QString::fromUtf8("Новый элемент E1");
    QTest::newRow("Edit2") << "Edit2" << QString::fromUtf8("проверяемый элемент E");
    QTest::newRow("Memo1") << "Memo1" << QString::fromUtf8("исходный список");
    QTest::newRow("Memo2") << "Memo2" << QString::fromUtf8("список после преобразования");
    QTest::newRow("Button1") << "Button1" << QString::fromUtf8("создание списка");
    QTest::newRow("Button2") << "Button2" << QString::fromUtf8("Преобразование списка");
    QTest::newRow("window") << "Form1" << "Form1";
}

void WindowTest::screenReaderNames()
{
    QFETCH(QString, name);
    QFETCH(QString, announced);
    FreshForm form;
    // findChild() searches below the form and never returns the form, so the window's row is
    // matched separately.
    QWidget *w = form->objectName() == name ? form.form.get() : form->findChild<QWidget *>(name);
    QVERIFY(w);
    QAccessibleInterface *a11y = QAccessible::queryAccessibleInterface(w);
    QVERIFY(a11y);
    QCOMPARE(a11y->text(QAccessible::Name), announced);
}

void WindowTest::pressedByAnAssistiveTool_data()
{
    QTest::addColumn<QString>("focused");
    for (const char *name : {"Edit1", "Edit2", "Button1", "Memo1", "Memo2", "Button2"})
        QTest::newRow(name) << name;
}

void WindowTest::pressedByAnAssistiveTool()
{
    // A screen reader presses a button through its accessible action, which
    // leaves the keyboard focus where it was: in a memo being rewritten too.
    QFETCH(QString, focused);
    FreshForm form;
    QWidget *focus = form->findChild<QWidget *>(focused);
    QVERIFY(focus);
    form->activateWindow();
    focus->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focus);
    form->Memo1->setPlainText("a\nb\nc");
    form->Edit1->setText("x");
    form->Edit2->setText("b");
    auto press = [](TButton *button) {
        QAccessibleInterface *a11y = QAccessible::queryAccessibleInterface(button);
        QVERIFY(a11y && a11y->actionInterface());
        QVERIFY(a11y->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        a11y->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    press(form->Button1);
    QTRY_COMPARE(form->Memo1->toPlainText(), QStringLiteral("c\nb\na\n"));
    press(form->Button2);
    QTRY_COMPARE(form->Memo2->toPlainText(), QStringLiteral("c\nb\nx\na\n"));
    // Again, over the text each press wrote.
    press(form->Button1);
    QTRY_COMPARE(form->Memo1->toPlainText(), QStringLiteral("a\nb\nc\n"));
    QCOMPARE(QApplication::focusWidget(), focus);
}

void WindowTest::busyCursorWhileCommandRuns()
{
    FreshForm form;
    QVERIFY(!QGuiApplication::overrideCursor());
    // Starts as a shape other than the expected one, so a handler that never ran fails the check.
    Qt::CursorShape during = Qt::ArrowCursor;
    form->Button1->OnClick = [&](TObject *) {
        during = QGuiApplication::overrideCursor()->shape();
    };
    form->Button1->click();
    QCOMPARE(during, Qt::WaitCursor);
    QVERIFY(!QGuiApplication::overrideCursor());

    // Restored when the command fails, before the error box shows.
    form->Button1->OnClick = [](TObject *) { throw std::runtime_error("failed on purpose"); };
    // Starts true, so the test also fails if the error is never reported.
    bool busyAtBox = true;
    Application.OnException = [&](const QString &, const QString &) {
        busyAtBox = QGuiApplication::overrideCursor() != nullptr;
    };
    form->Button1->click();
    // The handler refers to a local variable and Application outlives this test. It is removed
    // before the checks, since a failing check returns at once and would leave it in place.
    Application.OnException = nullptr;
    QVERIFY(!busyAtBox);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void WindowTest::errorBox()
{
    // A failing command shows its message in a box titled by the program's
    // name, and the window goes on.
    FreshForm form;
    form->Button2->OnClick = [](TObject *) { throw std::runtime_error("failed on purpose"); };
    QString title, text;
    // Queued before the click, because click() does not return while the modal box is open; the
    // timer fires inside the box's own event loop. Without accept() the test would hang there.
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            box->accept();
        }
    });
    form->Button2->click();
    // The test program's own name, put through the same rule that errorTitle() checks.
    QCOMPARE(title, QStringLiteral("Tst_window"));
    QCOMPARE(text, QStringLiteral("failed on purpose"));
    QVERIFY(!QApplication::activeModalWidget());
}

LISTLAB_TEST_MAIN(WindowTest)
#include "tst_window.moc"
