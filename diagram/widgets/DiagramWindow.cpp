#include "diagram/widgets/DiagramWindow.h"

#include "diagram/widgets/Accessible.h"

#include "diagram/widgets/CodePanel.h"
#include "diagram/widgets/HelpWindow.h"
#include "diagram/widgets/DiagramSaving.h"
#include "diagram/widgets/ReplayPanel.h"
#include "diagram/widgets/StackingSplitter.h"
#include "diagram/widgets/StepBar.h"
#include "diagram/widgets/ToolRows.h"
#include "platform/Application.h"
#include "platform/Forms.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
QString swatch(const QColor &color, const QString &text)
{
    return QStringLiteral("<span style='background:%1'>&nbsp;&nbsp;&nbsp;&nbsp;</span> %2")
        .arg(color.name(), text.toHtmlEscaped());
}

// A value, cut to the panel's room, quoted as everywhere (an empty one so too).
QString quoted(const Text &value, const QFontMetricsF &metrics, qreal room)
{
    return quotedValue(value, [&](const Text &v) { return elidedValue(v, metrics, room).text; }).toHtmlEscaped();
}
} // namespace

DiagramWindow::DiagramWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(tr("List diagram"));
    setObjectName(QStringLiteral("DiagramWindow"));
    // Closing the main window ends the program, whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);

    view_ = new DiagramView;
    QWidget *tools = createTools();
    auto *diagramAndFind = new QWidget;
    auto *middle = new QVBoxLayout(diagramAndFind);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->addWidget(view_, 1);
    middle->addWidget(createFindBar());
    middle->addWidget(createReplayPanel());
    QWidget *panel = createPanel();

    // The code above the variables, in a column beside the diagram, or
    // under it when the window is too narrow for both. The variables scroll
    // rather than hold the window tall.
    panelScroll_ = new QScrollArea;
    panelScroll_->setWidget(panel);
    panelScroll_->setWidgetResizable(true);
    panelScroll_->setFrameShape(QFrame::NoFrame);
    panelScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panelScroll_->setFocusPolicy(Qt::NoFocus); // the labels are read, not typed in
    panelScroll_->setMinimumWidth(panel->minimumWidth() + panelScroll_->verticalScrollBar()->sizeHint().width());
    // News in the status line stays in sight as the panel's room settles
    // (its lines wrapped, the window resized), until the next step.
    connect(panelScroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (statusNew_)
            panelScroll_->ensureWidgetVisible(status_);
    });
    // Narrower, the code would show little more than its line numbers.
    code_->setMinimumWidth(codeWidth(28));
    column_ = new QSplitter(Qt::Vertical);
    column_->addWidget(code_);
    column_->addWidget(panelScroll_);
    column_->setCollapsible(1, false);
    column_->setStretchFactor(0, 1);
    column_->setSizes({360, 240});
    connect(column_, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = column_->sizes();
        if (!split_->beside() && sizes[0] + sizes[1] > 0)
            codeShare_[column_->orientation() == Qt::Horizontal] = qreal(sizes[0]) / (sizes[0] + sizes[1]);
    });

    split_ = new StackingSplitter;
    split_->addWidget(diagramAndFind);
    split_->addWidget(column_);
    split_->setStretchFactor(0, 1);
    split_->setCollapsible(0, false);
    // The code comes under the diagram only where a node is left in sight;
    // zoomed in, the code keeps its room, but for what a step's rows want
    // (below), and the larger diagram scrolls.
    split_->setFirstShortUnder([this](int width) { return level_ > 1 ? 0 : shortOfFirstRow(width); });
    // A replay's step in sight: the column gives up its room for three rows
    // of nodes (a node, one outside the list beside it, the next). As many
    // at every step, so that the step bar stays put.
    split_->setFirstWantsUnder([this](int) {
        return replay() ? view_->heightShowingRows(3) + split_->widget(0)->height() - view_->height() : 0;
    });
    split_->setSecondExtent(Qt::Horizontal, columnExtent_[1][0]);
    split_->setSecondExtent(Qt::Vertical, columnExtent_[0][0]);
    fitColumn();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(split_, 1);
    setFocusProxy(view_);
    setTabOrder(view_, replayPanel_->stepBar());
    for (QWidget *w : std::initializer_list<QWidget *>{view_, code_, replayPanel_->stepText(), replayPanel_->stepBar(),
                                                       variables_, outcome_, legend_, status_})
        zoomed_.emplace_back(w, w->font());
    // Ctrl+wheel over any of its controls, all made by now, is the one zoom.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    resize(1100, 600);
}

