#pragma once
// «Справка»: a short guide to the program, opened by F1 in either window,
// with «О программе» (version, licence, the font's notice).

#include <QWidget>

class QTextEdit;

class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Opens the one help window, or raises it, near `near`.
    static HelpWindow *open(QWidget *near);
    // The guide's text, as a screen reader reads it.
    QTextEdit *guide() const { return guide_; }
    void showAbout();

private:
    QTextEdit *guide_;
};
