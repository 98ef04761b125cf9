/*
 * Builds the diagram window and keeps its parts in step: the drawing, a find bar, labels with the
 * program's variables, and a panel that replays a command. setPicture() shows a given picture and
 * drops any replay, while setReplay() takes over a recording and lets showStep() make a picture
 * for the chosen step. Both paths end in refreshPanel(), which reads back view_->picture(), so the
 * picture must be set first. A ListPicture holds a plain pointer to its source, so that source has
 * to outlive the picture on view.
 */
#include "diagram/DiagramWindow.h"

#include "diagram/CodePanel.h"
#include "diagram/StepBar.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QSvgGenerator>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

namespace {
// The result is rich text, so the caption is escaped. The coloured box is made of non-breaking
// blanks, since plain ones would collapse. Both values go into one arg() call, which doesn't look
// for place markers inside inserted text.
QString swatch(const QColor &color, const QString &text)
{
    return QStringLiteral("<span style='background:%1'>&nbsp;&nbsp;&nbsp;&nbsp;</span> %2")
        .arg(color.name(), text.toHtmlEscaped());
}

// Marks for invisible characters go in first, then HTML characters are escaped, so a value such as
// <b> appears as typed in a rich-text label.
QString shown(const Text &text)
{
    return QStringLiteral("«%1»").arg(visibleText(fromText(text)).toHtmlEscaped());
}
} // namespace

DiagramWindow::DiagramWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(tr("Схема списка"));
    setObjectName(QStringLiteral("DiagramWindow"));
    // Closing the main window ends the program, whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);

    view_ = new DiagramView;
    auto *tools = new QToolBar;
    // The shortcut works wherever the focus is in this window. A standard key may have no binding
    // on a platform; the tooltip then keeps its default text.
    auto add = [&](const QString &text, const QKeySequence &keys, auto slot) {
        QAction *action = tools->addAction(text, this, slot);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        if (!keys.isEmpty())
            action->setToolTip(QStringLiteral("%1 (%2)").arg(text, keys.toString(QKeySequence::NativeText)));
        return action;
    };
    add(tr("Сохранить схему…"), QKeySequence::Save, [this] { askToSave(); });
    tools->addSeparator();
    add(tr("Крупнее"), QKeySequence::ZoomIn, [this] { view_->zoomIn(); });
    add(tr("Мельче"), QKeySequence::ZoomOut, [this] { view_->zoomOut(); });
    add(tr("Весь список"), QKeySequence(Qt::CTRL | Qt::Key_0), [this] { view_->zoomToFit(); });
    tools->addSeparator();
    add(tr("К head"), QKeySequence(Qt::ALT | Qt::Key_H), [this] { jumpTo(ListSource::Head); });
    add(tr("К probe"), QKeySequence(Qt::ALT | Qt::Key_P), [this] { jumpTo(ListSource::Probe); });
    add(tr("К newNode"), QKeySequence(Qt::ALT | Qt::Key_N), [this] { jumpTo(ListSource::NewNode); });
    tools->addSeparator();
    add(tr("Найти…"), QKeySequence::Find, [this] {
        // Shown before it takes the focus, because a hidden widget can't receive it. Selecting the
        // old text lets new typing replace it.
        findBar_->show();
        findText_->setFocus();
        findText_->selectAll();
    });

    // Find: a bar under the diagram.
    findBar_ = new QWidget;
    auto *findLayout = new QHBoxLayout(findBar_);
    findLayout->setContentsMargins(4, 2, 4, 2);
    auto *findLabel = new QLabel(tr("Найти узел, равный:"));
    findText_ = new QLineEdit;
    // QLineEdit stops at 32767 characters by default, which would cut a long pasted value, and
    // find() compares whole values.
    findText_->setMaxLength(INT_MAX);
    findLabel->setBuddy(findText_);
    auto *findButton = new QPushButton(tr("Найти"));
    auto *closeFind = new QPushButton(tr("Закрыть"));
    findLayout->addWidget(findLabel);
    findLayout->addWidget(findText_, 1);
    findLayout->addWidget(findButton);
    findLayout->addWidget(closeFind);
    findBar_->hide();
    connect(findText_, &QLineEdit::returnPressed, this, [this] { find(findText_->text()); });
    connect(findButton, &QPushButton::clicked, this, [this] { find(findText_->text()); });
    connect(closeFind, &QPushButton::clicked, this, [this] {
        findBar_->hide();
        view_->setFocus();
    });
    auto *escape = new QAction(findBar_);
    escape->setShortcut(Qt::Key_Escape);
    // Escape acts while the focus is inside the find bar. It clicks the close button, so both ways
    // of closing hand the focus back to the diagram.
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QAction::triggered, closeFind, &QPushButton::click);
    findBar_->addAction(escape);

    // The panel beside the diagram.
    auto *panel = new QWidget;
    auto *panelLayout = new QVBoxLayout(panel);
    variables_ = new QLabel;
    outcome_ = new QLabel;
    legend_ = new QLabel;
    status_ = new QLabel;
    for (QLabel *label : {variables_, outcome_, legend_, status_}) {
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        panelLayout->addWidget(label);
    }
    // These two labels receive HTML made with shown() and swatch(), so their format is fixed
    // instead of being guessed from the text.
    variables_->setTextFormat(Qt::RichText);
    legend_->setTextFormat(Qt::RichText);
    // Takes the spare height, so the labels stay together at the top.
    panelLayout->addStretch();
    panel->setMinimumWidth(180);

    auto *diagramAndFind = new QWidget;
    auto *middle = new QVBoxLayout(diagramAndFind);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->addWidget(view_, 1);
    middle->addWidget(findBar_);

    // The replay of the last command: its steps and its code.
    stepBar_ = new StepBar;
    stepText_ = new QLabel;
    stepText_->setWordWrap(true);
    stepText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    code_ = new CodePanel;
    replayPanel_ = new QWidget;
    auto *replayLayout = new QVBoxLayout(replayPanel_);
    replayLayout->setContentsMargins(0, 0, 0, 0);
    replayLayout->addWidget(stepBar_);
    replayLayout->addWidget(stepText_);
    // Hidden until setReplay(), since a plain picture has no steps to move through.
    replayPanel_->hide();
    code_->hide();
    connect(stepBar_, &StepBar::positionChanged, this, &DiagramWindow::showStep);
    middle->addWidget(replayPanel_);

    auto *split = new QSplitter;
    split->addWidget(diagramAndFind);
    split->addWidget(code_);
    split->addWidget(panel);
    // The diagram takes the extra width when the window grows, and dragging a splitter handle
    // can't collapse it to nothing.
    split->setStretchFactor(0, 1);
    split->setCollapsible(0, false);
    split->setSizes({560, 360, 180});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(split, 1);
    setFocusProxy(view_);
    setTabOrder(view_, stepBar_);
    resize(1100, 600);
}

