#include "labwindow/TaskPanel.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TaskPanel::TaskPanel(QWidget *parent) : QWidget(parent), title_(new QLabel), text_(new QLabel), tests_(new QListWidget)
{
    // A task's words are the teacher's: shown as written, never as markup.
    title_->setTextFormat(Qt::PlainText);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setWordWrap(true);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setFocusPolicy(Qt::StrongFocus);
    tests_->setAccessibleName(tr("Tests"));
    tests_->setWordWrap(true);
    tests_->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(title_);
    layout->addWidget(text_);
    layout->addWidget(tests_, 1);
    auto chosen = [this](QListWidgetItem *item) { emit testChosen(tests_->row(item)); };
    connect(tests_, &QListWidget::itemActivated, this, chosen);
    connect(tests_, &QListWidget::itemClicked, this, chosen);
    hide();
}

void TaskPanel::setTask(const Lab::Task *task)
{
    showResult({});
    setVisible(task);
    if (!task)
        return;
    title_->setText(tr("Task: %1").arg(task->title));
    text_->setText(task->text.trimmed());
    text_->setAccessibleName(title_->text());
}

QString TaskPanel::lineOf(const Lab::TestResult &test)
{
    return test.passed ? tr("✓ %1: passed").arg(test.name) : tr("✗ %1: %2").arg(test.name, test.why);
}

void TaskPanel::showResult(const Lab::CheckResult &result)
{
    tests_->clear();
    for (const Lab::TestResult &test : result.tests) {
        auto *item = new QListWidgetItem(lineOf(test), tests_);
        item->setToolTip(test.passed ? tr("Replays this test's run in the diagram.")
                                     : tr("Replays this test's run in the diagram, to see where it went wrong."));
    }
    tests_->setVisible(!result.tests.empty());
}
