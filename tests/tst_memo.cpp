// A memo's Lines: counted, read and appended as the box displays them.

#include "Fixture.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QRandomGenerator>
#include <QTextLayout>

#include <algorithm>
#include <functional>

namespace {

// What the shown widget draws: every block laid out by the widget's own
// document layout, one string per drawn line.
QStringList drawnLines(TMemo *memo)
{
    QStringList lines;
    QTextDocument *doc = memo->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        doc->documentLayout()->blockBoundingRect(block); // lays the block out
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << block.text().mid(line.textStart(), line.textLength());
        }
    }
    // The empty block after a final line break is drawn but is not a line.
    if (doc->blockCount() > 0 && doc->lastBlock().length() == 1)
        lines.removeLast();
    return lines;
}

QStringList readLines(TMemo *memo)
{
    QStringList lines;
    for (int i = 0; i < memo->Lines.Count(); ++i)
        lines << fromText(memo->Lines[i]);
    return lines;
}

// Line breaking, shortcuts and all, gives the lines that laying out each
// paragraph whole gives.
void compareWithWholeLayout(LineBreaker quick, LineBreaker whole, const QString &text)
{
    whole.setAlwaysLayOut(true);
    const std::vector<DisplayLine> a = quick.split(text), b = whole.split(text);
    QCOMPARE(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        QCOMPARE(a[i].start, b[i].start);
        QCOMPARE(a[i].length, b[i].length);
    }
}

void compareWithWholeLayout(TMemo *memo, const QString &text)
{
    compareWithWholeLayout(memo->lineBreaker(), memo->lineBreaker(), text);
}

// Letters, digits, blanks and signs that simple text is made of, one string
// per kind of text; a paragraph takes its characters from one of them.
QStringList simpleAlphabets()
{
    const QString punctuation = QString::fromUtf8(".,:;!?'\"()[]{}-/«»%$#@&*+=<>_|~^`§©°±×÷¿¡");
    return {
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789     ffiflTAVWYLj" + punctuation,
        QString::fromUtf8("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ0123456789     ") + punctuation,
        QString::fromUtf8("αβγδεζηθικλμνξοπρστυφχψωΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩάέήίόύώ0123456789    ") + punctuation,
        "0123456789  " + punctuation,
        "abcdefghijklmnopqrstuvwxyz      ",
        // Prose: the dashes, quotes and signs of Russian and English text.
        QString::fromUtf8("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЁЖЗИЙТУФ0123456789      —–‐‑‒―«»„“”‘’‚…№•‰′″‹›€₽™†‡.,:;!?()-"),
        QString::fromUtf8("abcdefghijklmnopqrstuvwxyzAVTWYLJfi0123456789      —–‐‒“”‘’…•‰′″‹›€™†‡.,:;!?()-/'\""),
        QString::fromUtf8("abc def – ghi — jkl… €5 \u00a0 soft\u00adhyphen"), // NBSP and soft hyphen: left to the layout
    };
}

QString randomParagraph(QRandomGenerator &random, int maxLength)
{
    static const QStringList alphabets = simpleAlphabets();
    const QString &letters = alphabets[random.bounded(alphabets.size())];
    QString paragraph;
    const int length = 1 + random.bounded(maxLength);
    for (int k = 0; k < length; ++k)
        paragraph += letters.at(random.bounded(letters.size()));
    return paragraph;
}

QString sourceText(const char *path)
{
    QFile file(QStringLiteral(LISTLAB_SOURCE_DIR "/") + QLatin1String(path));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", path);
    return QString::fromUtf8(file.readAll());
}

QString repeatedTo(const QString &pattern, qsizetype length)
{
    QString text = "x";
    while (text.size() < length)
        text += pattern;
    return text;
}

const char *const wideWord = "Антидисэстаблишментарианство_и_ещё_длиннее";

} // namespace

