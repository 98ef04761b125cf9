#pragma once
// The task a student works on, above the code: its title and text, and after
// a check (F6) a line for each test, passed or what differs; a click, or
// Return, on a test replays the code's run of it.

#include "lab/Task.h"

#include <QWidget>

class QLabel;
class QListWidget;

class TaskPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TaskPanel(QWidget *parent = nullptr);

    // Shows `task`; none hides the panel.
    void setTask(const Lab::Task *task);
    // Lists each test's result; an empty result clears the list.
    void showResult(const Lab::CheckResult &result);
    QLabel *title() const { return title_; }
    QLabel *text() const { return text_; }
    QListWidget *tests() const { return tests_; }
    // The line said of a test: its name, and why it failed.
    static QString lineOf(const Lab::TestResult &test);

signals:
    void testChosen(int index);

private:
    QLabel *title_;
    QLabel *text_;
    QListWidget *tests_;
};
