// The system's limits on files, met while saving the diagram: a file-size
// limit and a limit on open files. Each save says why the picture was not
// saved, leaves the old file whole and nothing beside it, and the program
// goes on.

#include "Fixture.h"

#include "diagram/widgets/DiagramWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Lowers a limit's soft value for as long as it lives.
struct Limit
{
    int resource;
    rlimit before{};
    Limit(int which, rlim_t soft) : resource(which)
    {
        getrlimit(resource, &before);
        rlimit lowered = before;
        lowered.rlim_cur = soft;
        setrlimit(resource, &lowered);
    }
    ~Limit() { setrlimit(resource, &before); }
};

// The lowest file descriptor free now: with the limit there, nothing more opens.
rlim_t lowestFree()
{
    const int fd = fcntl(0, F_DUPFD, 0);
    close(fd);
    return rlim_t(fd);
}

QString statusOf(const DiagramWindow &window)
{
    QStringList texts;
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts << label->text();
    return texts.join(u'\n');
}

} // namespace

class LimitsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fileSizeLimit();
    void openFileLimit();

private:
    std::unique_ptr<FreshForm> form_;
    DiagramLauncher *launcher_ = nullptr; // the form's
    QTemporaryDir folder_;
    QString target_;
    const QByteArray old_ = QByteArray("an old picture ").repeated(70);
};

void LimitsTest::init()
{
    form_ = std::make_unique<FreshForm>();
    launcher_ = attachDiagram(form_->form.get());
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("строка %1").arg(i);
    (*form_)->Memo1->setPlainText(lines.join(u'\n'));
    QTest::mouseClick((*form_)->Button1, Qt::LeftButton);
    launcher_->open();
    target_ = folder_.filePath(QStringLiteral("list.pdf"));
    QFile file(target_);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old_) == old_.size());
}

void LimitsTest::cleanup()
{
    form_.reset();
}

void LimitsTest::fileSizeLimit()
{
    // A write past the limit would end the program by a signal: it fails.
    DiagramWindow *window = launcher_->window();
    bool saved;
    {
        Limit size(RLIMIT_FSIZE, 10'000);
        saved = window->save(target_);
    }
    QVERIFY(!saved);
    QVERIFY2(statusOf(*window).contains(
                 DiagramWindow::tr("The file would be larger than the system lets the program write.")),
             qPrintable(statusOf(*window)));
    QFile file(target_);
    QVERIFY(file.open(QIODevice::ReadOnly) && file.readAll() == old_);
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), QStringList{QStringLiteral("list.pdf")});
    QVERIFY(window->save(target_)); // with the limit lifted
}

void LimitsTest::openFileLimit()
{
    DiagramWindow *window = launcher_->window();
    const QString tooMany = DiagramWindow::tr("Too many files are open.");
    bool saved;
    {
        Limit files(RLIMIT_NOFILE, lowestFree());
        saved = window->save(target_);
    }
    QVERIFY(!saved);
    QVERIFY2(statusOf(*window).contains(tooMany), qPrintable(statusOf(*window)));
    QFile file(target_);
    QVERIFY(file.open(QIODevice::ReadOnly) && file.readAll() == old_);

    // The save dialog's threads and buffers open files of their own, which
    // Qt and GLib cannot do without: with few left, it does not open.
    QVERIFY(window->save(target_));
    QAction *save = nullptr;
    for (QAction *action : window->findChildren<QAction *>())
        if (action->shortcut() == QKeySequence(QKeySequence::Save))
            save = action;
    QVERIFY(save);
    bool dialogShown = false;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            dialogShown = true;
            dialog->reject();
        }
    });
    closer.start(20);
    {
        Limit files(RLIMIT_NOFILE, lowestFree() + 4);
        save->trigger();
    }
    QVERIFY(!dialogShown);
    QVERIFY2(statusOf(*window).contains(tooMany), qPrintable(statusOf(*window)));
}

LISTLAB_TEST_MAIN(LimitsTest)
#include "tst_limits.moc"
