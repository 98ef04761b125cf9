#include "labwindow/TaskPanel.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TaskPanel::TaskPanel(QWidget *parent) : QWidget(parent), text_(new QLabel), tests_(new QListWidget)
{
    // A task's text is the teacher's: shown as written, never as markup.
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setFocusPolicy(Qt::StrongFocus);
    tests_->setAccessibleName(tr("Tests"));
    tests_->setWordWrap(true);
    tests_->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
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
    text_->setText(tr("Task: %1").arg(task->title) + QStringLiteral("\n") + task->text.trimmed());
    text_->setAccessibleName(tr("Task: %1").arg(task->title));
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