// Ends any replay and shows the given picture. Its source isn't owned here, so the caller keeps it
// alive while it is on view.
void DiagramWindow::setPicture(ListPicture picture)
{
    // From here on showStep() returns at once, so a late signal from the step bar can't bring the
    // old replay back. The picture on view may still point into the replay just dropped, so it
    // must be replaced below before view_ draws again.
    replay_.reset();
    replayPanel_->hide();
    code_->hide();
    stepBar_->setPlaying(false);
    view_->setPicture(std::move(picture));
    status_->clear();
    refreshPanel();
}

// Takes ownership of a recording, which must not be null, and opens it at its last step, the state
// the command left behind.
void DiagramWindow::setReplay(std::unique_ptr<Replay> replay, ListPicture::Command command,
                              const QStringList &lines, const QString &handler)
{
    // An empty picture first: it detaches the view from the old replay's state and stops playing
    // before replay_ changes.
    setPicture(ListPicture());
    replay_ = std::move(replay);
    replayed_ = command;
    // The code panel appears only if showFunction() reports success for this handler; the steps
    // can be replayed without it.
    code_->setVisible(code_->showFunction(lines, handler));
    replayPanel_->show();
    stepBar_->setSteps(replay_->count(), replay_->leftOut(), replay_->gapAfter());
    showStep(replay_->count());
}

// Position 0 is the state before the first step, and count() the state after the last one. The
// replay moves first, because the picture, the text and the code line are all read from its
// present position.
void DiagramWindow::showStep(int k)
{
    if (!replay_)
        return;
    replay_->seek(k);
    // The marks of a transformation belong to its end.
    const bool last = k == replay_->count();
    // The list is walked anew for each position, since the links differ between steps. With
    // Command::None, of() sets no matched or added node and outcome() is empty, so earlier steps
    // don't give the result away.
    view_->setPicture(ListPicture::of(replay_->state(), last ? replayed_ : ListPicture::Command::None));
    refreshPanel();
    const QString did = replay_->describe();
    // describe() is empty at position 0, where no step has been taken yet.
    stepText_->setText(did.isEmpty() ? tr("Перед первым шагом.") : did);
    code_->highlight(replay_->line());
}