void DiagramWindow::addTool(QAction *action)
{
    // Before Help, which stays the last.
    const QList<QAction *> actions = tools_->actions();
    tools_->insertAction(actions.isEmpty() ? nullptr : actions.back(), action);
    addAction(action);
}

QWidget *DiagramWindow::createTools()
{
    // In groups, each a bar: where the window is narrow, a group goes to a
    // row of its own rather than behind an extension.
    auto *rows = new QWidget;
    auto *layout = new ToolRows(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    QToolBar *tools = nullptr;
    auto group = [&] {
        tools = new QToolBar;
        layout->addWidget(tools);
    };
    // Each tool runs guarded: running out of memory in one shows the error box.
    auto add = [&](const QString &text, const QKeySequence &keys, auto slot) {
        QAction *action = tools->addAction(text, this, [this, slot] { view_->runGuarded(slot); });
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        if (!keys.isEmpty())
            action->setToolTip(QStringLiteral("%1 (%2)").arg(text, keys.toString(QKeySequence::NativeText)));
        return action;
    };
    group();
    add(tr("Save diagram…"), QKeySequence::Save, [this] {
        // The file dialog is a window of its own, with a thread that lists the folder.
        Memory::ensureRoomForWindow(screen());
        askToSave();
    });
    group();
    // One zoom for the diagram and the texts beside it, for a projector.
    QAction *larger = add(tr("Zoom in"), QKeySequence::ZoomIn, [this] { zoomBy(DiagramView::zoomStep); });
    // Ctrl+= too: where "+" is a shifted "=", Ctrl++ is typed as Ctrl+=.
    larger->setShortcuts({QKeySequence::keyBindings(QKeySequence::ZoomIn).value(0), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    add(tr("Zoom out"), QKeySequence::ZoomOut, [this] { zoomBy(1 / DiagramView::zoomStep); });
    add(tr("Actual size"), QKeySequence(Qt::CTRL | Qt::Key_0), [this] { resetZoom(); });
    add(tr("Whole list"), QKeySequence(Qt::CTRL | Qt::Key_L), [this] { view_->zoomToFit(); });
    group();
    // Named after the pointers once a list is shown.
    for (const auto &[which, key] : {std::pair{ListSource::Head, Qt::Key_H}, std::pair{ListSource::Probe, Qt::Key_P},
                                     std::pair{ListSource::NewNode, Qt::Key_N}})
        jumps_.emplace_back(add(QString(), QKeySequence(Qt::ALT | key), [this, which = which] { jumpTo(which); }),
                            which);
    group();
    add(tr("Find…"), QKeySequence::Find, [this] {
        findBar_->show();
        findText_->setFocus();
        findText_->selectAll();
    });
    tools->addSeparator();
    add(tr("Help"), QKeySequence::HelpContents, [this] { Application.Guarded([this] { HelpWindow::open(this); }); });
    tools_ = tools;
    return rows;
}

QWidget *DiagramWindow::createFindBar()
{
    // Find: a bar under the diagram; Escape closes it.
    findBar_ = new QWidget;
    auto *findLayout = new QHBoxLayout(findBar_);
    findLayout->setContentsMargins(4, 2, 4, 2);
    auto *findLabel = new QLabel(tr("Find a node equal to:"));
    findText_ = new QLineEdit;
    findText_->setMaxLength(INT_MAX);
    findLabel->setBuddy(findText_);
    auto *findButton = new QPushButton(tr("Find"));
    auto *closeFind = new QPushButton(tr("Close"));
    findLayout->addWidget(findLabel);
    findLayout->addWidget(findText_, 1);
    findLayout->addWidget(findButton);
    findLayout->addWidget(closeFind);
    findBar_->hide();
    auto findTyped = [this] { view_->runGuarded([this] { find(findText_->text()); }); };
    connect(findText_, &QLineEdit::returnPressed, this, findTyped);
    connect(findButton, &QPushButton::clicked, this, findTyped);
    connect(closeFind, &QPushButton::clicked, this, [this] {
        findBar_->hide();
        view_->setFocus();
    });
    auto *escape = new QAction(findBar_);
    escape->setShortcut(Qt::Key_Escape);
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QAction::triggered, closeFind, &QPushButton::click);
    findBar_->addAction(escape);
    return findBar_;
}

QWidget *DiagramWindow::createPanel()
{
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
    variables_->setTextFormat(Qt::RichText);
    legend_->setTextFormat(Qt::RichText);
    Accessible::announcing(status_);
    panelLayout->addStretch();
    panel->setMinimumWidth(180);
    return panel;
}

QWidget *DiagramWindow::createReplayPanel()
{
    // The replay of the last command: its steps, and its code in the column.
    code_ = new CodePanel;
    code_->hide();
    replayPanel_ = new ReplayPanel(view_, code_);
    connect(replayPanel_->stepBar(), &StepBar::told, this, &DiagramWindow::tell);
    connect(replayPanel_, &ReplayPanel::stepShown, this, [this] {
        refreshPanel();
        emit stepShown();
    });
    return replayPanel_;
}

void DiagramWindow::zoomBy(qreal factor)
{
    // One level for all: the diagram moves by what the level moved, so that a
    // clamped step does not set the two apart.
    const qreal level = std::clamp(level_ * factor, DiagramView::minZoom, DiagramView::maxZoom);
    const qreal ratio = level / level_;
    view_->setZoom(view_->zoom() * ratio);
    level_ = level;
    setTextZoom(std::clamp(level_, minTextZoom, maxTextZoom));
    fitColumn();
    turnColumn();
    grow(ratio);
    emit zoomed(level_);
}

void DiagramWindow::grow(qreal ratio)
{
    // Zoomed in, the window grows by as much, as far as its screen lets it:
    // a larger picture in the same window would show less of the step.
    // One the user has maximised, or that is not shown, keeps its size.
    if (ratio <= 1 || !isVisible() || isMaximized() || isFullScreen() || !screen() || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    const QSize framing(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QRect area = TForm::KeptArea(*screen());
    const QSize wanted = (QSizeF(size()) * ratio).toSize().boundedTo(area.size() - framing).expandedTo(size());
    if (wanted == size())
        return;
    const QRect outer(geometry().topLeft() - QPoint(frame.left(), frame.top()), wanted + framing);
    TForm::SetFrameGeometry(this, frame, TForm::OnScreen(outer, area));
}

void DiagramWindow::resetZoom()
{
    level_ = 1.0;
    view_->setZoom(1.0);
    setTextZoom(1.0);
    fitColumn();
    turnColumn();
    emit zoomed(level_);
}

void DiagramWindow::zoomTo(qreal level)
{
    if (level == 1.0)
        resetZoom();
    else if (level != level_)
        zoomBy(level / level_);
}

void DiagramWindow::setTextZoom(qreal zoom)
{
    if (zoom == textZoom_)
        return;
    // The column grows with its text, beside the diagram or under it.
    for (auto &byCode : columnExtent_)
        for (int &extent : byCode)
            extent = qRound(extent * zoom / textZoom_);
    for (const Qt::Orientation way : {Qt::Vertical, Qt::Horizontal})
        split_->setSecondExtent(way, qRound(split_->secondExtent(way) * zoom / textZoom_));
    textZoom_ = zoom;
    // The diagram is scaled as it is painted; the texts beside it get larger fonts.
    for (const auto &[widget, font] : zoomed_) {
        if (widget == view_)
            continue;
        QFont larger = font;
        if (font.pointSizeF() > 0)
            larger.setPointSizeF(font.pointSizeF() * zoom);
        else
            larger.setPixelSize(std::max(1, qRound(font.pixelSize() * zoom)));
        widget->setFont(larger);
    }
    // Zoomed in, the code keeps room for the statement of the step, wrapped.
    code_->setKeepsStatement(zoom > 1);
    // The values in the texts are cut to widths of the new font; a question
    // or a verdict in the step's line stays as it is.
    refreshPanel();
    replayPanel_->sayStepAgain();
    // The statement stays in sight in the larger or smaller code.
    code_->highlight(code_->highlighted());
}

bool DiagramWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+wheel over any part of the window is the one zoom, taken before
    // the control under the mouse (the slider, the speed, a scroll bar)
    // makes a step or a page of it.
    // The values are cut to the panel's width: again when it changes.
    if (watched == panelScroll_ && event->type() == QEvent::Resize
        && static_cast<QResizeEvent *>(event)->oldSize().width() != panelScroll_->width())
        refreshPanel();
    if (watched == column_ && event->type() == QEvent::Resize)
        turnColumn();
    if (event->type() != QEvent::Wheel || !watched->isWidgetType() || !isAncestorOf(static_cast<QWidget *>(watched)))
        return QWidget::eventFilter(watched, event);
    auto *wheel = static_cast<QWheelEvent *>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier))
        return QWidget::eventFilter(watched, event);
    if (const int delta = wheel->angleDelta().y(); delta != 0)
        view_->runGuarded([&] { zoomBy(delta > 0 ? DiagramView::zoomStep : 1 / DiagramView::zoomStep); });
    return true;
}

void DiagramWindow::setPicture(ListPicture picture, bool looseRow)
{
    replayPanel_->setReplay(nullptr);
    view_->setLooseRow(looseRow);
    showCode(false);
    view_->setPicture(std::move(picture));
    status_->clear();
    refreshPanel();
}

void DiagramWindow::setReplay(SteppedRun *replay, const QStringList &lines, const QString &handler)
{
    setPicture(ListPicture());
    showCode(code_->showFunction(lines, handler));
    view_->setLooseRow(true);
    replayPanel_->setReplay(replay);
    // The replay's controls and the row kept above the list take height the
    // column under the diagram may then have to give back.
    fitColumn();
}

void DiagramWindow::showCode(bool shown)
{
    if (code_->isHidden() != shown)
        return;
    // The column is as large as it last was with the code, or without it:
    // the code needs the room, the variables alone do not.
    for (const Qt::Orientation way : {Qt::Vertical, Qt::Horizontal}) {
        int *extent = columnExtent_[way == Qt::Horizontal];
        extent[!shown] = split_->secondExtent(way);
        split_->setSecondExtent(way, extent[shown]);
    }
    code_->setVisible(shown);
    fitColumn();
    turnColumn(shown);
}

int DiagramWindow::codeWidth(int characters) const
{
    return QFontMetrics(code_->font()).horizontalAdvance(QString(characters, u'0'))
           + code_->verticalScrollBar()->sizeHint().width() + 2 * code_->frameWidth();
}

int DiagramWindow::shortOfFirstRow(int width) const
{
    const QSize least = view_->minimumSizeHint().expandedTo(view_->minimumSize());
    return std::max(0, view_->heightShowingFirstRow(width) - least.height());
}

void DiagramWindow::fitColumn()
{
    // Beside the column, the diagram needs a node's width at the zoom (the
    // one the keys set: "the whole list" fits it to the room it has); beside
    // the diagram, the code needs 36 of its characters, enough for most of
    // the statements unwrapped.
    const DiagramPainter::Cells &cells = view_->painter().cells();
    const int nodeWidth = int(std::ceil((cells.width() - cells.arrowGap + 2 * cells.margin) * level_))
                          + view_->verticalScrollBar()->sizeHint().width() + 2 * view_->frameWidth();
    split_->setNeeds(nodeWidth, code_->isHidden() ? panelScroll_->widget()->minimumWidth() : codeWidth(36));
}

void DiagramWindow::turnColumn(bool anew)
{
    // Under the diagram, the code and the variables side by side where both
    // fit, the code the wider: the window's height is left to the diagram.
    // There, the two keep their shares as the window's size changes.
    const bool under = !split_->beside();
    const int least = codeWidth(28) + column_->handleWidth() + qRound(panelScroll_->minimumWidth() * std::max(textZoom_, 1.0));
    const Qt::Orientation way = under && !code_->isHidden() && column_->width() >= least ? Qt::Horizontal : Qt::Vertical;
    const bool turned = anew || way != column_->orientation() || under != columnUnder_;
    column_->setOrientation(way);
    columnUnder_ = under;
    if (code_->isHidden())
        return; // the variables alone
    if (under) {
        const int room = (way == Qt::Horizontal ? column_->width() : column_->height()) - column_->handleWidth();
        const int code = qRound(room * codeShare_[way == Qt::Horizontal]);
        column_->setSizes({code, room - code});
    } else if (turned) {
        column_->setSizes({360, 240});
    }
}

void DiagramWindow::nameTools(const ListSource &source)
{
    for (const auto &[action, which] : jumps_) {
        const QString text = tr("To %1").arg(source.name(which));
        if (action->text() == text)
            continue;
        action->setText(text);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(text, action->shortcut().toString(QKeySequence::NativeText)));
    }
}

