#include "diagram/replay/ListPicture.h"

#include "lab/Diagnostics.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string_view>
#include <unordered_set>

ListPicture ListPicture::of(const ListSource &source, Command after)
{
    ListPicture p;
    p.source = &source;
    p.after = after;
    std::array<ListSource::Node, ListSource::PointerCount> pointers;
    for (int k = 0; k < ListSource::PointerCount; ++k) {
        pointers[std::size_t(k)] = source.pointer(ListSource::Pointer(k));
        p.tags[std::size_t(k)] = pointers[std::size_t(k)] ? outside : null;
    }
    // A list that runs round is drawn up to the node it comes back to.
    std::unordered_set<ListSource::Node> passed;
    const bool mayRunRound = source.mayRunRound(); // asked once: the walk may be a million nodes long
    for (ListSource::Node node = pointers[ListSource::Head]; node; node = source.next(node)) {
        if (mayRunRound && !passed.insert(node).second)
            break;
        for (int k = 0; k < ListSource::PointerCount; ++k)
            if (node == pointers[std::size_t(k)] && p.tags[std::size_t(k)] == outside)
                p.tags[std::size_t(k)] = int(p.nodes.size());
        p.nodes.push_back(node);
    }
    if (!p.nodes.empty())
        p.leftOut = source.nodesLeftOutAfter(p.nodes.back());
    for (int k = 0; k < ListSource::PointerCount; ++k) {
        if (p.tags[std::size_t(k)] != outside)
            continue;
        const ListSource::Node node = pointers[std::size_t(k)];
        // In the list, beyond what a replay kept of it: not a node beside it.
        if (p.leftOut > 0 && node != source.freed() && source.notKept(node)) {
            p.tags[std::size_t(k)] = notKept;
            continue;
        }
        const auto seen = std::find(p.loose.begin(), p.loose.end(), node);
        p.looseTags[std::size_t(k)] = int(seen - p.loose.begin());
        if (seen == p.loose.end())
            p.loose.push_back(node);
    }
    p.changedLink = source.changedLink();
    p.expected = source.expected();
    // A student's locals: a node they hold outside the list is drawn beside it.
    for (const ListSource::LocalPointer &l : source.localPointers()) {
        LocalTag tag{l.name};
        if (l.node) {
            tag.place = p.placeOf(l.node);
            if (tag.place == null) {
                tag.place = outside;
                const auto seen = std::find(p.loose.begin(), p.loose.end(), l.node);
                tag.loose = int(seen - p.loose.begin());
                if (seen == p.loose.end())
                    p.loose.push_back(l.node);
            }
        }
        p.locals.push_back(std::move(tag));
    }
    if (const ListSource::Node gone = source.freed()) {
        const auto at = std::find(p.loose.begin(), p.loose.end(), gone);
        if (at != p.loose.end())
            p.freed = int(at - p.loose.begin());
        else if (const int place = p.placeOf(gone); place >= 0)
            p.freedInList = place;
    }
    // The search stopped at the node equal to E, and the new node went in
    // after it; a search that ran to the end leaves `searching` true.
    if (after == Command::Transformation && !source.searching()) {
        p.matched = p.tags[ListSource::Probe];
        p.added = p.tags[ListSource::NewNode];
    }
    return p;
}

int ListPicture::placeOf(ListSource::Node node) const
{
    if (!node)
        return null;
    // The list is walked once per picture; a search a step.
    const auto at = std::find(nodes.begin(), nodes.end(), node);
    return at != nodes.end() ? int(at - nodes.begin()) : null;
}

int ListPicture::find(const Text &text) const
{
    for (int i = 0; i < count(); ++i)
        if (valueOf(i) == text)
            return i;
    return null;
}

QString ListPicture::outcome() const
{
    if (after == Command::Creation) {
        // Counted outside the call: lupdate's parser stalls on a template's
        // angle brackets among translate()'s arguments.
        const int n = int(std::min<std::int64_t>(std::int64_t(count()) + leftOut, INT_MAX));
        if (n == 0)
            return QCoreApplication::translate("ListPicture", "The list is empty: Memo1 had no lines.");
        if (n == 1)
            return QCoreApplication::translate("ListPicture", "A list of one node.");
        return QCoreApplication::translate("ListPicture",
                                           "A list of %n node(s): each line was put in at the front, so the order is reversed.",
                                           nullptr, n);
    }
    if (after != Command::Transformation)
        return {};
    if (nodes.empty())
        return QCoreApplication::translate("ListPicture", "The list is empty: there was nowhere to look for E.");
    if (matched < 0) {
        // The search made no node: a newNode tag stands where an earlier press left it.
        if (tags[ListSource::NewNode] != null)
            return QCoreApplication::translate(
                "ListPicture", "No node equals E: the list has not changed. newNode still points to the node an earlier press added.");
        return QCoreApplication::translate("ListPicture", "No node equals E: the list has not changed.");
    }
    return QCoreApplication::translate("ListPicture", "Found a node equal to E; a node holding E1 was linked in after it.");
}

