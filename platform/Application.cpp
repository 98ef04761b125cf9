#include "platform/Application.h"

#include "platform/Files.h"

#include "platform/DisplayCheck.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSemaphore>
#include <QThreadPool>
#include <QTranslator>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

TApplication Application;

namespace {

// Exceptions must not unwind through the toolkit's own code; handlers are run
// through TApplication::Dispatch, and this catches whatever else gets here.
class GuardedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            Application.ShowException(std::current_exception());
            return true;
        }
    }
};

// Qt's raster painting hands a large fill to the global thread pool and waits
// until it is done; a pool thread that cannot start when memory has run out
// leaves the window waiting for good. The pool's threads are started while
// there is memory, and kept: later fills reuse them and start none.
void keepPoolThreads()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    const int count = pool->maxThreadCount();
    // Each task holds its thread until all have started, so that each gets one.
    auto started = std::make_shared<QSemaphore>(), go = std::make_shared<QSemaphore>();
    for (int i = 0; i < count; ++i)
        pool->start([started, go] {
            started->release();
            go->acquire();
        });
    started->tryAcquire(count, 10000);
    go->release(count);
}

} // namespace

TApplication::TApplication() = default;

TApplication::~TApplication()
{
    // Run or the owner of the loop finalises. Tearing the toolkit down while
    // static objects are being destroyed is not safe, so whatever is left is
    // left to the end of the process.
    (void)app_.release();
    for (auto &form : forms_)
        (void)form.release();
}

namespace {
// Qt's own texts that its Russian translation lacks (the file dialog's type
// of a folder or a drive), translated with the program's: Qt's translator
// passes over what it does not have.
[[maybe_unused]] constexpr const char *qtTextsLacking[][2] = {
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Folder", "All other platforms"),
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Drive", ""),
};

// The program's texts in the language of the system's locale where the program
// has that language, and Qt's own (file dialog, context menus, buttons) in the
// same language; anywhere else both stay English. Qt's texts alone would give
// a dialog in one language around the program's texts in another. The main
// window's captions come from its form and are not translated at all.
void installTranslations(QCoreApplication &app)
{
    auto *own = new QTranslator(&app);
    // In a language the program does not have, its English texts, with their
    // plural forms ("1 node", "3 nodes").
    if (!own->load(QLocale(), QStringLiteral("listlab"), QStringLiteral("_"), QStringLiteral(":/i18n"))
        && !own->load(QStringLiteral("listlab_en"), QStringLiteral(":/i18n"))) {
        delete own;
        return;
    }
    QCoreApplication::installTranslator(own);
    // Qt's own texts come with Qt's installation, or in a folder beside the
    // program where Qt is linked in (the Windows program).
    const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
    const QString folder = QFileInfo::exists(besideProgram) ? besideProgram
                                                            : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *qt = new QTranslator(&app);
    if (qt->load(QLocale(own->language()), QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}
} // namespace

void TApplication::AnswerCommandLine(int &argc, char **argv, const char *description, const CommandLineTool &tool)
{
    // Asked before any display is looked for: the answer needs none.
    QCoreApplication app(argc, argv);
    installTranslations(app);
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("TApplication", description));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    if (tool.addOptions)
        tool.addOptions(parser);
    // Any other argument is left alone, as the program always has.
    const bool understood = parser.parse(QCoreApplication::arguments());
    if (parser.isSet(help))
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();
    if (!tool.answer)
        return;
    if (const std::optional<int> status = tool.answer(parser, understood ? QString() : parser.errorText()))
        std::exit(*status);
}

void TApplication::Initialize(int &argc, char **argv)
{
    const std::string missing = missingDisplay();
    if (!missing.empty()) {
        std::fprintf(stderr,
                     "%s: no display to open the window on (%s); "
                     "run it under a virtual display: xvfb-run -a %s\n",
                     argv[0], missing.c_str(), argv[0]);
        std::exit(EXIT_FAILURE);
    }
    // A file that reaches the system's size limit is an error to report, as
    // a full disk is, not the end of the program and the boxes' text.
    Files::failWritesPastTheSizeLimit();
    chooseDisplayOptions(argc, argv);
    app_ = std::make_unique<GuardedApplication>(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("listlab"));

    // The window font ships inside the binary when the build found it, and
    // so does the program's icon.
    if (QFileInfo::exists(QStringLiteral(":/fonts/tahoma.ttf"))) {
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/tahoma.ttf"));
        chooseDisplayFont();
    }
    // The icon's sizes are PNGs, which every system's Qt reads (Qt SVG is not
    // everywhere).
    QIcon icon;
    for (const QFileInfo &size : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Dirs))
        icon.addFile(size.filePath() + QStringLiteral("/apps/listlab.png"));
    if (!icon.isNull())
        QGuiApplication::setWindowIcon(icon);

    installTranslations(*app_);

