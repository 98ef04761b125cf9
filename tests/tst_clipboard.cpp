// Pasting into and copying out of a memo: what ends up in the memo, in its undo
// steps and on the clipboard is what Qt's own paste and copy give.

#include "Fixture.h"

#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>

#include <functional>
#include <vector>

namespace {

// A memo that pastes and copies either its own way or the way Qt does.
class Memo : public TMemo
{
public:
    explicit Memo(bool qtWay) : qtWay_(qtWay)
    {
        resize(250, 200);
        show();
    }

protected:
    void insertFromMimeData(const QMimeData *source) override
    {
        if (qtWay_)
            QPlainTextEdit::insertFromMimeData(source);
        else
            TMemo::insertFromMimeData(source);
    }
    QMimeData *createMimeDataFromSelection() const override
    {
        return qtWay_ ? QPlainTextEdit::createMimeDataFromSelection() : TMemo::createMimeDataFromSelection();
    }

private:
    bool qtWay_;
};

// Everything a user can see of the memo's state.
QString state(TMemo &memo)
{
    const QTextCursor c = memo.textCursor();
    return QStringLiteral("%1|%2|%3|%4")
        .arg(memo.document()->toRawText())
        .arg(c.anchor())
        .arg(c.position())
        .arg(memo.verticalScrollBar()->value());
}

void select(TMemo &memo, int anchor, int position)
{
    QTextCursor c = memo.textCursor();
    c.setPosition(anchor);
    c.setPosition(position, QTextCursor::KeepAnchor);
    memo.setTextCursor(c);
}

// Texts with every kind of line end and other characters a paste may hold.
void addTexts()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one word") << "abc";
    QTest::newRow("LF") << "a\nb\n";
    QTest::newRow("CR") << "a\rb\r";
    QTest::newRow("CR LF") << "a\r\nb\r\n";
    QTest::newRow("CR CR LF LF CR") << "a\r\r\n\nb\r";
    QTest::newRow("U+2028 and U+2029") << QStringLiteral("a\u2028b\u2029c\u2029");
    QTest::newRow("NUL and tabs") << QString::fromUtf16(u"a\0b\tc\t\0", 7);
    QTest::newRow("NBSP and frame marks") << QStringLiteral("a\u00a0b\ufdd0c\ufdd1d");
    QTest::newRow("russian prose") << QStringLiteral("Съешь — «ёж», „да“… № 5\r\nещё\n");
    QTest::newRow("surrogate pairs") << QStringLiteral("\U0001F600 x\n\U0001F600");
    QTest::newRow("breaks only") << "\n\r\n\r";
    QTest::newRow("blank") << " ";
    QString mixed;
    const QStringList ends = {"\n", "\r", "\r\n", QStringLiteral("\u2028"), QStringLiteral("\u2029")};
    for (int i = 0; i < 20'000; ++i)
        mixed += QStringLiteral("строка %1 line\t%2").arg(i).arg(QChar(u'a' + i % 26)) + ends[i % ends.size()];
    QTest::newRow("20,000 mixed lines") << mixed;
}

} // namespace

class ClipboardTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { emptyList(); }
    void pasteAsQtDoes_data() { addTexts(); }
    void pasteAsQtDoes();
    void pasteLeavesOtherDataToQt();
    void pasteOfDataThatNeverCame();
    void pasteOfALineTooLongToLayOut_data();
    void pasteOfALineTooLongToLayOut();
    void copyAsQtDoes_data() { addTexts(); }
    void copyAsQtDoes();
};

