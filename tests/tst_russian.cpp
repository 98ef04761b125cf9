// Under a Russian locale everything a user reads is Russian: Qt's own context
// menus, in the window's font, and the program's messages.

#include "Fixture.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

#include <new>

namespace {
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
};

void RussianTest::memoMenu()
{
    FreshForm form;
    form->Memo1->setPlainText("a");
    const std::unique_ptr<QMenu> menu(form->Memo1->ContextMenu(QPoint(2, 2)));
    const QStringList said = texts(*menu);
    QVERIFY2(said.contains(QString::fromUtf8("Копировать")) && said.contains(QString::fromUtf8("Вставить")),
             qPrintable(said.join(", ")));
    QCOMPARE(menu->font(), form->Memo1->font());
}

void RussianTest::editMenu()
{
    FreshForm form;
    form->Edit1->setText("a");
    QStringList said;
    QFont font;
    QTimer::singleShot(0, [&] {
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
    Application.ShowException(std::make_exception_ptr(std::bad_alloc()));
    QCOMPARE(boxes.messages, QStringList{QString::fromUtf8("Недостаточно памяти.")});
}

LISTLAB_TEST_MAIN(RussianTest)
#include "tst_russian.moc"
