#include "labwindow/TaskCheck.h"

#include <new>
#include <system_error>

TaskCheck::TaskCheck(Lab::Task task, std::string source) : task_(std::move(task)), source_(std::move(source))
{
    try {
        thread_ = std::jthread([this](const std::stop_token &stop) { check(stop); });
    } catch (const std::system_error &) {
        // No thread to be had (the system is short of memory): checked here,
        // the window waiting, rather than not at all.
        check({});
    }
}

TaskCheck::~TaskCheck() = default; // the thread is asked to stop and joined

void TaskCheck::check(const std::stop_token &stop)
{
    try {
        result_ = Lab::checkAgainst(task_, source_, {}, [&](std::size_t test) {
            test_ = test;
            return !stop.stop_requested();
        });
    } catch (const std::bad_alloc &) {
        result_ = {};
        result_.notChecked = tr("The system's memory ran out during the check. Close some programs and check again.");
    }
    done_.release();
}

bool TaskCheck::ended(int ms)
{
    if (!ended_)
        ended_ = done_.tryAcquire(1, ms);
    return ended_;
}
