#pragma once
// What the diagram shows at one moment: the list's nodes in order, where each
// pointer stands, and what the last command did. Built once per change by one
// walk of the list; the nodes' values and links are read from memory when
// they are drawn.

#include "diagram/replay/ListSource.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class QFontMetricsF;

struct ListPicture
{
    // The command whose result is shown.
    enum class Command { None, Creation, Transformation };

    // Where a pointer stands: a node's place in the list, or one of these.
    static constexpr int null = -1;
    static constexpr int outside = -2; // a node that is not in the list
    static constexpr int notKept = -3; // a node among those after the last one known (leftOut)

    const ListSource *source = nullptr;
    std::vector<ListSource::Node> nodes; // from head, in list order
    std::array<int, ListSource::PointerCount> tags{null, null, null, null};
    // Nodes a pointer holds that the list does not reach (one just made, or
    // not linked in yet), and which of them each pointer holds, or -1.
    std::vector<ListSource::Node> loose;
    std::array<int, ListSource::PointerCount> looseTags{-1, -1, -1, -1};
    int freed = -1; // the one of them just let go of, or -1
    int freedInList = -1; // a node of the list let go of while the list still leads to it, or -1
    // The tags of the source's local pointers: where each stands (a place,
    // null, or outside with the loose node it holds).
    struct LocalTag
    {
        QString name;
        int place = null;
        int loose = -1;
    };
    std::vector<LocalTag> locals;
    // The list a task expects at the end, as the source has it; null for none.
    const std::vector<Text> *expected = nullptr;
    // Nodes after the last one that are not known (see ListSource).
    std::int64_t leftOut = 0;
    Command after = Command::None;
    int matched = null; // the node equal to E that the transformation found
    int added = null;   // the node it linked in after that one
    int visited = 0;    // the nodes before this place were passed by a search
    // The node whose link the step shown stored, in the list or outside it:
    // its arrow is drawn in the step's colour. Set where a replay builds its picture.
    ListSource::Node changedLink = nullptr;

    // Walks the list from head. `after` says which command just ran.
    static ListPicture of(const ListSource &source, Command after);

    int count() const { return int(nodes.size()); }
    // Where the node `node` points to: its successor's place, or null.
    ListSource::Node nextOf(int i) const { return source->next(nodes[std::size_t(i)]); }
    const Text &valueOf(int i) const { return source->value(nodes[std::size_t(i)]); }
    // The place in the list of `node`, or null when it is not in it.
    int placeOf(ListSource::Node node) const;
    // The first node whose value equals `text` byte for byte, or null.
    int find(const Text &text) const;
    // One line on what the last command did, or an empty text.
    QString outcome() const;
};

// How two texts that differ byte for byte come near being equal, which a
// student easily misses: only in blanks at either end, or only in letter case.
enum class NearMiss { None, EndBlanks, LetterCase };
NearMiss nearMiss(const Text &a, const Text &b);

// The node's address as the diagram writes it.
QString addressText(ListSource::Node node);

// The text with its invisible characters made visible: blanks at either end,
// tabs, line breaks, other control and format characters (a byte order mark
// among them) become marks. The marks' places are flagged in `isMark` when it
// is given.
QString visibleText(const QString &text, std::vector<bool> *isMark = nullptr);

// How much of a value a screen reader hears of a node, and how much a
// tooltip shows: a tooltip is laid out whole when it shows, and 2,000
// characters make some 25 lines, at once.
constexpr qsizetype heardUpTo = 40;
constexpr qsizetype tipUpTo = 2000;

// The visible text (see visibleText) of a value's beginning: about `most`
// characters, cut between graphemes where one ends near there, otherwise
// between code points. Only that beginning is converted and marked, so a value
// of millions of characters costs what a short one does.
struct ValueBeginning
{
    QString text;
    std::vector<bool> isMark;
    bool whole = true; // the text is the whole value
};
ValueBeginning visibleBeginning(const Text &value, qsizetype most);

// A value's visible beginning of up to `most` characters, and an ellipsis
// when there is more.
QString shortenedValue(const Text &value, qsizetype most);

// A value's beginning as a screen reader says it: its invisible characters
// named in words where they stand ("pear (blank at the end)"), up to about
// heardUpTo characters.
QString heardValue(const Text &value);

// A value quoted as a step's line, a verdict or a panel says it: «text»,
// the text as `shown` gives it (by default its first heardUpTo characters);
// an empty value as Lab::emptyText() writes it.
QString quotedValue(const Text &value, const std::function<QString(const Text &)> &shown = {});
// A node by its value and address, as a step's line and a verdict name it:
// node «apple» (0x…); heard (`shown` is heardValue), by its value alone.
QString nodeText(const ListSource &source, ListSource::Node node, const std::function<QString(const Text &)> &shown = {});

// A value's visible beginning cut to `width` in `metrics`, with an ellipsis
// where the value goes on. Only a beginning is converted and measured: twice
// what fills the width at the font's average, more only while all of it fits
// (narrow letters, accents), up to a bound. Qt's elision shapes all the text
// it is given: a second for a million characters.
struct ElidedValue
{
    QString text;             // what is shown
    ValueBeginning beginning; // what it was cut from; places match
};
ElidedValue elidedValue(const Text &value, const QFontMetricsF &metrics, qreal width);

// A tooltip of `lines` of visible text (see visibleText). A tooltip breaks
// lines only at blanks, and a long run of letters would run off the screen: a
// zero-width space goes between graphemes (a value's own shows as a mark).
QString tipText(const QStringList &lines);
