// Unusual text typed or pasted into the window: each gives a clear, stable result.
// (Unusual lines in Memo1 are rows of the creation test's table.)

#include "Fixture.h"
#include "diagram/widgets/DiagramWindow.h"

#include <QClipboard>
#include <QStyleHints>

#include <functional>
#include <QLabel>

namespace {

const QChar loneSurrogate(0xD800);
const QString replacement(QChar::ReplacementCharacter);

// The diagram panel's label that shows the variables, or none.
const QLabel *variablesPanel(const DiagramWindow &window)
{
    for (const QLabel *label : window.findChildren<QLabel *>())
        if (label->text().contains(QStringLiteral("<b>E1</b>")))
            return label;
    return nullptr;
}
} // namespace

class BadInputTest : public QObject
{
    Q_OBJECT

private slots:
    void tenThousandEmptyLines();
    void millionCharacterLine();
    void loneSurrogatesBecomeReplacementCharacters();
    void lineBreakInsideNewElement();
    void longNewElement();
    void nulInsideSearchedElement();
    void invisibleCharactersAtTheEnds_data();
    void invisibleCharactersAtTheEnds();
    void byteOrderMarkCountsInTheSearch();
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

void BadInputTest::longNewElement()
{
    // A box would freeze for minutes laying out a line with a long unbroken
    // run: the edits refuse such a text as it comes, saying why, and a
    // listing never brings one.
    const qsizetype most = TMemo::longestPastedRun;
    const QString letters = QString(u'x').repeated(most), words = QStringLiteral("word ").repeated(200'000);
    const int desktops = QGuiApplication::styleHints()->cursorFlashTime();
    FreshForm form;
    form->Memo1->setPlainText("a\nb");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    form->Edit2->setText("b");
    form->activateWindow();
    form->Edit1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), form->Edit1);

    struct Case
    {
        const char *name;
        std::function<void()> act;
        QString left; // in Edit1
    };
    const Case cases[] = {
        {"a paste of a million letters", [] { QGuiApplication::clipboard()->setText(QString(u'y').repeated(1'000'000)); QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier); }, letters},
        {"one more letter typed", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z); }, letters},
        {"a run pasted into the middle", [] { QGuiApplication::clipboard()->setText("q"); QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home); QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier); }, letters},
    };
    for (const Case &c : cases) {
        ErrorBoxes boxes;
        form->Edit1->setText(letters);
        c.act();
        QCOMPARE(form->Edit1->text(), c.left);
        QTRY_COMPARE(boxes.messages.size(), 1);
        QVERIFY2(boxes.messages.first().contains(QLocale().toString(most)), c.name);
    }
    // As long as may be: taken, and listed. A long text keeps its cursor
    // still while focused, as Qt shapes all of it at every blink.
    {
        ErrorBoxes boxes;
        form->Edit1->setText(letters.first(most - 1));
        QTest::keyClick(form->Edit1, Qt::Key_End);
        QTest::keyClick(form->Edit1, Qt::Key_Z);
        QCOMPARE(form->Edit1->text().size(), most);
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QCOMPARE(form->Memo2->Lines.Count() > 3, true);
        QGuiApplication::clipboard()->setText(words);
        form->Edit1->selectAll();
        QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form->Edit1->text(), words);
        QCOMPARE(boxes.messages, QStringList());
        form->Edit2->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), form->Edit2);
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), desktops);
    }
    // Put there by code, past the edit's check: the listing is refused
    // before the box freezes, and the box keeps its text.
    ErrorBoxes boxes;
    const QString before = form->Memo2->toPlainText();
    form->Edit1->setText(QString(u'y').repeated(1'000'000));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QCOMPARE(form->Memo2->toPlainText(), before);
    QCOMPARE(boxes.messages.size(), 1);
    QVERIFY2(boxes.messages.first().contains(QLocale().toString(1'000'000)), qPrintable(boxes.messages.first()));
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

