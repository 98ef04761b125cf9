#include "diagram/widgets/UnitDiagram.h"

#include "window/Unit1.h"

DiagramLauncher *attachDiagram(TForm1 *form, const QString &sourceFile)
{
    std::vector<DiagramLauncher::Command> commands;
    for (int k = 0; k < Unit1::CommandCount; ++k) {
        const Unit1::CommandEntry &c = Unit1::commands[k];
        // The button is a member pointer, so `form` must be live; any index but Creation becomes
        // Transformation.
        commands.push_back({form->*c.button, QString::fromLatin1(c.handler),
                            k == Unit1::Creation ? ListPicture::Command::Creation
                                                 : ListPicture::Command::Transformation});
    }
    return new DiagramLauncher(form, std::move(commands), sourceFile);
}