// Works from the picture on view, so during a replay the variables are those of the shown step and
// not the present ones.
void DiagramWindow::refreshPanel()
{
    const ListPicture &p = view_->picture();
    // A picture without a source has nothing to read. status_ is left alone, as it belongs to the
    // find, jump and save commands.
    if (!p.source) {
        for (QLabel *label : {variables_, outcome_, legend_})
            label->clear();
        return;
    }
    const ListSource &s = *p.source;
    variables_->setText(tr("<b>E</b> = %1<br><b>E1</b> = %2<br><b>lineNo</b> = %3<br><b>searching</b> = %4"
                           "<br><br>узлов в списке: %5")
                            .arg(shown(s.E()), shown(s.E1()))
                            .arg(s.lineNo())
                            .arg(s.searching() ? QStringLiteral("true") : QStringLiteral("false"))
                            .arg(p.count()));
    outcome_->setText(p.outcome());
    QStringList legend;
    // Node indexes start at 0 and a negative one means no such node, so a colour is explained only
    // when the diagram uses it.
    if (p.matched >= 0)
        legend << swatch(DiagramPainter::matchedColor(), tr("узел, равный E"));
    if (p.added >= 0)
        legend << swatch(DiagramPainter::addedColor(), tr("вставленный узел с E1"));
    legend_->setText(legend.join(QStringLiteral("<br>")));
}

void DiagramWindow::jumpTo(ListSource::Pointer which)
{
    // A tag is negative both for a null pointer and for one whose node isn't reachable from head,
    // such as a new node not yet linked in. The two get the same message.
    const int at = view_->picture().tags[which];
    if (at >= 0) {
        view_->focusNode(at);
        view_->setFocus();
        status_->clear();
    } else {
        status_->setText(tr("%1 не указывает на узел списка.").arg(QString::fromLatin1(ListSource::pointerName(which))));
    }
}

// Looks for the first node from head whose whole value equals the text; an empty text finds an
// empty value. Returns whether there was one.
bool DiagramWindow::find(const QString &text)
{
    const int at = view_->picture().find(toText(text));
    if (at < 0) {
        status_->setText(tr("Узла, равного «%1», нет.").arg(visibleText(text)));
        return false;
    }
    view_->focusNode(at);
    // The index starts at 0, the number shown at 1: index 4 is reported as node 5.
    status_->setText(tr("Найден узел %1.").arg(at + 1));
    return true;
}

void DiagramWindow::askToSave()
{
    // The same limit is tested in save(); the two must agree, or the dialog title would promise
    // something other than what is written.
    const bool whole = view_->picture().count() <= wholeUpTo;
    const QString title = whole ? tr("Сохранить схему")
                                : tr("Сохранить видимую часть схемы (в списке больше %L1 узлов)").arg(wholeUpTo);
    const QString fileName = QFileDialog::getSaveFileName(this, title, QStringLiteral("list.svg"),
                                                          tr("Рисунок SVG (*.svg);;Рисунок PNG (*.png)"));
    // The dialog was cancelled, so the last status message stays.
    if (fileName.isEmpty())
        return;
    status_->setText(save(fileName) ? tr("Схема сохранена.") : tr("Не удалось записать файл."));
}