void DiagramWindow::refreshPanel()
{
    statusNew_ = false;
    const ListPicture &p = view_->picture();
    if (!p.source) {
        for (QLabel *label : {variables_, outcome_, legend_})
            label->clear();
        return;
    }
    const ListSource &s = *p.source;
    nameTools(s);
    // The label lays its text out whole at every step, and wraps between
    // words only: E and E1 are cut to the panel's width, and are in the
    // tooltip as far as a tooltip holds them. The width is the scroll area's
    // less its scroll bar, whether that shows or not: a value cut shorter
    // or longer as the bar comes and goes would take it away or bring it back.
    const QWidget *panel = variables_->parentWidget();
    const QMargins margins = panel->layout()->contentsMargins();
    const QFontMetricsF metrics(variables_->font());
    const int width = std::max(panel->minimumWidth(),
                               panelScroll_->width() - panelScroll_->verticalScrollBar()->sizeHint().width());
    const qreal room = width - margins.left() - margins.right() - metrics.horizontalAdvance(QStringLiteral("«»"));
    const QString e = elidedValue(s.E(), metrics, room).text, e1 = elidedValue(s.E1(), metrics, room).text; // for the tooltip
    // Each one substitution: a value holding "%2" stays as it is.
    auto variable = [](Unit1::Variable which, const QString &value) {
        return QStringLiteral("<b>%1</b> = %2<br>").arg(ListSource::name(which), value);
    };
    // The program's own scalar locals and parameters, then the pointer
    // locals (a student's among them), by the value of the node each holds.
    QString locals;
    for (const ListSource::LocalValue &l : s.localValues())
        locals += QStringLiteral("<b>%1</b> = %2<br>")
                      .arg(l.name.toHtmlEscaped(),
                           l.text ? quoted(*l.text, metrics, room) + QLatin1Char(' ') + l.note.toHtmlEscaped()
                                  : l.value.toHtmlEscaped());
    for (const ListPicture::LocalTag &l : p.locals) {
        const ListSource::Node node = l.place >= 0 ? p.nodes[std::size_t(l.place)]
                                      : l.loose >= 0 ? p.loose[std::size_t(l.loose)]
                                                     : nullptr;
        locals += QStringLiteral("<b>%1</b> → %2<br>")
                      .arg(l.name.toHtmlEscaped(), node ? quoted(s.value(node), metrics, room)
                                                        : QStringLiteral("null"));
    }
    // Spaced as the legend's lines are, whose swatches make them taller: in
    // a face with little leading (as under Wine) the bold names would
    // otherwise all but touch.
    variables_->setText(QStringLiteral("<div style='line-height:125%'>")
                        + variable(Unit1::VariableE, quoted(s.E(), metrics, room)) + variable(Unit1::VariableE1, quoted(s.E1(), metrics, room))
                        + variable(Unit1::VariableLineNo, QString::number(s.lineNo()))
                        + variable(Unit1::VariableSearching, s.searching() ? QStringLiteral("true") : QStringLiteral("false"))
                        + locals + QStringLiteral("<br>")
                        + (p.leftOut > 0 ? tr("nodes in the list: %L1, of which %L2 are drawn")
                                               .arg(qint64(p.count()) + p.leftOut)
                                               .arg(p.count())
                                         : tr("nodes in the list: %1").arg(p.count()))
                        + QStringLiteral("</div>"));
    const QString eTip = shortenedValue(s.E(), tipUpTo), e1Tip = shortenedValue(s.E1(), tipUpTo);
    variables_->setToolTip(
        e == eTip && e1 == e1Tip
            ? QString()
            : tipText({QStringLiteral("%1 = «%2»").arg(ListSource::name(Unit1::VariableE), eTip),
                       QStringLiteral("%1 = «%2»").arg(ListSource::name(Unit1::VariableE1), e1Tip)}));
    outcome_->setText(p.outcome());
    legend_->setText(legend(view_->painter().colors()));
}