void ClipboardTest::pasteAsQtDoes()
{
    // Typed before and after, over no selection and over selections either
    // way; then undone and redone step by step.
    QFETCH(QString, text);
    struct Place
    {
        const char *name;
        int anchor, position;
    };
    const QString before = QStringLiteral("один\nдва три\r\nчетыре");
    const Place places[] = {{"start", 0, 0},           {"middle", 6, 6},        {"end", 19, 19},
                            {"across a break", 2, 9}, {"backwards", 12, 3}, {"all", 0, 19}};
    for (const Place &place : places) {
        QStringList states[2];
        for (bool qtWay : {false, true}) {
            Memo memo(qtWay);
            memo.setPlainText(before);
            select(memo, place.position, place.position);
            QTest::keyClicks(&memo, "x");
            const int shift = place.anchor > place.position ? 1 : 0;
            select(memo, place.anchor + shift, place.position + 1 - shift);
            QApplication::clipboard()->setText(text);
            QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
            QStringList &s = states[qtWay];
            s << state(memo);
            QTest::keyClicks(&memo, "y");
            s << state(memo);
            for (int i = 0; i < 4; ++i) {
                QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
                s << state(memo);
            }
            for (int i = 0; i < 4; ++i) {
                QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                s << state(memo);
            }
        }
        if (states[0] != states[1])
            qWarning("pasted at: %s", place.name);
        QCOMPARE(states[0], states[1]);
    }
}

void ClipboardTest::pasteLeavesOtherDataToQt()
{
    // What Qt would not paste as plain text it pastes its own way: markdown
    // (as markdown), an empty text and no text (nothing), and into a read-only
    // memo (nothing).
    struct Case
    {
        const char *name;
        std::function<QMimeData *()> data;
        bool readOnly;
    };
    using Formats = std::vector<std::pair<const char *, const char *>>;
    auto withFormats = [](Formats formats) {
        return [formats] {
            auto *d = new QMimeData;
            for (const auto &[format, value] : formats)
                d->setData(QLatin1String(format), value);
            return d;
        };
    };
    const Case cases[] = {
        {"markdown first", withFormats(Formats{{"text/markdown", "# title\n\n*a*\n"}, {"text/plain", "# title\n\n*a*\n"}}), false},
        {"markdown after text", withFormats(Formats{{"text/plain", "*a*\nb"}, {"text/markdown", "*a*\nb"}}), false},
        {"empty text", withFormats(Formats{{"text/plain", ""}}), false},
        {"html only", withFormats(Formats{{"text/html", "<b>a</b>"}}), false},
        {"read-only", withFormats(Formats{{"text/plain", "a\nb"}}), true},
    };
    for (const Case &c : cases) {
        QString states[2];
        for (bool qtWay : {false, true}) {
            Memo memo(qtWay);
            memo.setPlainText("abc\ndef");
            memo.setReadOnly(c.readOnly);
            select(memo, 1, 5);
            QApplication::clipboard()->setMimeData(c.data());
            memo.paste();
            states[qtWay] = state(memo);
        }
        if (states[0] != states[1])
            qWarning("case: %s", c.name);
        QCOMPARE(states[0], states[1]);
    }
}

void ClipboardTest::pasteOfDataThatNeverCame()
{
    // A clipboard whose owner does not answer gives no formats, or names
    // formats whose data then does not come: nothing is pasted, nothing is
    // said, and Qt's paste (which takes the first of no formats) is not asked.
    class Silent : public QMimeData
    {
    public:
        explicit Silent(QStringList formats) : formats_(std::move(formats)) {}
        QStringList formats() const override { return formats_; }
        bool hasFormat(const QString &format) const override { return formats_.contains(format); }

    protected:
        QVariant retrieveData(const QString &, QMetaType) const override { return {}; }

    private:
        QStringList formats_;
    };
    for (const QStringList &formats : {QStringList{}, QStringList{"text/plain"}, QStringList{"text/markdown", "text/plain"}}) {
        ErrorBoxes boxes;
        Memo memo(false);
        memo.setPlainText("abc\ndef");
        select(memo, 1, 5);
        const QString before = state(memo);
        QApplication::clipboard()->setMimeData(new Silent(formats));
        memo.paste();
        QCOMPARE(state(memo), before);
        // An edit likewise, by Ctrl+V.
        TEdit edit;
        edit.setText("abc");
        edit.setCursorPosition(1);
        QApplication::clipboard()->setMimeData(new Silent(formats));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text(), QStringLiteral("abc"));
        QCOMPARE(boxes.messages, QStringList());
    }
}

