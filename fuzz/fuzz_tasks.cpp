// Feeds arbitrary bytes, as a teacher's task file, through its reading and,
// when it reads, checks its start code against its solution: nothing may
// crash or hang, a refusal names a line of the file, and a task read has
// what checking needs.

#include "lab/Task.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
    const auto read = Lab::readTask(text, QStringLiteral("ru"));
    if (const auto *error = std::get_if<Lab::TaskError>(&read)) {
        if (error->line < 1 || error->line > lines || error->message.isEmpty())
            std::abort();
        return 0;
    }
    const Lab::Task &task = std::get<Lab::Task>(read);
    if (task.name.empty() || task.title.isEmpty() || task.tests.empty() || task.tests.size() > Lab::mostTests)
        std::abort();
    // Small limits: a run that loops ends soon, as a long one would at the real ones.
    Lab::Limits limits;
    limits.steps = 20'000;
    limits.nodes = 1'000;
    limits.depth = 100;
    const Lab::CheckResult result = Lab::checkAgainst(task, task.start, limits);
    if (result.compiled() && result.tests.size() != task.tests.size())
        std::abort();
    for (const Lab::TestResult &t : result.tests)
        if (t.passed != t.why.isEmpty())
            std::abort();
    return 0;
}
