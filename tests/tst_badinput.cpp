// Unusual text typed or pasted into the window: each gives a clear, stable result.
// (Unusual lines in Memo1 are rows of the creation test's table.)

#include "Fixture.h"

#include <QClipboard>

namespace {

const QChar loneSurrogate(0xD800);
const QString replacement(QChar::ReplacementCharacter);
} // namespace

class BadInputTest : public QObject
{
    Q_OBJECT

private slots:
    void tenThousandEmptyLines();
    void millionCharacterLine();
    void loneSurrogatesBecomeReplacementCharacters();
    void lineBreakInsideNewElement();
    void nulInsideSearchedElement();
};

void BadInputTest::tenThousandEmptyLines()
{
    FreshForm form;
    const QString typed(10000, QLatin1Char('\n'));
    form->Memo1->setPlainText(typed);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(listValues(), std::vector<Text>(10000));
    QCOMPARE(form->Memo1->toPlainText(), typed);
}

void BadInputTest::millionCharacterLine()
{
    // A hidden window: a shown plain-text box lays such a paragraph out itself,
    // and Qt's layout takes time quadratic in the length of an unbroken run.
    emptyList();
    auto form = std::make_unique<TForm1>();
    QString typed;
    for (int i = 0; i < 1'000'000; ++i)
        typed += QChar(u'a' + i % 26);
    form->Memo1->setPlainText(typed);
    const int pieces = form->Memo1->Lines.Count();
    QVERIFY(pieces > 1000);

    QTest::mouseClick(form->Button1, Qt::LeftButton);
    const std::vector<Text> list = listValues();
    QCOMPARE(int(list.size()), pieces);
    // The pieces, last first, make up the line: no character is lost.
    Text joined;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        QVERIFY(!it->empty());
        joined += *it;
    }
    QCOMPARE(joined, toText(typed));
    QCOMPARE(form->Memo1->Lines.Count(), pieces);
}

void BadInputTest::loneSurrogatesBecomeReplacementCharacters()
{
    // A lone surrogate cannot be written in UTF-8. It becomes U+FFFD, and so
    // never equals a real question mark.
    FreshForm form;
    form->Memo1->setPlainText("?z\n" + replacement + "z");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(listValues(), texts({replacement + "z", "?z"}));

    QGuiApplication::clipboard()->setText(QString(loneSurrogate) + "z");
    form->Edit2->setFocus();
    form->Edit2->paste();
    form->Edit1->setText("N");
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QCOMPARE(E, toText(replacement + "z"));
    QCOMPARE(listValues(), texts({replacement + "z", "N", "?z"}));
}

void BadInputTest::lineBreakInsideNewElement()
{
    // A single-line edit keeps a pasted line break (it shows it as a blank);
    // the node holds it, and Memo2 shows such a node on two lines.
    FreshForm form;
    form->Memo1->setPlainText("a\nb");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QGuiApplication::clipboard()->setText("x\ny");
    form->Edit1->setFocus();
    form->Edit1->paste();
    form->Edit2->setText("b");
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QCOMPARE(listValues(), texts({"b", "x\ny", "a"}));
    QCOMPARE(form->Memo2->toPlainText(), QStringLiteral("b\nx\ny\na\n"));
}

void BadInputTest::nulInsideSearchedElement()
{
    FreshForm form;
    const QString withNul = QString::fromUtf8("a\0b", 3);
    form->Memo1->setPlainText("a\n" + withNul + "\nab");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    form->Edit1->setText("N");
    form->Edit2->setText(withNul);
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QCOMPARE(listValues(), texts({"ab", withNul, "N", "a"}));
}

LISTLAB_TEST_MAIN(BadInputTest)
#include "tst_badinput.moc"