void ClipboardTest::pasteOfALineTooLongToLayOut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pasted");
    const qsizetype most = TMemo::longestPastedRun;
    auto letters = [](qsizetype n) {
        QString s(n, u'a');
        for (qsizetype i = 0; i < n; ++i)
            s[i] = QChar(char16_t(u'a' + i % 26));
        return s;
    };
    QTest::newRow("a line as long as may be") << letters(most) << true;
    QTest::newRow("a line one letter longer") << letters(most + 1) << false;
    QTest::newRow("among short lines") << "a\n" + letters(3 * most) + "\nb" << false;
    QTest::newRow("a million characters in words") << QStringLiteral("word ").repeated(200'000) << true;
    // Lists, the most ordinary paste: each line is a run of its own, whatever
    // ends it (Qt's own line boundaries miss the end of a line of digits).
    QString numbers, names, mixed;
    const QStringList ends = {"\n", "\r", "\r\n", QStringLiteral("\u2028"), QStringLiteral("\u2029")};
    for (int i = 1; i <= 20'000; ++i) {
        numbers += QString::number(i) + u'\n';
        mixed += QString::number(i) + ends[i % ends.size()];
    }
    for (int i = 0; i < 100'000; ++i)
        names += QStringLiteral("n%1\n").arg(i, 6, 10, QChar(u'0'));
    QTest::newRow("20,000 numbers a line") << numbers << true;
    QTest::newRow("20,000 numbers, every line end") << mixed << true;
    QTest::newRow("100,000 names without a blank") << names << true;
    QTest::newRow("a run among numbers") << numbers + letters(most + 1) + u'\n' + numbers << false;
}

void ClipboardTest::pasteOfALineTooLongToLayOut()
{
    // Qt would freeze the window for minutes laying such a line out: the
    // paste is refused before, saying why, and the box keeps its text.
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QCOMPARE(longestUnbrokenRun(text) <= TMemo::longestPastedRun, pasted);
    ErrorBoxes boxes;
    Memo memo(false);
    memo.setPlainText("old");
    memo.moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(text);
    QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
    // (A lone CR and U+2028 come back as line feeds.)
    QCOMPARE(memo.toPlainText().size() == 3 + text.size() - text.count(u"\r\n"), pasted);
    if (pasted)
        return;
    QCOMPARE(memo.toPlainText(), QStringLiteral("old"));
    QCOMPARE(boxes.messages.size(), 1);
    QVERIFY2(boxes.messages.first().contains(QLocale().toString(TMemo::longestPastedRun)), qPrintable(boxes.messages.first()));
}

void ClipboardTest::copyAsQtDoes()
{
    // The memo's text as Qt stores it, selected in parts and whole, copied and
    // cut; the clipboard gets Qt's plain text of the selection, and nothing else.
    QFETCH(QString, text);
    QStringList states[2];
    for (bool qtWay : {false, true}) {
        Memo memo(qtWay);
        memo.setPlainText(text);
        const int size = memo.document()->characterCount() - 1;
        const std::pair<int, int> selections[] = {{0, size},        {size, 0},    {1, size},    {0, size / 2},
                                                  {size / 3, size}, {size - 1, 1}, {size / 2, size / 2}};
        QStringList &s = states[qtWay];
        for (const auto &[anchor, position] : selections) {
            QApplication::clipboard()->setText(QStringLiteral("before"));
            select(memo, anchor, position);
            QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
            s << QApplication::clipboard()->text();
            if (!qtWay && memo.textCursor().hasSelection())
                QCOMPARE(QApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
        }
        QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
        s << QApplication::clipboard()->text();
        select(memo, 1, size);
        QTest::keyClick(&memo, Qt::Key_X, Qt::ControlModifier);
        s << QApplication::clipboard()->text() << state(memo);
        QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
        s << state(memo);
    }
    QCOMPARE(states[0], states[1]);
}

LISTLAB_TEST_MAIN(ClipboardTest)
#include "tst_clipboard.moc"
