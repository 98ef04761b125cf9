// Running out of memory inside a command: an error box, the program goes on,
// and the list holds what it held when the allocation failed.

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

// The nothrow and array forms too, so that whatever Qt allocates is freed alike.
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return std::malloc(size ? size : 1);
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return std::malloc(size ? size : 1);
}

void *operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete[](void *p) noexcept
{
    std::free(p);
}

void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {
// Lines too long in UTF-8 to be stored inside the string object, yet short
// enough not to wrap: each costs two allocations, its text and its node.
const QStringList longLines = {QString::fromUtf8("строка один"), QString::fromUtf8("строка два"),
                               QString::fromUtf8("строка три")};
const QString newElement = QString::fromUtf8("новый элемент");

} // namespace

class AllocFailTest : public QObject
{
    Q_OBJECT

private slots:
    void creationKeepsNodesSoFar_data();
    void creationKeepsNodesSoFar();
    void transformationLeavesListAsItWas_data();
    void transformationLeavesListAsItWas();

private:
    // Presses `button` with the k-th allocation of its handler failing; returns
    // the titles of the error boxes it showed.
    QStringList pressFailing(TButton *button, int k);
};

QStringList AllocFailTest::pressFailing(TButton *button, int k)
{
    // Armed as the handler starts, so that pressing the button itself is not counted.
    const TNotifyEvent handler = button->OnClick;
    button->OnClick = [&](TObject *sender) {
        allocationsBeforeFailure = k;
        handler(sender);
    };
    ErrorBoxes boxes;
    QTest::mouseClick(button, Qt::LeftButton);
    allocationsBeforeFailure = 0;
    button->OnClick = handler;
    return boxes.titles;
}

void AllocFailTest::creationKeepsNodesSoFar_data()
{
    // Every allocation of the loop that builds the list; the memo's own
    // allocations come after it, inside Qt.
    QTest::addColumn<int>("failing");
    for (int k = 1; k <= 2 * longLines.size(); ++k)
        QTest::addRow("allocation %d", k) << k;
}

void AllocFailTest::creationKeepsNodesSoFar()
{
    QFETCH(int, failing);
    FreshForm form;
    const QString typed = longLines.join('\n');
    form->Memo1->setPlainText(typed);
    // Measured now, so that the press reads the lines without allocating.
    QCOMPARE(form->Memo1->Lines.Count(), longLines.size());

    QCOMPARE(pressFailing(form->Button1, failing), QStringList{"Tst_allocfail"});

    // The nodes prepended before the failure stay; Memo1 was not cleared.
    const int made = (failing - 1) / 2;
    const QStringList madeLines = longLines.mid(0, made);
    QCOMPARE(listValues(), texts(QStringList(madeLines.rbegin(), madeLines.rend())));
    QCOMPARE(form->Memo1->toPlainText(), typed);

    // The program goes on: the next press works.
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(listValues(), texts(QStringList(longLines.rbegin(), longLines.rend())));
}

void AllocFailTest::transformationLeavesListAsItWas_data()
{
    // Reading E, reading E1, the node, and the node's copy of E1.
    QTest::addColumn<int>("failing");
    for (int k = 1; k <= 4; ++k)
        QTest::addRow("allocation %d", k) << k;
}

void AllocFailTest::transformationLeavesListAsItWas()
{
    QFETCH(int, failing);
    FreshForm form;
    form->Memo1->setPlainText(longLines.join('\n'));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    const std::vector<Text> before = listValues();
    form->Edit1->setText(newElement);
    form->Edit2->setText(longLines[1]);

    QCOMPARE(pressFailing(form->Button2, failing), QStringList{"Tst_allocfail"});
    QCOMPARE(listValues(), before);
    QVERIFY(form->Memo2->toPlainText().isEmpty());

    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QCOMPARE(listValues(), texts({longLines[2], longLines[1], newElement, longLines[0]}));
    QCOMPARE(form->Memo2->Lines.Count(), 4);
}

LISTLAB_TEST_MAIN(AllocFailTest)
#include "tst_allocfail.moc"