QString DiagramWindow::legend(const Colors::Scheme &colors, const std::vector<ListSource::Node> *values) const
{
    const ListPicture &p = view_->picture();
    QStringList lines;
    if (p.matched >= 0)
        lines << swatch(colors.matched, tr("the node equal to E"));
    if (p.added >= 0)
        lines << swatch(colors.added, tr("the node linked in, holding E1"));
    if (p.visited > 0)
        lines << swatch(colors.visited, tr("a node the search has passed"));
    if (int(p.loose.size()) > (p.freed >= 0 ? 1 : 0))
        lines << swatch(colors.loose, tr("a node outside the list, held by a pointer"));
    if (p.freed >= 0)
        lines << swatch(colors.freed, tr("a node just freed: its memory is no longer the program's"));
    if (p.freedInList >= 0)
        lines << swatch(colors.freed, tr("a node the list still leads to, though it was freed: its memory is no longer the program's"));
    // What each pointer is for, by its tag's colour, in the program's own commands.
    if (p.source)
        for (int k = 0; k < ListSource::PointerCount; ++k)
            if (const QString job = p.source->job(ListSource::Pointer(k)); !job.isEmpty())
                lines << swatch(colors.tag[k], job);
    // The marks: all of them on screen, those the values have in a saved picture.
    struct Mark
    {
        bool (*shows)(QChar mark);
        QString said;
    };
    const Mark marks[] = {
        {[](QChar m) { return m == QChar(0x2423); }, tr("␣ a blank at either end")},
        {[](QChar m) { return m == QChar(0x21E5); }, tr("⇥ a tab")},
        {[](QChar m) { return m == QChar(0x21B5); }, tr("↵ a line break")},
        {[](QChar m) { return m == QChar(0x237D); }, tr("⍽ a no-break space")},
        {[](QChar m) { return (m >= QChar(0x2400) && m <= QChar(0x241F)) || m == QChar(0x2421); },
         tr("␀–␟ and ␡ control characters")},
        {[](QChar m) { return m == QChar(0x00A4); }, tr("¤ any other invisible character")},
    };
    std::vector<bool> used(std::size(marks), !values);
    bool empty = !values;
    for (std::size_t i = 0; values && i < values->size(); ++i) {
        const Text &value = p.source->value((*values)[i]);
        empty = empty || value.empty();
        // As far as a box shows it.
        const ValueBeginning shown = visibleBeginning(value, 64);
        for (qsizetype c = 0; c < shown.text.size(); ++c)
            if (shown.isMark[std::size_t(c)])
                for (std::size_t m = 0; m < std::size(marks); ++m)
                    used[m] = used[m] || marks[m].shows(shown.text[c]);
    }
    QStringList said;
    for (std::size_t m = 0; m < std::size(marks); ++m)
        if (used[m])
            said << marks[m].said;
    if (!said.isEmpty() || empty)
        lines << (said.isEmpty() ? tr("(empty) an empty value.")
                  : empty        ? tr("Marks in values: %1; (empty) an empty value.").arg(said.join(QStringLiteral(", ")))
                                 : tr("Marks in values: %1.").arg(said.join(QStringLiteral(", "))))
                     .toHtmlEscaped();
    return lines.join(QStringLiteral("<br>"));
}

