#pragma once
// The application object: starts the toolkit, creates forms, runs the message
// loop, and turns an exception that escapes an event handler into an error box.

#include "platform/Memory.h"
#include "platform/System.h"

#include <QObject>
#include <QCommandLineParser>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QApplication;
class QWidget;

// Tells whoever listens that an event handler starts or has ended (its tasks
// and error box included), and which control raised it.
class HandlerEvents : public QObject
{
    Q_OBJECT
signals:
    void started(QObject *sender);
    void ended(QObject *sender);
};

class TApplication
{
public:
    TApplication();
    ~TApplication();

    // Starts the toolkit. Without any display to show a window on, prints one
    // line that says how to start the program under a virtual display, and exits.
    void Initialize(int &argc, char **argv);
    // Answers --help (with `description`, marked by QT_TRANSLATE_NOOP in the
    // context "TApplication") and --version on the terminal, as Qt programs
    // do, and exits; so too a tool without a window, which adds its options
    // and returns an exit status when the command line asked for it (told
    // what the parser could not read, if anything). Returns for any other
    // command line.
    struct CommandLineTool
    {
        std::function<void(QCommandLineParser &)> addOptions;
        std::function<std::optional<int>(const QCommandLineParser &, const QString &unread)> answer;
    };
    static void AnswerCommandLine(int &argc, char **argv, const char *description, const CommandLineTool &tool = {});

    // Creates a form, stores it in `ref` and keeps it until exit. The first form
    // created is the main window.
    template <class TFormClass>
    void CreateForm(TFormClass *&ref)
    {
        auto form = std::make_unique<TFormClass>();
        ref = form.get();
        adoptForm(std::move(form));
    }

    // Shows the main window and dispatches messages until it is closed, then
    // finalises.
    int Run();

    // Destroys the forms and the toolkit; Run does this when the loop ends.
    void Finalize();

    // Runs an event handler of `sender` under the busy cursor, then the tasks
    // it left for its end (AfterHandler). An exception it throws, or one a task
    // throws, is shown in an error box and goes no further, so the message
    // loop carries on.
    void Dispatch(QObject *sender, const std::function<void()> &handler) noexcept;
    // Runs a user's action that is no command of the program (a tool of another
    // window): an exception it throws is shown in the error box and goes no
    // further, as Qt's code that called the action cannot unwind.
    void Guarded(const std::function<void()> &action) noexcept;
    HandlerEvents Handlers;
    // Whether an event handler is running now.
    bool InHandler() const { return handlerDepth_ > 0; }

    // Runs `task` once: when the event handler now running ends, before any
    // error box, or else when control returns to the message loop. It is told
    // whether the handler failed (or a task before it did), so that it can
    // drop what the handler left half done. Dropped if `owner` is destroyed first.
    void AfterHandler(QObject *owner, std::function<void(bool handlerFailed)> task);

    // Shows the message of the exception in an error box titled with Title(),
    // or gives title and message to OnException when that is set. The reserve
    // is given back while it shows; title and messages are made in advance.
    void ShowException(std::exception_ptr error) noexcept;
    std::function<void(const QString &title, const QString &message)> OnException;

    // The program file's name without folder and extension, with the first
    // letter in upper case and every other in lower case.
    QString Title() const;
    static QString TitleFromPath(const QString &programPath);

    QWidget *MainForm() const;

private:
    void adoptForm(std::unique_ptr<QWidget> form);
    // Runs the tasks left; the first exception a task throws goes to `error`.
    void runAfterHandler(std::exception_ptr &error) noexcept;
    QString messageOf(std::exception_ptr error) const;

    std::unique_ptr<QApplication> app_;
    int handlerDepth_ = 0;
    Memory::Reserve reserve_;
    // Made at start-up, in the program's language.
    QString title_, outOfMemory_, unknownError_;
    QByteArray lastResort_;
    std::vector<std::unique_ptr<QWidget>> forms_;
    std::vector<std::pair<QPointer<QObject>, std::function<void(bool)>>> afterHandler_;
};

extern TApplication Application;
