// "Преобразование списка": E1 goes in after the first node equal to E; the list is appended to Memo2.

#include "Fixture.h"

#include <QScrollBar>

namespace {

// Builds the list from `lines` with "создание списка", as a user would.
void create(TForm1 *form, const QString &lines)
{
    form->Memo1->setPlainText(lines);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
}

void transform(TForm1 *form, const QString &e1, const QString &e)
{
    form->Edit1->setText(e1);
    form->Edit2->setText(e);
    QTest::mouseClick(form->Button2, Qt::LeftButton);
}
} // namespace

class TransformTest : public QObject
{
    Q_OBJECT

private slots:
    void linksAfterFirstMatch_data();
    void linksAfterFirstMatch();
    void noListAppendsNothing();
    void pressesAccumulate();
    void creationDiscardsAddedNode();
    void newestListingAtTheTop();
};

void TransformTest::linksAfterFirstMatch_data()
{
    QTest::addColumn<QString>("memo1");
    QTest::addColumn<QString>("e1");
    QTest::addColumn<QString>("e");
    QTest::addColumn<QStringList>("list");

    const QString abc = QStringLiteral("a\nb\nc"); // the list c, b, a
    QTest::newRow("E in no node") << abc << "X" << "z" << QStringList{"c", "b", "a"};
    QTest::newRow("E in the middle") << abc << "X" << "b" << QStringList{"c", "b", "X", "a"};
    QTest::newRow("E at the head") << abc << "X" << "c" << QStringList{"c", "X", "b", "a"};
    QTest::newRow("E at the end") << abc << "X" << "a" << QStringList{"c", "b", "a", "X"};
    QTest::newRow("only the first of several") << "b\nx\nb" << "X" << "b" << QStringList{"b", "X", "x", "b"};
    QTest::newRow("case counts") << "Abc" << "X" << "abc" << QStringList{"Abc"};
    QTest::newRow("trailing blank counts") << "abc " << "X" << "abc" << QStringList{"abc "};
    QTest::newRow("blank in E counts") << "abc" << "X" << "abc " << QStringList{"abc"};
    QTest::newRow("empty E matches first empty") << "a\n\nb\n\nc" << "X" << ""
                                                 << QStringList{"c", "", "X", "b", "", "a"};
    QTest::newRow("empty E, no empty node") << abc << "X" << "" << QStringList{"c", "b", "a"};
    QTest::newRow("empty E1 adds empty node") << abc << "" << "b" << QStringList{"c", "b", "", "a"};
    QTest::newRow("E1 equal to E") << abc << "b" << "b" << QStringList{"c", "b", "b", "a"};
    QTest::newRow("cyrillic") << QString::fromUtf8("один\nдва") << QString::fromUtf8("три")
                              << QString::fromUtf8("два")
                              << QStringList{QString::fromUtf8("два"), QString::fromUtf8("три"), QString::fromUtf8("один")};
    QTest::newRow("empty memo") << "" << "X" << "" << QStringList{};
}

void TransformTest::linksAfterFirstMatch()
{
    QFETCH(QString, memo1);
    QFETCH(QString, e1);
    QFETCH(QString, e);
    QFETCH(QStringList, list);
    FreshForm form;
    create(form.form.get(), memo1);
    const QString shownInMemo1 = form->Memo1->toPlainText();

    transform(form.form.get(), e1, e);

    QCOMPARE(listValues(), texts(list));
    // Memo2 gets the whole list from its head; an empty list appends nothing.
    QCOMPARE(form->Memo2->toPlainText(), list.isEmpty() ? QString() : list.join('\n') + '\n');
    QCOMPARE(form->Memo1->toPlainText(), shownInMemo1);
    QCOMPARE(E, toText(e));
    QCOMPARE(E1, toText(e1));
}

void TransformTest::noListAppendsNothing()
{
    FreshForm form; // no creation yet
    form->Memo2->setPlainText("kept");
    transform(form.form.get(), "X", "");
    QVERIFY(head == nullptr);
    QCOMPARE(form->Memo2->toPlainText(), QStringLiteral("kept"));
}

void TransformTest::pressesAccumulate()
{
    FreshForm form;
    create(form.form.get(), "a\nb\nc");
    QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("c\nb\na\n"));
    transform(form.form.get(), "X", "b");
    QCOMPARE(form->Memo2->toPlainText(), QStringLiteral("c\nb\nX\na\n"));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    // Memo2 is never cleared: the second listing goes below the first.
    QCOMPARE(form->Memo2->toPlainText(), QStringLiteral("c\nb\nX\na\nc\nb\nX\nX\na\n"));
    QCOMPARE(listValues(), texts({"c", "b", "X", "X", "a"}));
}

void TransformTest::creationDiscardsAddedNode()
{
    FreshForm form;
    create(form.form.get(), "a\nb\nc");
    transform(form.form.get(), "X", "b");
    QCOMPARE(listValues(), texts({"c", "b", "X", "a"}));
    // The new list comes from Memo1's present text alone.
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(listValues(), texts({"a", "b", "c"}));
    QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a\nb\nc\n"));
}

void TransformTest::newestListingAtTheTop()
{
    // Once Memo2 is full, each press scrolls it so that the newest listing
    // starts at its top, as far as the lines below it allow.
    FreshForm form;
    create(form.form.get(), "a\nb\nc\nd\ne\nf\ng\nh");
    TMemo *memo = form->Memo2;
    auto topBlock = [&] { return memo->cursorForPosition(QPoint(2, 2)).blockNumber(); };
    const QScrollBar *bar = memo->verticalScrollBar();
    int listed = 0;
    for (int press = 1; press <= 4; ++press) {
        transform(form.form.get(), QStringLiteral("x%1").arg(press), "a");
        const int start = listed; // the newest listing's first line
        listed += 8 + press;
        QCOMPARE(memo->toPlainText().count('\n'), listed); // the text is what was appended
        if (bar->value() < bar->maximum())
            QCOMPARE(topBlock(), start);
        else // a short last listing: the box shows the end, and all of the listing
            QVERIFY(topBlock() <= start);
    }
    QCOMPARE(topBlock(), listed - 12); // the last listing, 12 lines, fills the box from its top
}

LISTLAB_TEST_MAIN(TransformTest)
#include "tst_transform.moc"
