#include "diagram/ListPicture.h"

#include <QCoreApplication>

const char *ListSource::pointerName(Pointer which)
{
    static const char *const names[] = {"head", "cursor", "probe", "newNode"};
    return names[which];
}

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
    for (ListSource::Node node = pointers[ListSource::Head]; node; node = source.next(node)) {
        for (int k = 0; k < ListSource::PointerCount; ++k)
            if (node == pointers[std::size_t(k)] && p.tags[std::size_t(k)] == outside)
                p.tags[std::size_t(k)] = int(p.nodes.size());
        p.nodes.push_back(node);
    }
    // The search stopped at the node equal to E, and the new node went in
    // after it; a search that ran to the end leaves `searching` true.
    if (after == Command::Transformation && !source.searching()) {
        p.matched = p.tags[ListSource::Probe];
        p.added = p.tags[ListSource::NewNode];
    }
    return p;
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
    if (after != Command::Transformation)
        return {};
    if (nodes.empty())
        return QCoreApplication::translate("ListPicture", "Список пуст: искать E было негде.");
    if (matched < 0)
        return QCoreApplication::translate("ListPicture", "Узла, равного E, нет: список не изменился.");
    return QCoreApplication::translate("ListPicture", "Найден узел, равный E; после него вставлен узел с E1.");
}

QString addressText(ListSource::Node node)
{
    return QStringLiteral("0x%1").arg(quintptr(node), 0, 16);
}

namespace {
QChar markFor(QChar c)
{
    const char16_t u = c.unicode();
    switch (u) {
    case u' ': return QChar(0x00B7);  // middle dot, for a blank at either end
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
} // namespace

QString visibleText(const QString &text, std::vector<bool> *isMark)
{
    QString shown = text;
    if (isMark)
        isMark->assign(std::size_t(text.size()), false);
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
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
