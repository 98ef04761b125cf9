#include "diagram/widgets/UnitDiagram.h"

#include "window/Unit1.h"

DiagramLauncher *attachDiagram(TForm1 *form, const QString &sourceFile)
{
    using namespace Unit1;
    using UnitList = NodeListSource<zveno, Traced<Text>, Traced<bool>>;
    auto list = std::make_unique<UnitList>(UnitList::Variables{
        .head = {"head", head},
        .cursor = {"cursor", cursor},
        .probe = {"probe", probe},
        .newNode = {"newNode", newNode},
        .E = E,
        .E1 = E1,
        .lineNo = lineNo,
        .searching = searching,
    });
    return new DiagramLauncher(
        form, std::move(list),
        std::vector<DiagramLauncher::Command>{
            {form->Button1, QStringLiteral("Button1Click"), ListPicture::Command::Creation},
            {form->Button2, QStringLiteral("Button2Click"), ListPicture::Command::Transformation},
        },
        sourceFile);
}
