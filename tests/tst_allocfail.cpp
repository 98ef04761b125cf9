// Running out of memory inside a command: an error box, and the program goes on.

#include "Fixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// When positive, the allocation that brings it to zero throws.
std::atomic<int> allocationsBeforeFailure{0};
} // namespace

void *operator new(std::size_t size)
{
    if (allocationsBeforeFailure.load() > 0 && allocationsBeforeFailure.fetch_sub(1) == 1)
        throw std::bad_alloc();
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

class AllocFailTest : public QObject
{
    Q_OBJECT

private slots:
    void creationKeepsNodesSoFar_data();
    void creationKeepsNodesSoFar();
    void transformationLeavesListAsItWas();

private:
    // Presses `button` with the k-th allocation of its handler failing; returns the box's title.
    QString pressFailing(TButton *button, int k);
};

QString AllocFailTest::pressFailing(TButton *button, int k)
{
    // Armed as the handler starts, so that pressing the button itself is not counted.
    const TNotifyEvent handler = button->OnClick;
    button->OnClick = [&](TObject *sender) {
        allocationsBeforeFailure = k;
        handler(sender);
    };
    ErrorBoxWatcher box;
    box.arm();
    QTest::mouseClick(button, Qt::LeftButton);
    allocationsBeforeFailure = 0;
    button->OnClick = handler;
    [&] { QTRY_COMPARE(box.shown, 1); }();
    return box.title;
}

void AllocFailTest::creationKeepsNodesSoFar_data()
{
    QTest::addColumn<int>("failingNode");
    QTest::newRow("first node") << 1;
    QTest::newRow("third node") << 3;
    QTest::newRow("last node") << 5;
}

void AllocFailTest::creationKeepsNodesSoFar()
{
    QFETCH(int, failingNode);
    FreshForm form;
    form->Memo1->setPlainText("a\nb\nc\nd\ne");
    // Measured now, so that the only allocations in the press are the nodes'.
    QCOMPARE(form->Memo1->Lines.Count(), 5);

    const QString title = pressFailing(form->Button1, failingNode);
    QCOMPARE(title, TApplication::TitleFromPath(QCoreApplication::applicationFilePath()));
    QCOMPARE(title, QStringLiteral("Tst_allocfail"));

    // The nodes prepended before the failure stay; Memo1 was not cleared.
    const std::vector<Text> all = {"e", "d", "c", "b", "a"};
    QCOMPARE(listValues(), std::vector<Text>(all.end() - (failingNode - 1), all.end()));
    QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a\nb\nc\nd\ne"));

    // The program goes on: the next press works.
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(listValues(), all);
    QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("e\nd\nc\nb\na\n"));
}

void AllocFailTest::transformationLeavesListAsItWas()
{
    FreshForm form;
    form->Memo1->setPlainText("a\nb\nc");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    form->Edit1->setText("X");
    form->Edit2->setText("b");

    QCOMPARE(pressFailing(form->Button2, 1), QStringLiteral("Tst_allocfail"));
    QCOMPARE(listValues(), (std::vector<Text>{"c", "b", "a"}));
    QVERIFY(form->Memo2->toPlainText().isEmpty());

    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QCOMPARE(listValues(), (std::vector<Text>{"c", "b", "X", "a"}));
    QCOMPARE(form->Memo2->toPlainText(), QStringLiteral("c\nb\nX\na\n"));
}

LISTLAB_TEST_MAIN(AllocFailTest)
#include "tst_allocfail.moc"