class MemoTest : public QObject
{
    Q_OBJECT

private slots:
    void count_data();
    void count();
    void agreesWithWhatIsDrawn_data();
    void agreesWithWhatIsDrawn();
    void measuresBeforeFirstShow();
    void remeasuresAfterEditAndResize();
    void add_data();
    void add();
    void addedLinesShowWhenTheHandlerEnds();
    void handlerWritesWholeOrNothing_data();
    void handlerWritesWholeOrNothing();
    void addAroundTextChangedByCode_data();
    void addAroundTextChangedByCode();
    void readingOutOfRangeThrows();
    void shortcutAgreesWithLayout();
    void wrappingByAdvancesAgreesWithLayout();
    void wrappingByAdvancesAgreesAtTheEdge();
    void breaksWhereAWholeLayoutBreaks_data();
    void breaksWhereAWholeLayoutBreaks();
};

void MemoTest::count_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("one line") << "a" << QStringList{"a"};
    QTest::newRow("final break not counted") << "a\n" << QStringList{"a"};
    QTest::newRow("lone break") << "\n" << QStringList{""};
    QTest::newRow("two breaks") << "\n\n" << QStringList{"", ""};
    QTest::newRow("empty line inside") << "a\n\nb" << QStringList{"a", "", "b"};
    QTest::newRow("untrimmed") << " a \nb\t" << QStringList{" a ", "b\t"};
    QTest::newRow("cyrillic") << QString::fromUtf8("один\nдва") << QStringList{QString::fromUtf8("один"), QString::fromUtf8("два")};
    QTest::newRow("words wrap") << "alpha beta gamma delta epsilon"
                                << QStringList{"alpha beta gamma ", "delta epsilon"};
}

void MemoTest::count()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    FreshForm form;
    form->Memo1->setPlainText(text);
    QCOMPARE(form->Memo1->Lines.Count(), lines.size());
    QCOMPARE(readLines(form->Memo1), lines);
}

void MemoTest::agreesWithWhatIsDrawn_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << "a\nb\nc";
    QTest::newRow("prose") << "The quick brown fox jumps over the lazy dog and keeps running far away";
    QTest::newRow("wide word") << QString::fromUtf8(wideWord);
    QTest::newRow("cyrillic prose") << QString::fromUtf8("Съешь же ещё этих мягких французских булок, да выпей чаю\nещё");
    QTest::newRow("mixed") << QString::fromUtf8("abc где 123 ёжик WWWWWWWWWWWWWWWWWWWWWWWWWWW x\n\n  spaced   out  words  \n");
    QTest::newRow("russian prose punctuation")
        << QString::fromUtf8("«Ёлка» — сказал он… „Да“, ‘нет’ – № 5; “всё” ещё-то ‹так› • 3‰ 5′ 7″ 10 € 99 ₽\n"
                             "— Вот! — и ушёл.\n«Мы», «вы»… и т. д. — всё «так», как „надо“.");
    QTest::newRow("tabs") << "a\tb\tc\td\te\tf\tg\th";
    QTest::newRow("many blanks") << QString(300, QLatin1Char(' ')) + "x";
    // Every way of measuring, many times over in one text.
    const QString mixture = QString::fromUtf8("short\nThe quick brown fox jumps over the lazy dog\n\n"
                                              "Съешь же ещё этих мягких французских булок\na\tb\tc\td\te\n")
                            + QString::fromUtf8(wideWord) + "\n";
    QString large;
    while (large.size() < 100'000)
        large += mixture;
    QTest::newRow("large mixture") << large;
    // Long paragraphs, which Qt shapes in pieces of 4,096 characters.
    QTest::newRow("kerned pairs across shaping pieces") << repeatedTo("AVATAR WAVY Tokyo Yoga LTAV Type. ", 13000);
    QTest::newRow("README, one paragraph") << sourceText("README.md").replace(u'\n', u' ');
}

