// Feeds arbitrary bytes, read as UTF-8, through both commands of the real window
// (headless) and checks that the list and the memos stay consistent.
//
// Input: the first byte picks E among the displayed lines (or a text in none);
// the rest is typed into Memo1. E1 is the first few characters of that text.

#include "platform/Application.h"
#include "tests/ListValues.h"
#include "window/Unit1.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

TForm1 *form;

std::vector<Text> displayedLines(TMemo *memo)
{
    std::vector<Text> lines;
    for (int i = 0; i < memo->Lines.Count(); ++i)
        lines.push_back(memo->Lines[i]);
    return lines;
}

// What a memo's raw text holds after the values were added one per line: the
// document turns every kind of line break into a block separator.
QString rawListing(const std::vector<Text> &values)
{
    QString raw;
    for (const Text &v : values) {
        QString line = fromText(v);
        line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (QChar &c : line)
            if (c == u'\n' || c == u'\r' || c == QChar(0xFDD0) || c == QChar(0xFDD1))
                c = QChar::ParagraphSeparator;
        raw += line + QChar::ParagraphSeparator;
    }
    return raw;
}

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application.Initialize(*argc, *argv);
    Application.CreateForm(form);
    form->show();
    QCoreApplication::processEvents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const unsigned pick = data[0];
    const QString typed = fromText(std::string_view(reinterpret_cast<const char *>(data + 1), size - 1));

    // List creation.
    form->Memo1->setPlainText(typed);
    const std::vector<Text> shown = displayedLines(form->Memo1);
    {
        // The memo's shortcuts give the lines a whole layout gives.
        const QString raw = form->Memo1->document()->toRawText();
        LineBreaker quick = form->Memo1->lineBreaker(), whole = form->Memo1->lineBreaker();
        whole.setAlwaysLayOut(true);
        const std::vector<DisplayLine> a = quick.split(raw), b = whole.split(raw);
        check(a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto &x, auto &y) {
                  return x.start == y.start && x.length == y.length;
              }),
              "measured lines agree with a whole layout");
    }
    form->Button1->click();
    std::vector<Text> list = listValues();
    check(list == std::vector<Text>(shown.rbegin(), shown.rend()), "the list is the displayed lines, last first");
    check(form->Memo1->document()->toRawText() == rawListing(list), "Memo1 shows the list");

    // Pressing again gives the first displayed lines back, unless a piece
    // re-wraps when it stands on a line of its own (and so adds lines).
    const std::vector<Text> reshown = displayedLines(form->Memo1);
    form->Button1->click();
    list = listValues();
    check(list == std::vector<Text>(reshown.rbegin(), reshown.rend()), "second press: the list is the displayed lines");
    if (reshown.size() == shown.size())
        check(list == shown, "second press gives the first lines back");

    // List transformation.
    const QString e = pick < list.size() ? fromText(list[pick]) : typed.right(pick % 7);
    const QString e1 = typed.left(pick % 5);
    form->Memo2->Clear();
    form->Edit1->setText(e1);
    form->Edit2->setText(e);
    form->Button2->click();

    std::vector<Text> expected = list;
    const Text E_ = form->Edit2->Text();
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (expected[i] == E_) {
            expected.insert(expected.begin() + std::ptrdiff_t(i) + 1, form->Edit1->Text());
            break;
        }
    const std::vector<Text> after = listValues();
    check(after == expected, "E1 follows the first node equal to E, nothing else changes");
    check(form->Memo2->document()->toRawText() == rawListing(after), "Memo2 gets the whole list");

    QCoreApplication::processEvents();
    return 0;
}
