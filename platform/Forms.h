#pragma once
// The form: a top-level window whose controls come from a stored layout.

#include "platform/Application.h"
#include "platform/StdCtrls.h"

#include <QSize>
#include <QWidget>

class TForm : public QWidget
{
    Q_OBJECT
public:
    explicit TForm(QWidget *parent = nullptr);

protected:
    // Finishes a form after its layout has been loaded: the font's size from
    // points at 96 pixels per inch, self-sizing labels that also name their
    // controls to screen readers, the position from the layout's Left and Top,
    // and the keyboard focus in the first control in tab order.
    void Loaded();

    bool event(QEvent *event) override;

private:
    void fitOuterSize();

    QSize outerSize_;
    bool outerSizeFitted_ = false;
};
