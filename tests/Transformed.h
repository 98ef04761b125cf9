#pragma once
// The diagram window as a student opens it after a transformation.

#include "Fixture.h"
#include "diagram/widgets/DiagramLauncher.h"
#include "diagram/widgets/DiagramWindow.h"

#include <QTest>

// Presses «создание списка» on the lines `memo1`, then «Преобразование
// списка» with E1 = x and E = `e`, as a user does, and opens the diagram on
// the second press's replay; with `thenE`, presses it again with that E
// first. The test defines LISTLAB_UNIT_SOURCE, the unit's source file the
// code panel shows.
inline DiagramWindow *transformedAndOpened(FreshForm &form, const QString &memo1, const QString &e,
                                           const QString &thenE = {})
{
    DiagramLauncher *launcher = attachDiagram(form.form.get(), QStringLiteral(LISTLAB_UNIT_SOURCE));
    form->Memo1->setPlainText(memo1);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    form->Edit1->setText(QStringLiteral("x"));
    form->Edit2->setText(e);
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    if (!thenE.isEmpty()) {
        form->Edit2->setText(thenE);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
    }
    launcher->open();
    return launcher->window();
}