void DiagramWindow::tell(const QString &text)
{
    status_->setText(text);
    // Under the variables and the legend, it may be below the panel's part
    // in sight: scrolled to, laid out with its new text first.
    statusNew_ = true;
    if (QLayout *layout = status_->parentWidget()->layout())
        layout->activate();
    panelScroll_->ensureWidgetVisible(status_);
    Accessible::announce(status_);
}

void DiagramWindow::jumpTo(ListSource::Pointer which)
{
    const ListPicture &picture = view_->picture();
    const int at = picture.tags[which], loose = picture.looseTags[which];
    // A node outside the list that is drawn has a place past the list's.
    const int place = at >= 0 ? at : at == ListPicture::outside && loose >= 0 && picture.count() + loose < view_->places() ? picture.count() + loose : -1;
    if (place >= 0) {
        view_->focusNode(place);
        view_->setFocus();
        status_->clear();
    } else if (at == ListPicture::null) {
        tell(tr("%1 is null.").arg(ListSource::name(which)));
    } else if (at == ListPicture::notKept) {
        tell(tr("%1 points to a node of the old list beyond the %L2 drawn.")
                             .arg(ListSource::name(which))
                             .arg(view_->picture().count()));
    } else {
        tell(tr("%1 points to no node of the list.").arg(ListSource::name(which)));
    }
}

