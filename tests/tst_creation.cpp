// "создание списка": the lines of Memo1 become the list, which Memo1 then shows reversed.

#include "Fixture.h"

// Checks that a press of Button1 builds a linked list from the lines of Memo1, last line first,
// and writes the list back to Memo1. Qt Test runs the private slots in turn and feeds
// reversesLines with the rows of reversesLines_data. The other slots set up their own text, press
// once or twice and compare the memo, the list and lineNo. The last one works on head directly,
// with no form. The list and lineNo are reached outside the form, so they outlive a single press.
class CreationTest : public QObject
{
    Q_OBJECT

private slots:
    void reversesLines_data();
    void reversesLines();
    void pressingTwiceRestoresOrder();
    void wrappedLineComesBackAsPieces();
    void stateAfterPress();
    void emptyMemoKeepsLineNo();
    void newListReplacesOld();
    void releasesLongListWithoutRecursion();
};

void CreationTest::reversesLines_data()
{
    // Each row must give its values in this order and with these types, since reversesLines
    // fetches them by name and type.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << "" << QStringList{} << "";
    QTest::newRow("a b c") << "a\nb\nc" << QStringList{"c", "b", "a"} << "c\nb\na\n";
    QTest::newRow("final break adds no node") << "a\nb\n" << QStringList{"b", "a"} << "b\na\n";
    // An empty line is a node with an empty value: a, "", b, c becomes c, b, "", a.
    QTest::newRow("empty line mirrored") << "a\n\nb\nc" << QStringList{"c", "b", "", "a"} << "c\nb\n\na\n";
    QTest::newRow("duplicates") << "x\nx\ny" << QStringList{"y", "x", "x"} << "y\nx\nx\n";
    QTest::newRow("blanks kept") << " a\nb " << QStringList{"b ", " a"} << "b \n a\n";
    QTest::newRow("cyrillic") << QString::fromUtf8("один\nдва") << QStringList{QString::fromUtf8("два"), QString::fromUtf8("один")} << QString::fromUtf8("два\nодин\n");
    // Unusual text typed or pasted into the box.
    QTest::newRow("NUL inside a line") << QString::fromUtf8("a\0b\nc", 5) << QStringList{"c", QString::fromUtf8("a\0b", 3)}
                                       << QString::fromUtf8("c\na\0b\n", 6);
    QTest::newRow("carriage return alone") << "a\rb" << QStringList{"b", "a"} << "b\na\n";
    QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"b", "a"} << "b\na\n";
    QTest::newRow("U+2028 line separator") << QString("a") + QChar::LineSeparator + "b" << QStringList{"b", "a"} << "b\na\n";
    QTest::newRow("U+2029 paragraph separator") << QString("a") + QChar::ParagraphSeparator + "b" << QStringList{"b", "a"} << "b\na\n";
    QTest::newRow("tabs inside lines") << "a\tb\n\tc" << QStringList{"\tc", "a\tb"} << "\tc\na\tb\n";
    // Half of a UTF-16 pair is no character by itself, so U+FFFD is expected in its place, both in
    // the node and in the memo.
    const QChar loneSurrogate(0xD800);
    const QString replacement(QChar::ReplacementCharacter);
    QTest::newRow("lone surrogate") << QString("a") + loneSurrogate << QStringList{"a" + replacement} << "a" + replacement + "\n";
}

void CreationTest::reversesLines()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, list);
    QFETCH(QString, shown);
    FreshForm form;
    form->Memo1->setPlainText(typed);
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    QCOMPARE(listValues(), texts(list));
    QCOMPARE(form->Memo1->toPlainText(), shown);
    QVERIFY(form->Memo2->toPlainText().isEmpty());

    // Stable: the second press gives the lines back in their first order.
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    // Expected from list, not from typed: "a\r\nb\r\n" comes back as the values a, b, without its
    // original breaks.
    QCOMPARE(listValues(), texts(QStringList(list.rbegin(), list.rend())));
}

void CreationTest::pressingTwiceRestoresOrder()
{
    FreshForm form;
    form->Memo1->setPlainText("a\nb\nc");
    form->Button1->click();
    form->Button1->click();
    QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a\nb\nc\n"));
    QCOMPARE(listValues(), (std::vector<Text>{"a", "b", "c"}));
}

void CreationTest::wrappedLineComesBackAsPieces()
{
    FreshForm form;
    const QString wide = QStringLiteral("one two three four five six seven");
    form->Memo1->setPlainText(QStringLiteral("top\n") + wide);
    QStringList pieces;
    // Lines counts wrapped rows, not typed breaks. Index 0 is "top", so the pieces start at 1.
    for (int i = 1; i < form->Memo1->Lines.Count(); ++i)
        pieces << fromText(form->Memo1->Lines[i]);
    QVERIFY2(pieces.size() >= 2, "the line must wrap in a box this narrow");
    // Joined with nothing between them, the pieces must give the whole line, so wrapping drops no
    // blank.
    QCOMPARE(pieces.join(QString()), wide);

    form->Button1->click();
    QStringList reversed(pieces.rbegin(), pieces.rend());
    QCOMPARE(form->Memo1->toPlainText(), reversed.join('\n') + "\ntop\n");
    QCOMPARE(int(listValues().size()), pieces.size() + 1);

    // Each piece now stands on a line of its own: the second press gives them back in order.
    form->Button1->click();
    QCOMPARE(form->Memo1->toPlainText(), "top\n" + pieces.join('\n') + "\n");
}

void CreationTest::stateAfterPress()
{
    FreshForm form;
    form->Memo1->setPlainText("a\nb\nc\nd");
    form->Button1->click();
    // lineNo counts from 1 and ends one past the last line: 4 lines leave 5.
    QCOMPARE(lineNo.get(), 5);
    QCOMPARE(form->Memo1->Lines.Count(), 4);
}

void CreationTest::emptyMemoKeepsLineNo()
{
    FreshForm form;
    form->Memo1->setPlainText("a\nb");
    form->Button1->click();
    // Makes sure the 3 expected below is left from this press of two lines.
    QCOMPARE(lineNo.get(), 3);
    form->Memo1->clear();
    form->Button1->click();
    QCOMPARE(lineNo.get(), 3);
    // The old two nodes must go even though there is no line to replace them.
    QVERIFY(head == nullptr);
    QVERIFY(form->Memo1->toPlainText().isEmpty());
}

void CreationTest::newListReplacesOld()
{
    FreshForm form;
    form->Memo1->setPlainText("a\nb");
    form->Button1->click();
    form->Memo1->setPlainText("x");
    form->Button1->click();
    QCOMPARE(listValues(), std::vector<Text>{"x"});
}

void CreationTest::releasesLongListWithoutRecursion()
{
    emptyList();
    // Each new node takes the old head as its next, so building needs no walk. At one nested call
    // per node, ten million nodes would exhaust an ordinary stack.
    for (int i = 0; i < 10'000'000; ++i)
        head = new zveno{Text(), head};
    emptyList(); // must not overflow the stack
}

// The Q_OBJECT class is declared in a .cpp, so its moc file has to be included after it for the
// test to link.
LISTLAB_TEST_MAIN(CreationTest)
#include "tst_creation.moc"