void MemoTest::agreesWithWhatIsDrawn()
{
    QFETCH(QString, text);
    FreshForm form;
    for (TMemo *memo : {form->Memo1, form->Memo2}) {
        memo->setPlainText(text);
        QCoreApplication::processEvents();
        const QStringList drawn = drawnLines(memo);
        QCOMPARE(readLines(memo), drawn);
        QCOMPARE(memo->Lines.Count(), drawn.size());
    }
}

void MemoTest::measuresBeforeFirstShow()
{
    // A window that was never shown has had no resize event yet.
    emptyList();
    TForm1 hidden;
    hidden.Memo1->setPlainText(QString::fromUtf8(wideWord));
    const QStringList unshown = readLines(hidden.Memo1);
    QVERIFY(unshown.size() > 1);

    hidden.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hidden));
    QCOMPARE(readLines(hidden.Memo1), drawnLines(hidden.Memo1));
    QCOMPARE(readLines(hidden.Memo1), unshown);
}

void MemoTest::remeasuresAfterEditAndResize()
{
    FreshForm form;
    TMemo *memo = form->Memo1;
    memo->setPlainText("alpha beta gamma delta");
    QCOMPARE(memo->Lines.Count(), 2);

    // Typing changes the lines.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "z");
    QCOMPARE(memo->Lines.Count(), 3);
    QCOMPARE(fromText(memo->Lines[2]), QStringLiteral("z"));

    // So does the box's width.
    memo->resize(400, memo->height());
    QCOMPARE(memo->Lines.Count(), 2);
    memo->resize(121, memo->height());
    QCOMPARE(memo->Lines.Count(), 3);

    // And its font.
    QFont big = memo->font();
    big.setPixelSize(30);
    memo->setFont(big);
    QCoreApplication::processEvents();
    QCOMPARE(readLines(memo), drawnLines(memo));
}

void MemoTest::add_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("after");
    QTest::newRow("to empty") << "" << QStringList{"x"} << "x\n";
    QTest::newRow("after final break") << "a\n" << QStringList{"x"} << "a\nx\n";
    QTest::newRow("after unfinished line") << "a" << QStringList{"x", "y"} << "a\nx\ny\n";
    QTest::newRow("empty text adds a line") << "" << QStringList{"", "b", ""} << "\nb\n\n";
    QTest::newRow("cyrillic") << "" << QStringList{QString::fromUtf8("ёж")} << QString::fromUtf8("ёж\n");
    // A carriage return at the end of a line's own text is kept, not merged
    // with the line's break.
    QTest::newRow("carriage return kept") << "" << QStringList{"a\r", "b"} << "a\n\nb\n";
    // More than the memo gathers before it puts lines in, in order.
    QStringList many;
    for (int i = 0; i < 200'000; ++i)
        many << QString::number(i);
    QTest::newRow("200,000 lines") << "a" << many << "a\n" + many.join('\n') + "\n";
}

void MemoTest::add()
{
    QFETCH(QString, before);
    QFETCH(QStringList, added);
    QFETCH(QString, after);
    FreshForm form;
    TMemo *memo = form->Memo2;
    memo->setPlainText(before);
    for (const QString &line : added)
        memo->Lines.Add(toText(line));
    // Reading the lines sees every line added.
    QCOMPARE(memo->Lines.Count(), after.count('\n'));
    QCOMPARE(memo->toPlainText(), after);
    QCoreApplication::processEvents();
    QCOMPARE(memo->toPlainText(), after);
    QCOMPARE(readLines(memo), drawnLines(memo));
    // The program's appends are not the user's edits: undo leaves them.
    memo->undo();
    QCOMPARE(memo->toPlainText(), after);
}