QString quotedValue(const Text &value, const std::function<QString(const Text &)> &shown)
{
    if (value.empty())
        return Lab::emptyText();
    return QStringLiteral("«%1»").arg(shown ? shown(value) : shortenedValue(value, heardUpTo));
}

QString nodeText(const ListSource &source, ListSource::Node node, const std::function<QString(const Text &)> &shown)
{
    // Heard, a node is its value: a voice reads an address as a run of
    // letters and digits, longer than the rest of the line.
    const auto *heard = shown.target<QString (*)(const Text &)>();
    if (heard && *heard == &heardValue)
        return QCoreApplication::translate("ListPicture", "node %1").arg(quotedValue(source.value(node), shown));
    return QCoreApplication::translate("ListPicture", "node %1 (%2)").arg(quotedValue(source.value(node), shown), source.address(node));
}

NearMiss nearMiss(const Text &a, const Text &b)
{
    if (a == b)
        return NearMiss::None;
    auto trimmed = [](std::string_view t) {
        const auto first = t.find_first_not_of(' ');
        return first == std::string_view::npos ? std::string_view() : t.substr(first, t.find_last_not_of(' ') - first + 1);
    };
    if (trimmed(a) == trimmed(b))
        return NearMiss::EndBlanks;
    // By Unicode's case folding, Cyrillic among it.
    if (QString::fromUtf8(a.data(), qsizetype(a.size())).toCaseFolded() == QString::fromUtf8(b.data(), qsizetype(b.size())).toCaseFolded())
        return NearMiss::LetterCase;
    return NearMiss::None;
}

QString addressText(ListSource::Node node)
{
    return QStringLiteral("0x%1").arg(quintptr(node), 0, 16);
}

QString ListSource::address(Node node) const
{
    return addressText(node);
}

QString ListSource::job(Pointer which) const
{
    switch (which) {
    case Head:
        return QCoreApplication::translate("ListSource", "head: the list's first node; null for an empty list.");
    case Cursor:
        return QCoreApplication::translate("ListSource", "cursor: the node being made or freed; in the search, the node "
                                                         "E1 goes in after; then the node being written to a box.");
    case Probe:
        return QCoreApplication::translate("ListSource", "probe: the node the search compares with E.");
    case NewNode:
        return QCoreApplication::translate("ListSource", "newNode: the node made for E1, linked in after cursor's.");
    case PointerCount:
        break;
    }
    return {};
}

namespace {
QChar markFor(QChar c)
{
    const char16_t u = c.unicode();
    switch (u) {
    case u' ': return QChar(0x2423);  // open box, for a blank at either end: as large as a letter
    case u'\t': return QChar(0x21E5); // rightwards arrow to bar
    case u'\n':
    case 0x2028:
    case 0x2029: return QChar(0x21B5); // downwards arrow with corner leftwards
    case 0x00A0: return QChar(0x237D); // shouldered open box
    case 0x007F: return QChar(0x2421); // symbol for delete
    default: break;
    }
    if (u < 0x20)
        return QChar(0x2400 + u); // the control pictures
    if (c.category() == QChar::Other_Format || (u >= 0x80 && u < 0xA0) || c.isSpace())
        return QChar(0x00A4); // currency sign, for any other invisible character
    return QChar();
}

// `endIsEnd`: the text's end is the value's, where blanks get marks.
QString marked(const QString &text, std::vector<bool> *isMark, bool endIsEnd)
{
    QString shown = text;
    if (isMark)
        isMark->assign(std::size_t(text.size()), false);
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (endIsEnd && last > first && text[last - 1] == u' ')
        --last;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u' ' && i >= first && i < last)
            continue; // a blank between words shows as a blank
        const QChar mark = markFor(c);
        if (mark.isNull())
            continue;
        shown[i] = mark;
        if (isMark)
            (*isMark)[std::size_t(i)] = true;
    }
    return shown;
}
} // namespace

QString visibleText(const QString &text, std::vector<bool> *isMark)
{
    return marked(text, isMark, true);
}