    // What an error box says when memory has run out is made now, and memory
    // is set aside for showing it.
    title_ = TitleFromPath(QCoreApplication::applicationFilePath());
    outOfMemory_ = QCoreApplication::translate("TApplication", "Out of memory.");
    unknownError_ = QCoreApplication::translate("TApplication", "Unknown error.");
    lastResort_ = (title_ + QStringLiteral(": ") + outOfMemory_ + QLatin1Char('\n')).toLocal8Bit();
    reserve_.take();
    keepPoolThreads();
}

int TApplication::Run()
{
    int code = 0;
    if (QWidget *main = MainForm()) {
        main->show();
        code = QApplication::exec();
    }
    Finalize();
    return code;
}

void TApplication::Finalize()
{
    forms_.clear();
    app_.reset();
}

namespace {
// The busy cursor for as long as a handler runs, however it ends.
struct BusyCursor
{
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
} // namespace

void TApplication::Dispatch(QObject *sender, const std::function<void()> &handler) noexcept
{
    // Taken again if the last box could not take it back.
    reserve_.take();
    ++handlerDepth_;
    std::exception_ptr error;
    try {
        emit Handlers.started(sender);
        BusyCursor busy;
        handler();
    } catch (...) {
        error = std::current_exception();
    }
    --handlerDepth_;
    // What the handler wrote is in the boxes before anything else happens,
    // the error box included; or, when it failed, what it left half done is
    // dropped.
    runAfterHandler(error);
    if (error)
        ShowException(error);
    try {
        emit Handlers.ended(sender);
    } catch (...) {
        ShowException(std::current_exception());
    }
}

void TApplication::Guarded(const std::function<void()> &action) noexcept
{
    reserve_.take();
    try {
        action();
    } catch (...) {
        ShowException(std::current_exception());
    }
}

void TApplication::AfterHandler(QObject *owner, std::function<void(bool)> task)
{
    // The first task also asks the loop, in case no handler is running.
    const bool first = afterHandler_.empty();
    afterHandler_.emplace_back(owner, std::move(task));
    if (first)
        QMetaObject::invokeMethod(app_.get(), [this] {
            std::exception_ptr error;
            runAfterHandler(error);
            if (error)
                ShowException(error);
        }, Qt::QueuedConnection);
}

void TApplication::runAfterHandler(std::exception_ptr &error) noexcept
{
    // A task may leave another.
    while (!afterHandler_.empty()) {
        const auto tasks = std::exchange(afterHandler_, {});
        for (const auto &[owner, task] : tasks) {
            if (!owner)
                continue;
            try {
                task(error != nullptr);
            } catch (...) {
                if (!error)
                    error = std::current_exception();
            }
        }
    }
}

QString TApplication::messageOf(std::exception_ptr error) const
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc &) {
        return outOfMemory_;
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return unknownError_;
    }
}

void TApplication::ShowException(std::exception_ptr error) noexcept
{
    // Before Initialize (a test of a control alone) the texts are made now.
    if (title_.isEmpty()) {
        try {
            title_ = Title();
            outOfMemory_ = QCoreApplication::translate("TApplication", "Out of memory.");
            unknownError_ = QCoreApplication::translate("TApplication", "Unknown error.");
        } catch (...) {
        }
    }
    reserve_.release();
    try {
        const QString message = messageOf(error);
        if (OnException) {
            OnException(title_, message);
        } else {
            QWidget *over = QApplication::activeWindow();
            QMessageBox box(QMessageBox::Critical, title_, message, QMessageBox::Ok, over);
            // A plain box: a title and a close button, nothing to maximise, in the
            // window's font.
            box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
            if (QWidget *main = over ? over : MainForm())
                box.setFont(main->font());
            box.exec();
        }
    } catch (...) {
        // Even the reserve was not room enough for the box: the message goes
        // where it still can, and the program goes on.
        std::fwrite(lastResort_.constData(), 1, std::size_t(lastResort_.size()), stderr);
    }
    // Taken back only with room to spare beside it: the windows repaint once
    // the box is gone, and Qt's painting cannot recover from running short.
    if (reserve_.take()) {
        try {
            Memory::ensureAvailable(Memory::Reserve::size / 4);
        } catch (const std::bad_alloc &) {
            reserve_.release();
        }
    }
}

QString TApplication::Title() const
{
    if (!title_.isEmpty())
        return title_;
    return TitleFromPath(QCoreApplication::applicationFilePath());
}

QString TApplication::TitleFromPath(const QString &programPath)
{
    const QString name = QFileInfo(programPath).completeBaseName();
    if (name.isEmpty())
        return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QWidget *TApplication::MainForm() const
{
    return forms_.empty() ? nullptr : forms_.front().get();
}

void TApplication::adoptForm(std::unique_ptr<QWidget> form)
{
    forms_.push_back(std::move(form));
}
