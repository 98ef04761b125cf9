#pragma once
// Helpers shared by the widget tests.

#include "platform/Application.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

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

// The list from head, in list order.
inline std::vector<Text> listValues()
{
    std::vector<Text> values;
    for (zveno *node = head; node; node = node->next)
        values.push_back(node->value);
    return values;
}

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

// Closes the next error box that appears and records what it said.
struct ErrorBoxWatcher
{
    QString title, text;
    int shown = 0;

    void arm()
    {
        attempts = 0;
        QTimer::singleShot(0, [this] { poll(); });
    }

private:
    int attempts = 0;

    void poll()
    {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            ++shown;
            box->accept();
            return;
        }
        if (++attempts < 500)
            QTimer::singleShot(10, [this] { poll(); });
    }
};