// Writes SVG for a name ending in .svg, in either case, and PNG for any other name. A list of up
// to wholeUpTo nodes is laid out afresh and saved whole; a longer one is saved as the part now in
// view. Returns false if the file can't be written.
bool DiagramWindow::save(const QString &fileName)
{
    const ListPicture &picture = view_->picture();
    DiagramPainter painter(view_->font());
    QRectF part;
    int firstRow, lastRow;
    if (picture.count() <= wholeUpTo) {
        // Rows about as long as the picture is tall.
        const int columns = std::clamp(int(std::ceil(std::sqrt(picture.count() * DiagramPainter::cellHeight
                                                               / DiagramPainter::cellWidth))),
                                       view_->layout().columns(), 40);
        painter.setColumns(columns);
        part = QRectF(QPointF(0, 0), painter.size(picture.count()));
        firstRow = 0;
        // Row of the last node: 11 nodes in 5 columns end in row 10 / 5 = 2. An empty list still
        // gives row 0.
        lastRow = std::max(0, (picture.count() - 1) / columns);
    } else {
        // The visible part is measured in the view's own layout, so the painter needs the same
        // number of columns or it would draw other nodes there.
        painter.setColumns(view_->layout().columns());
        part = view_->visiblePart();
        std::tie(firstRow, lastRow) = painter.rowsIn(part, picture.count());
    }

    auto draw = [&](QPainter &p) {
        // The background is filled before the shift, while the origin is still the corner of the
        // output. The shift then brings the corner of the saved part to that origin.
        p.fillRect(QRectF(QPointF(0, 0), part.size()), Qt::white);
        p.translate(-part.topLeft());
        painter.paint(p, picture, firstRow, lastRow, -1, 1.0);
    };
    if (fileName.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(fileName);
        svg.setSize(part.size().toSize());
        // The size above is rounded to whole units; the view box keeps the exact one, so the
        // drawing's coordinates fit without a shift.
        svg.setViewBox(QRectF(QPointF(0, 0), part.size()));
        svg.setTitle(windowTitle());
        QPainter p;
        if (!p.begin(&svg))
            return false;
        draw(p);
        return p.end();
    }
    // A PNG of a long list is drawn smaller, so that it stays within 32
    // megapixels (128 MB while it is drawn).
    constexpr qreal maxPixels = 32e6;
    // The square root is there because the scale applies to both sides. A part of 8000 by 16000
    // has 128 million pixels: sqrt(32 / 128) = 0.5, giving 4000 by 8000, which is 32 million.
    // Smaller parts keep scale 1.
    const qreal scale = std::min(1.0, std::sqrt(maxPixels / (part.width() * part.height())));
    QImage image((part.size() * scale).toSize(), QImage::Format_RGB32);
    // Null when the size is empty or the memory can't be had. Otherwise the pixels start out
    // undefined, and the white fill in draw() sets them.
    if (image.isNull())
        return false;
    QPainter p(&image);
    p.scale(scale, scale);
    draw(p);
    p.end();
    return image.save(fileName, "PNG");
}

// Tries the four sides of the main window and picks the one where the largest part of the wanted
// size fits. Example: main at (100, 100) sized 800 by 600 on a 1920 by 1080 area, wanted 1100 by
// 600. The right side offers 1012 by 600, below offers 1100 by 372, left and above are too narrow;
// the result is (908, 100) sized 1012 by 600.
QRect DiagramWindow::placeBeside(const QRect &main, const QRect &available, QSize wanted)
{
    constexpr int gap = 8;
    // The room on each side of the main window.
    const QRect right(QPoint(main.right() + 1 + gap, available.top()), available.bottomRight());
    const QRect left(available.topLeft(), QPoint(main.left() - 1 - gap, available.bottom()));
    const QRect below(QPoint(available.left(), main.bottom() + 1 + gap), available.bottomRight());
    const QRect above(available.topLeft(), QPoint(available.right(), main.top() - 1 - gap));
    // The smallest window worth placing beside rather than over the main one.
    const QSize least(360, 240);
    QRect best;
    qint64 bestArea = -1;
    for (const QRect &room : {right, below, left, above}) {
        // Also drops sides where the main window reaches or crosses the area's edge, whose width
        // or height is then zero or negative.
        if (room.width() < least.width() || room.height() < least.height())
            continue;
        const QSize size = wanted.boundedTo(room.size());
        const qint64 area = qint64(size.width()) * size.height();
        // On a tie the earlier side stays, so a window that fits whole everywhere goes to the
        // right, then below, left, above.
        if (area <= bestArea)
            continue;
        bestArea = area;
        // Near the main window: level with it beside, aligned with it above or below.
        QPoint at;
        if (room == right || room == left) {
            at.setX(room == right ? room.left() : room.right() + 1 - size.width());
            // The size was bounded by the room, so the upper limit can't fall below the lower one,
            // which std::clamp requires.
            at.setY(std::clamp(main.top(), room.top(), room.bottom() + 1 - size.height()));
        } else {
            at.setX(std::clamp(main.left(), room.left(), room.right() + 1 - size.width()));
            at.setY(room == below ? room.top() : room.bottom() + 1 - size.height());
        }
        best = QRect(at, size);
    }
    if (bestArea >= 0)
        return best;
    // No room beside it: over it, within the screen.
    const QSize size = wanted.boundedTo(available.size());
    // The top right corner of the area, where the size bounded above fits whole.
    return QRect(QPoint(available.right() + 1 - size.width(), available.top()), size);
}