ValueBeginning visibleBeginning(const Text &value, qsizetype most)
{
    most = std::max<qsizetype>(most, 1);
    // A UTF-16 unit takes at most 3 bytes of UTF-8: this many bytes hold `most`
    // units and a few more, to see where the grapheme at the cut ends. The cut
    // is moved back to the start of a byte sequence.
    std::size_t bytes = std::min(value.size(), std::size_t(most + 8) * 3);
    while (bytes > 0 && bytes < value.size() && (static_cast<unsigned char>(value[bytes]) & 0xC0) == 0x80)
        --bytes;
    QString text = fromText(std::string_view(value).substr(0, bytes));
    const bool allRead = bytes == value.size();
    qsizetype cut = text.size();
    if (cut > most) {
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        graphemes.setPosition(most);
        cut = graphemes.isAtBoundary() ? most : graphemes.toPreviousBoundary();
        // A grapheme longer than half of what is shown (a letter under dozens
        // of accents) is cut between code points.
        if (cut < most / 2) {
            cut = most;
            if (text[cut - 1].isHighSurrogate() && text[cut].isLowSurrogate())
                --cut;
        }
    }
    // Blanks that reach the value's end are marked, also when the rest of
    // them is beyond the cut.
    const bool endIsEnd = std::all_of(text.cbegin() + cut, text.cend(), [](QChar c) { return c == u' '; })
                          && value.find_first_not_of(' ', bytes) == Text::npos;
    const bool whole = allRead && cut == text.size();
    text.truncate(cut);
    ValueBeginning b;
    b.text = marked(text, &b.isMark, endIsEnd);
    b.whole = whole;
    return b;
}

QString heardValue(const Text &value)
{
    const ValueBeginning b = visibleBeginning(value, heardUpTo);
    // A mark's name, for `count` of them in a row; blanks are marked only at
    // either end.
    auto named = [](QChar mark, int count, bool atStart) {
        const char16_t u = mark.unicode();
        if (u == 0x2423)
            return atStart ? QCoreApplication::translate("ListPicture", "%n blank(s) at the start", nullptr, count)
                           : QCoreApplication::translate("ListPicture", "%n blank(s) at the end", nullptr, count);
        QString one;
        if (u == 0x21E5)
            one = QCoreApplication::translate("ListPicture", "tab");
        else if (u == 0x21B5)
            one = QCoreApplication::translate("ListPicture", "line break");
        else if (u == 0x237D)
            one = QCoreApplication::translate("ListPicture", "no-break space");
        else if (u >= 0x2400 && u <= 0x2421)
            one = QCoreApplication::translate("ListPicture", "control character %1")
                      .arg(QStringLiteral("U+%1").arg(u == 0x2421 ? 0x7F : u - 0x2400, 4, 16, QLatin1Char('0')).toUpper());
        else
            one = QCoreApplication::translate("ListPicture", "invisible character");
        return count == 1 ? one : QCoreApplication::translate("ListPicture", "%1, %n time(s)", nullptr, count).arg(one);
    };
    QStringList said;
    QString run;
    for (qsizetype i = 0; i < b.text.size();) {
        if (!b.isMark[std::size_t(i)]) {
            run += b.text[i++];
            continue;
        }
        qsizetype j = i;
        while (j < b.text.size() && b.isMark[std::size_t(j)] && b.text[j] == b.text[i])
            ++j;
        if (!run.isEmpty())
            said << run;
        run.clear();
        said << QStringLiteral("(%1)").arg(named(b.text[i], int(j - i), i == 0));
        i = j;
    }
    if (!run.isEmpty())
        said << run;
    if (!b.whole)
        said << QCoreApplication::translate("ListPicture", "and more");
    return said.join(QLatin1Char(' '));
}

QString shortenedValue(const Text &value, qsizetype most)
{
    ValueBeginning b = visibleBeginning(value, most);
    if (!b.whole)
        b.text += QChar(0x2026); // horizontal ellipsis
    return b.text;
}

ElidedValue elidedValue(const Text &value, const QFontMetricsF &metrics, qreal width)
{
    constexpr qsizetype mostMeasured = 400;
    const qreal average = std::max<qreal>(1, metrics.averageCharWidth());
    qsizetype most = std::clamp<qsizetype>(qsizetype(2 * width / average) + 1, 8, mostMeasured);
    ElidedValue e;
    for (;;) {
        e.beginning = visibleBeginning(value, most);
        // A beginning ends in an ellipsis of its own, which stays when all of it fits.
        const QString text = e.beginning.whole ? e.beginning.text : e.beginning.text + QChar(0x2026);
        e.text = metrics.elidedText(text, Qt::ElideRight, width);
        if (e.beginning.whole || e.text != text || most == mostMeasured)
            return e;
        most = std::min(2 * most, mostMeasured);
    }
}

QString tipText(const QStringList &lines)
{
    QStringList shown;
    for (const QString &line : lines) {
        QString breakable;
        breakable.reserve(2 * line.size());
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
        qsizetype from = 0;
        while (graphemes.toNextBoundary() != -1) {
            breakable += QStringView(line).sliced(from, graphemes.position() - from);
            breakable += QChar(0x200B);
            from = graphemes.position();
        }
        shown << breakable.toHtmlEscaped();
    }
    return QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(shown.join(QStringLiteral("<br>")));
}