void MemoTest::addedLinesShowWhenTheHandlerEnds()
{
    FreshForm form;
    TMemo *memo = form->Memo2;
    form->Button2->OnClick = [memo](TObject *) {
        memo->Lines.Add("x");
        memo->Lines.Add("y");
    };
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QCOMPARE(memo->toPlainText(), QStringLiteral("x\ny\n"));

    // Outside a handler, before the memo handles its next event.
    memo->Lines.Add("z");
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(memo->toPlainText(), QStringLiteral("x\ny\nz\n"));
    // And when control returns to the loop.
    memo->Lines.Add("w");
    QCoreApplication::processEvents();
    QCOMPARE(memo->toPlainText(), QStringLiteral("x\ny\nz\nw\n"));
}

void MemoTest::handlerWritesWholeOrNothing_data()
{
    QTest::addColumn<bool>("clears");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("after");
    // A handler's Clear and lines take effect when it ends well; when it
    // fails, the box keeps the text it had.
    QTest::newRow("clears, ends well") << true << false << "x\ny\n";
    QTest::newRow("clears, fails") << true << true << "old\n";
    QTest::newRow("appends, ends well") << false << false << "old\nx\ny\n";
    QTest::newRow("appends, fails") << false << true << "old\n";
}

void MemoTest::handlerWritesWholeOrNothing()
{
    QFETCH(bool, clears);
    QFETCH(bool, fails);
    QFETCH(QString, after);
    FreshForm form;
    TMemo *memo = form->Memo1;
    memo->setPlainText("old\n");
    QString during;
    form->Button1->OnClick = [&](TObject *) {
        if (clears)
            memo->Clear();
        memo->Lines.Add("x");
        memo->Lines.Add("y");
        during = memo->toPlainText();
        if (fails)
            throw std::runtime_error("failed on purpose");
    };
    ErrorBoxes boxes;
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(boxes.messages.size(), fails ? 1 : 0);
    QCOMPARE(during, QStringLiteral("old\n"));
    QCOMPARE(memo->toPlainText(), after);
    // Nothing of a failed handler is left to go in later.
    QCoreApplication::processEvents();
    QCOMPARE(memo->toPlainText(), after);
}

void MemoTest::addAroundTextChangedByCode_data()
{
    QTest::addColumn<std::function<void(TMemo *)>>("change");
    QTest::addColumn<QString>("after");
    // Replacing the whole text replaces the lines added before too.
    QTest::newRow("replaced") << std::function<void(TMemo *)>([](TMemo *m) { m->setPlainText("abc"); })
                              << "abc\ny\n";
    QTest::newRow("cleared") << std::function<void(TMemo *)>([](TMemo *m) { m->clear(); }) << "y\n";
    // However it is called: as a plain text edit, or on the document.
    QTest::newRow("replaced as a plain text edit")
        << std::function<void(TMemo *)>([](TMemo *m) { static_cast<QPlainTextEdit *>(m)->setPlainText("abc"); })
        << "abc\ny\n";
    QTest::newRow("document replaced")
        << std::function<void(TMemo *)>([](TMemo *m) { m->document()->setPlainText("abc"); }) << "abc\ny\n";
    QTest::newRow("document cleared") << std::function<void(TMemo *)>([](TMemo *m) { m->document()->clear(); })
                                      << "y\n";
    // Other edits keep them; they follow the edited text.
    QTest::newRow("inserted at the start")
        << std::function<void(TMemo *)>([](TMemo *m) { QTextCursor(m->document()).insertText("s"); })
        << "sq\nx\ny\n";
}

void MemoTest::addAroundTextChangedByCode()
{
    QFETCH(std::function<void(TMemo *)>, change);
    QFETCH(QString, after);
    FreshForm form;
    TMemo *memo = form->Memo2;
    memo->setPlainText("q");
    memo->Lines.Add("x");
    change(memo); // while the added line is still gathered
    memo->Lines.Add("y");
    QCOMPARE(memo->Lines.Count(), after.count('\n'));
    QCOMPARE(memo->toPlainText(), after);
}