void BadInputTest::invisibleCharactersAtTheEnds_data()
{
    // A line typed into Memo1; the node's bytes, spelled out in UTF-8; and the
    // value as the diagram shows it, its invisible characters marked.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("byte order mark first") << QStringLiteral("\uFEFFbom") << QByteArray("\xEF\xBB\xBF" "bom")
                                           << QStringLiteral("¤bom");
    QTest::newRow("byte order mark last") << QStringLiteral("bom\uFEFF") << QByteArray("bom" "\xEF\xBB\xBF")
                                          << QStringLiteral("bom¤");
    QTest::newRow("two byte order marks") << QStringLiteral("\uFEFF\uFEFF") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF")
                                          << QStringLiteral("¤¤");
    QTest::newRow("zero-width space") << QStringLiteral("\u200Bzw\u200B") << QByteArray("\xE2\x80\x8B" "zw" "\xE2\x80\x8B")
                                      << QStringLiteral("¤zw¤");
    QTest::newRow("word joiner") << QStringLiteral("\u2060wj\u2060") << QByteArray("\xE2\x81\xA0" "wj" "\xE2\x81\xA0")
                                 << QStringLiteral("¤wj¤");
    QTest::newRow("no-break space") << QStringLiteral("\u00A0nb\u00A0") << QByteArray("\xC2\xA0" "nb" "\xC2\xA0")
                                    << QStringLiteral("⍽nb⍽");
    QTest::newRow("blanks") << QStringLiteral("  two  ") << QByteArray("  two  ") << QStringLiteral("␣␣two␣␣");
    QTest::newRow("tabs") << QStringLiteral("\tt\t") << QByteArray("\tt\t") << QStringLiteral("⇥t⇥");
    QTest::newRow("soft hyphen") << QStringLiteral("\u00ADsh\u00AD") << QByteArray("\xC2\xAD" "sh" "\xC2\xAD")
                                 << QStringLiteral("¤sh¤");
    QTest::newRow("right-to-left mark") << QStringLiteral("\u200Fr\u200F") << QByteArray("\xE2\x80\x8F" "r" "\xE2\x80\x8F")
                                        << QStringLiteral("¤r¤");
    QTest::newRow("lone combining mark first") << QStringLiteral("\u0301a") << QByteArray("\xCC\x81" "a")
                                               << QStringLiteral("\u0301a");
    QTest::newRow("combining mark last") << QStringLiteral("a\u0301") << QByteArray("a" "\xCC\x81")
                                         << QStringLiteral("a\u0301");
    QTest::newRow("emoji at both ends") << QStringLiteral("\U0001F600x\U0001F600")
                                        << QByteArray("\xF0\x9F\x98\x80" "x" "\xF0\x9F\x98\x80")
                                        << QStringLiteral("\U0001F600x\U0001F600");
    QTest::newRow("placeholders") << QStringLiteral("%1 %3") << QByteArray("%1 %3") << QStringLiteral("%1 %3");
}

void BadInputTest::invisibleCharactersAtTheEnds()
{
    QFETCH(QString, line);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const Text value = bytes.toStdString();
    FreshForm form;
    const auto launcher = attachDiagram(form.form.get());
    launcher->open();
    const DiagramWindow &window = *launcher->window();

    form->Memo1->setPlainText(line);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(listValues(), std::vector<Text>{value});
    // Memo1 shows the node again, every character of it (the raw text keeps
    // a no-break space, which toPlainText turns into a blank).
    QCOMPARE(form->Memo1->document()->toRawText(), line + QChar::ParagraphSeparator);
    // The diagram, as a screen reader hears the node: its marks said in
    // words, none of the signs a voice reads as nothing or as a symbol's name.
    const QString said = window.view()->spokenName(0);
    static const QRegularExpression signs(QStringLiteral("[␣⇥↵⍽¤\\x{2400}-\\x{2421}]"));
    QVERIFY2(!said.contains(signs), qPrintable(said));
    QVERIFY2(said.startsWith(QStringLiteral("«%1»").arg(heardValue(value))), qPrintable(said));
    QCOMPARE(said.contains(QStringLiteral("(")), shown.contains(signs));

    // E typed as the line finds its node, and the panel shows it.
    form->Edit1->setText(QStringLiteral("N"));
    form->Edit2->setText(line);
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QCOMPARE(listValues(), (std::vector<Text>{value, "N"}));
    QCOMPARE(form->Memo2->document()->toRawText(), line + QChar::ParagraphSeparator + "N" + QChar::ParagraphSeparator);
    const QLabel *panel = variablesPanel(window);
    QVERIFY(panel);
    QVERIFY2(panel->text().contains(QStringLiteral("<b>E</b> = «%1»").arg(shown.toHtmlEscaped())),
             qPrintable(panel->text()));
}

void BadInputTest::byteOrderMarkCountsInTheSearch()
{
    // A line that starts with U+FEFF looks like one without it; the node
    // holds the mark, and only an E with the mark equals it.
    const QString marked = QStringLiteral("\uFEFFbom");
    FreshForm form;
    form->Memo1->setPlainText(marked + "\na");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    const std::vector<Text> list{"a", "\xEF\xBB\xBF" "bom"};
    QCOMPARE(listValues(), list);
    form->Edit1->setText(QStringLiteral("N"));

    form->Edit2->setText(QStringLiteral("bom"));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QCOMPARE(listValues(), list);

    form->Edit2->setText(marked);
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QCOMPARE(listValues(), (std::vector<Text>{"a", "\xEF\xBB\xBF" "bom", "N"}));
    const QString a = QStringLiteral("a\u2029"), n = QStringLiteral("N\u2029"), b = marked + QChar::ParagraphSeparator;
    QCOMPARE(form->Memo2->document()->toRawText(), a + b + a + b + n);
}

LISTLAB_TEST_MAIN(BadInputTest)
#include "tst_badinput.moc"
