#pragma once
// A check of a student's code against a task, on a thread of its own: a run
// that loops takes its step limit's time, and the window answers meanwhile.

#include "lab/Task.h"

#include <QCoreApplication>
#include <QSemaphore>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

class TaskCheck
{
    Q_DECLARE_TR_FUNCTIONS(TaskCheck)

public:
    TaskCheck(Lab::Task task, std::string source);
    // Stops the check, waiting for the test under way to end.
    ~TaskCheck();
    TaskCheck(const TaskCheck &) = delete;
    TaskCheck &operator=(const TaskCheck &) = delete;

    // The test under way, from 0.
    std::size_t test() const { return test_; }
    // Waits up to `ms` milliseconds for the check to end: true once it has.
    bool ended(int ms = 0);
    // The result, once ended.
    Lab::CheckResult take() { return std::move(result_); }

private:
    void check(const std::stop_token &stop);

    const Lab::Task task_;
    const std::string source_;
    std::atomic<std::size_t> test_ = 0;
    Lab::CheckResult result_;
    QSemaphore done_;
    bool ended_ = false;
    std::jthread thread_; // last: stopped and joined before the rest goes
};