void MemoTest::readingOutOfRangeThrows()
{
    FreshForm form;
    form->Memo1->setPlainText("a\nb");
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, form->Memo1->Lines[2]);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, form->Memo1->Lines[-1]);
}

void MemoTest::shortcutAgreesWithLayout()
{
    // Lines that plainly fit skip the layout; right at the box's width the two
    // must still agree, whatever the letters.
    FreshForm form;
    const QStringList alphabets = {"W", "i", "il", "Ж", "ы ", "aé", "0123456789", "W i", "AV", "f.", "ÿ ",
                                   "—", "ж—", "«Ё»", "„W“", "…", "№1", "‘T’", "–‒", "€₽", "™•"};
    QString text;
    for (const QString &letters : alphabets)
        for (int length = 1; length <= 60; ++length) {
            for (int i = 0; i < length; ++i)
                text += letters.at(i % letters.size());
            text += QChar::ParagraphSeparator;
        }
    compareWithWholeLayout(form->Memo1, text);
}

void MemoTest::wrappingByAdvancesAgreesWithLayout()
{
    // Simple text that wraps is broken from measured advances instead of a
    // layout. Random paragraphs of it, at several widths, must break where a
    // layout of each whole paragraph breaks.
    FreshForm form;
    QRandomGenerator random(20261215);
    TMemo *memo = form->Memo1;
    for (int width : {60, 121, 137, 200, 333}) {
        memo->resize(width, memo->height());
        QString text;
        for (int i = 0; i < 3000; ++i)
            text += randomParagraph(random, i % 10 == 0 ? 200 : 60) + QChar::ParagraphSeparator;
        compareWithWholeLayout(memo, text);
    }
}

void MemoTest::wrappingByAdvancesAgreesAtTheEdge()
{
    // The close calls: widths at which a paragraph's first line just takes, or
    // just leaves, one more word or blank. The layout measures in 64ths of a
    // pixel, so the two widths found 1/64 apart are either side of its
    // decision; the shortcuts are checked there and a little way off on either
    // side, where they start to decide for themselves, and must decide often.
    FreshForm form;
    const QFont font = form->Memo1->document()->defaultFont();
    const QTextOption option = form->Memo1->document()->defaultTextOption();
    const auto wholeLines = [&](const QString &paragraph, qreal width) {
        LineBreaker whole(font, option, width);
        whole.setAlwaysLayOut(true);
        return whole.split(paragraph);
    };
    QRandomGenerator random(20261216);
    // Runs of blanks as wide as a line end it their own way, which shows when
    // a paragraph starts with one; random letters seldom make such runs.
    const auto blankHeavy = [&] {
        QString paragraph(random.bounded(2) * random.bounded(1, 60), u' ');
        while (paragraph.size() < 60)
            paragraph += QStringLiteral("word").left(1 + random.bounded(4)) + QString(1 + random.bounded(40), u' ');
        return paragraph;
    };
    int edges = 0, decidedNear = 0;
    for (int i = 0; i < 1500; ++i) {
        const QString paragraph = i % 4 == 3 ? blankHeavy() : randomParagraph(random, 80);
        qreal narrow = 20 + random.bounded(200);
        const int length = wholeLines(paragraph, narrow).front().length;
        if (length == paragraph.size())
            continue;
        // A width that takes more into the first line, then the edge between.
        qreal wide = narrow;
        do
            wide += 16;
        while (wide < 4096 && wholeLines(paragraph, wide).front().length == length);
        if (wide >= 4096)
            continue;
        while (wide - narrow > 1.0 / 64) {
            const qreal middle = std::round((narrow + wide) / 2 * 64) / 64;
            (wholeLines(paragraph, middle).front().length == length ? narrow : wide) = middle;
        }
        ++edges;
        for (const qreal off : {0.0, 1.0 / 64, 2.0 / 64, 4.0 / 64, 8.0 / 64, 0.25, 0.5, 1.0, 1.5}) {
            for (const qreal width : {narrow - off, wide + off}) {
                AdvanceBreaker quick(font, option, width);
                std::vector<DisplayLine> lines;
                if (!quick.breakLines(paragraph, 0, lines))
                    continue; // left to the layout
                const std::vector<DisplayLine> expected = wholeLines(paragraph, width);
                const bool same = std::equal(lines.begin(), lines.end(), expected.begin(), expected.end(),
                                             [](DisplayLine x, DisplayLine y) {
                                                 return x.start == y.start && x.length == y.length;
                                             });
                QVERIFY2(same, qPrintable(QStringLiteral("width %1: \"%2\"").arg(width).arg(paragraph)));
                decidedNear += off <= 1.0 / 8;
            }
        }
    }
    QVERIFY(edges > 1000);
    QVERIFY2(decidedNear > 1000, qPrintable(QStringLiteral("decided near an edge: %1").arg(decidedNear)));
}