bool DiagramWindow::find(const QString &text)
{
    const int at = view_->picture().find(toText(text));
    if (at < 0) {
        tell(tr("No node equals «%1».").arg(visibleText(text)));
        return false;
    }
    view_->focusNode(at);
    tell(tr("Found node %1.").arg(at + 1));
    return true;
}

void DiagramWindow::askToSave()
{
    const bool whole = view_->picture().count() <= wholeUpTo;
    const auto say = [this](const QString &text) { tell(text); };
    if (const auto chosen = DiagramSaving::ask(this, whole, wholeUpTo, say))
        save(chosen->fileName, chosen->pixelRatio);
}

bool DiagramWindow::save(const QString &fileName, int pixelRatio)
{
    // The picture explains itself on a slide: the step it shows with its
    // statement and line, and the legend.
    QString step;
    if (const SteppedRun *replay = replayPanel_->replay()) {
        step = tr("Step %1 of %2: %3")
                   .arg(replay->position())
                   .arg(replay->count())
                   .arg(replayPanel_->stepText()->text().toHtmlEscaped())
               + QStringLiteral("<br>");
        if (const QString statement = code_->highlightedText(); !statement.isEmpty())
            step += tr("Line %1: %2").arg(code_->highlighted()).arg(QStringLiteral("<code>%1</code>").arg(statement.toHtmlEscaped()))
                    + QStringLiteral("<br>");
    }
    const ListPicture &p = view_->picture();
    const DiagramSaving::Outcome outcome = DiagramSaving::save(
        *view_, wholeUpTo, windowTitle(),
        [&](const Colors::Scheme &colors, int first, int end) {
            std::vector<ListSource::Node> values(p.loose.begin(), p.loose.end());
            values.insert(values.end(), p.nodes.begin() + first, p.nodes.begin() + end);
            return step + legend(colors, &values);
        },
        fileName, pixelRatio);
    tell(outcome.said);
    return outcome.saved;
}
