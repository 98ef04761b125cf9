#pragma once
// Helpers shared by the widget tests.

#include "ListValues.h"
#include "diagram/widgets/UnitDiagram.h"
#include "platform/Application.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QOperatingSystemVersion>
#include <QTest>

#include <memory>
#include <vector>

// A check this machine cannot run is skipped, saying so; on Linux CI, whose
// machine the test command sets up for every check, it fails instead.
#define LISTLAB_SKIP_OFF_CI(reason)                                                                 \
    do {                                                                                            \
        if (qEnvironmentVariableIsSet("CI")                                                         \
            && QOperatingSystemVersion::currentType() != QOperatingSystemVersion::Windows)           \
            QFAIL(reason " (CI's machine must run this check)");                                    \
        QSKIP(reason);                                                                              \
    } while (false)

// Starts the application object the way the program does, then runs the tests.
#define LISTLAB_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char *argv[])                                                                \
    {                                                                                               \
        Application.Initialize(argc, argv);                                                         \
        int rc;                                                                                     \
        {                                                                                           \
            TestClass tc;                                                                           \
            rc = QTest::qExec(&tc, argc, argv);                                                     \
        }                                                                                           \
        Application.Finalize();                                                                     \
        return rc;                                                                                  \
    }

inline std::vector<Text> texts(const QStringList &list)
{
    std::vector<Text> out;
    for (const QString &s : list)
        out.push_back(toText(s));
    return out;
}

using namespace Unit1;

// A fresh, shown window with an empty list, as after start-up.
struct FreshForm
{
    std::unique_ptr<TForm1> form;

    FreshForm()
    {
        emptyList();
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    ~FreshForm() { Form1 = nullptr; }
    TForm1 *operator->() const { return form.get(); }
};

// Takes the error boxes the application object would show, and records what
// they said, for as long as it lives.
struct ErrorBoxes
{
    QStringList titles, messages;

    ErrorBoxes()
    {
        Application.OnException = [this](const QString &title, const QString &message) {
            titles << title;
            messages << message;
        };
    }
    ~ErrorBoxes() { Application.OnException = nullptr; }
    ErrorBoxes(const ErrorBoxes &) = delete;
    ErrorBoxes &operator=(const ErrorBoxes &) = delete;
};