void MemoTest::breaksWhereAWholeLayoutBreaks_data()
{
    QTest::addColumn<QString>("text");
    // Kerned pairs fall on the places where Qt shapes a long paragraph in
    // pieces (every 4,096 characters), where the box loses their kerning.
    QTest::newRow("kerned pairs across shaping pieces") << repeatedTo("AVATAR WAVY Tokyo Yoga LTAV Type. ", 13000);
    const QString readme = sourceText("README.md");
    QTest::newRow("README, one paragraph") << QString(readme).replace(u'\n', u' ');
    QTest::newRow("README, its lines") << QString(readme).replace(u'\n', QChar::ParagraphSeparator);
    QString russian;
    static const QRegularExpression translation("<translation>([^<]*)</translation>");
    for (const QRegularExpressionMatch &m : translation.globalMatch(sourceText("data/listlab_ru.ts")))
        russian += m.captured(1).replace(u'\n', u' ') + u' ';
    QTest::newRow("Russian prose, one paragraph") << russian;
    QTest::newRow("code, its lines") << sourceText("window/Unit1.cpp").replace(u'\n', QChar::ParagraphSeparator);
    // A whole layout of a run with no place to break takes time quadratic in
    // its length: these are kept short enough for that, and still cross a piece.
    QTest::newRow("one endless word") << repeatedTo("abcdefghijklmnopqrstuvwxyz", 6000);
    QTest::newRow("an endless number") << repeatedTo("1,000,", 6000);
    QTest::newRow("accents on every letter") << repeatedTo(QString::fromUtf8("a\u0301b\u0301"), 6000);
    QTest::newRow("endless words among words") << repeatedTo(QString(700, u'Ж') + " word, word ", 6000);
    QTest::newRow("tabs and punctuation") << repeatedTo("a\tb (c) [d]-e/f \"g\" 12,345.67 ", 13000);
    QTest::newRow("forced breaks") << repeatedTo(QString("word word") + QChar::LineSeparator, 13000);
    QTest::newRow("long words and blanks") << repeatedTo("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW      i ", 13000);
}

void MemoTest::breaksWhereAWholeLayoutBreaks()
{
    // Whatever the text and at every width, the memo's lines are those that
    // Qt's layout gives each whole paragraph: real texts, and long ones that
    // Qt shapes in pieces or that hold runs with no place to break.
    QFETCH(QString, text);
    FreshForm form;
    const QTextDocument *doc = form->Memo1->document();
    for (int width = 40; width <= 240; ++width) {
        compareWithWholeLayout(LineBreaker(doc->defaultFont(), doc->defaultTextOption(), width),
                               LineBreaker(doc->defaultFont(), doc->defaultTextOption(), width), text);
        if (QTest::currentTestFailed()) {
            qWarning("at a width of %d px", width);
            return;
        }
    }
}

LISTLAB_TEST_MAIN(MemoTest)
#include "tst_memo.moc"
