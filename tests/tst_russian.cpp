// Under a Russian locale everything a user reads is Russian: Qt's own context
// menus, in the window's font, and the program's messages.

#include "Fixture.h"
#include "Transformed.h"
#include "diagram/replay/StepText.h"
#include "diagram/widgets/CodePanel.h"
#include "diagram/widgets/ReplayPanel.h"
#include "diagram/widgets/StepBar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QSlider>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>

#include <new>

namespace {
// Reduces each action to its bare caption, so the checks don't depend on mnemonics or shortcuts:
// "&Копировать\tCtrl+C" becomes "Копировать". Separators are left out because they have no
// caption.
QStringList texts(const QMenu &menu)
{
    QStringList out;
    for (const QAction *action : menu.actions())
        if (!action->isSeparator())
            out << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    return out;
}
} // namespace

class RussianTest : public QObject
{
    Q_OBJECT

private slots:
    void memoMenu();
    void editMenu();
    void outOfMemoryMessage();
    void stepSentences();
    void predictQuestions();
};

void RussianTest::memoMenu()
{
    FreshForm form;
    form->Memo1->setPlainText("a");
    // The menu is built without being shown, so no event loop is needed here; the unique_ptr
    // deletes it when the test ends.
    const std::unique_ptr<QMenu> menu(form->Memo1->ContextMenu(QPoint(2, 2)));
    const QStringList said = texts(*menu);
    QVERIFY2(said.contains(QString::fromUtf8("Копировать")) && said.contains(QString::fromUtf8("Вставить")),
             qPrintable(said.join(", ")));
    QCOMPARE(menu->font(), form->Memo1->font());
}

// This menu is reached through a real context menu event. The lambda copies the captions and font
// while the menu is open, since the menu may be gone once sendEvent returns.
void RussianTest::editMenu()
{
    FreshForm form;
    form->Edit1->setText("a");
    QStringList said;
    QFont font;
    // Must be queued before sendEvent: the results are read right after that call, so the timer
    // has to fire in the event loop that runs while the menu is open. Closing the menu lets that
    // loop end.
    QTimer::singleShot(0, [&] {
        // With no popup open, said stays empty and the check below fails instead of crashing.
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            said = texts(*menu);
            font = menu->font();
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), form->Edit1->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form->Edit1, &event);
    QVERIFY2(said.contains(QString::fromUtf8("Копировать")), qPrintable(said.join(", ")));
    QCOMPARE(font, form->Edit1->font());
}

void RussianTest::outOfMemoryMessage()
{
    ErrorBoxes boxes;
    // The exception is made directly, so no memory has to run out. Comparing the whole list also
    // requires exactly one message.
    Application.ShowException(std::make_exception_ptr(std::bad_alloc()));
    QCOMPARE(boxes.messages, QStringList{QString::fromUtf8("Недостаточно памяти.")});
}

// What the student reads at each step of «Преобразование списка» on the list
// c, b, a with E = b, the nodes' addresses written @.
void RussianTest::stepSentences()
{
    FreshForm form;
    const DiagramLauncher *launcher = attachDiagram(form.form.get());
    form->Memo1->setPlainText(QStringLiteral("a\nb\nc"));
    form->Button1->click();
    form->Edit1->setText(QStringLiteral("x"));
    form->Edit2->setText(QStringLiteral("b"));
    form->Button2->click();
    Replay *replay = launcher->replay();
    QVERIFY(replay);
    QStringList said;
    for (int k = 1; k <= replay->count(); ++k) {
        replay->seek(k);
        said << StepText::of(*replay).replace(QRegularExpression(QStringLiteral("0x[0-9a-f]+")), QStringLiteral("@"));
    }
    using namespace Qt::StringLiterals;
    QCOMPARE(said, (QStringList{
                 u"probe = head — узел «c» (@)."_s,
                 u"cursor = head — узел «c» (@)."_s,
                 u"E = «b»."_s,
                 u"E1 = «x»."_s,
                 u"searching = true."_s,
                 u"probe->value «c» ≠ E «b»: ищем дальше."_s,
                 u"probe = probe->next — узел «b» (@)."_s,
                 u"cursor = cursor->next — узел «b» (@)."_s,
                 u"probe->value «b» = E «b» байт в байт: узел найден."_s,
                 u"searching = false."_s,
                 u"Создан узел «x» (@); newNode указывает на него."_s,
                 u"newNode->next = cursor->next — узел «a» (@)."_s,
                 u"cursor->next = newNode — узел «x» (@)."_s,
                 u"cursor = head — узел «c» (@)."_s,
                 u"Memo2->Lines.Add(«c») — узел «c» (@)."_s,
                 u"cursor = cursor->next — узел «b» (@)."_s,
                 u"Memo2->Lines.Add(«b») — узел «b» (@)."_s,
                 u"cursor = cursor->next — узел «x» (@)."_s,
                 u"Memo2->Lines.Add(«x») — узел «x» (@)."_s,
                 u"cursor = cursor->next — узел «a» (@)."_s,
                 u"Memo2->Lines.Add(«a») — узел «a» (@)."_s,
                 u"cursor = null."_s,
             }));
}

void RussianTest::predictQuestions()
{
    // The question names the pointer, and so does the verdict: a pointer's
    // and a link's, answered wrong by N.
    FreshForm form;
    DiagramWindow *window = transformedAndOpened(form, QStringLiteral("a\nb\nc"), QStringLiteral("b"));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *slider = window->stepBar()->findChild<QSlider *>();
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    window->stepBar()->setPredicting(true);
    const QLabel *line = window->findChild<ReplayPanel *>()->stepText();
    using namespace Qt::StringLiterals;
    struct Asked { QString question, verdict; };
    const std::vector<Asked> asked{
        {u"Угадайте: куда будет указывать probe после «probe = head;»? Выберите узел: щёлкните по нему или стрелками и Enter; N — null."_s,
         u"Неверно: probe указывает на узел «c» (@), а вы выбрали null."_s},
        {u"Угадайте: куда будет указывать cursor после «cursor = head;»?"_s, u"Неверно: cursor указывает на узел «c» (@), а вы выбрали null."_s},
        {u"Угадайте: куда будет указывать probe после «probe = probe->next;»?"_s, u"Неверно: probe указывает на узел «b» (@), а вы выбрали null."_s},
        {u"Угадайте: куда будет указывать cursor после «cursor = cursor->next;»?"_s, u"Неверно: cursor указывает на узел «b» (@), а вы выбрали null."_s},
        {u"Угадайте: куда будет указывать newNode->next после «newNode->next = cursor->next;»?"_s,
         u"Неверно: newNode->next указывает на узел «a» (@), а вы выбрали null."_s},
        {u"Угадайте: куда будет указывать cursor->next после «cursor->next = newNode;»?"_s,
         u"Неверно: cursor->next указывает на узел «x» (@), а вы выбрали null."_s}};
    const QRegularExpression address(QStringLiteral("0x[0-9a-f]+"));
    for (const Asked &a : asked) {
        while (!window->asking() && window->stepBar()->position() < window->replay()->count())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QVERIFY2(CodePanel::asWritten(line->text()).startsWith(a.question), qPrintable(line->text()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N);
        QVERIFY2(CodePanel::asWritten(line->text()).replace(address, QStringLiteral("@")).startsWith(a.verdict), qPrintable(line->text()));
    }
}

LISTLAB_TEST_MAIN(RussianTest)
#include "tst_russian.moc"
