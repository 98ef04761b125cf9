#pragma once
// The main window and the one linked list of texts it builds and transforms.

#include "platform/Forms.h"

#include "ui_Unit1.h"
#include "window/Unit1List.h"

class TForm1 : public TForm, public Ui::TForm1
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    // "создание списка": the lines of Memo1 become the list, which Memo1 then shows.
    void Button1Click(TObject *Sender);
    // "Преобразование списка": E1 is linked in after the first node equal to E,
    // and the list is appended to Memo2.
    void Button2Click(TObject *Sender);
};

extern TForm1 *Form1;

namespace Unit1 {

// The commands, by their buttons, and their handlers' names in the source.
enum Command : std::int8_t { Creation, Transformation, CommandCount };
struct CommandEntry
{
    TButton *TForm1::*button;
    const char *handler;
};
inline constexpr CommandEntry commands[CommandCount] = {
    {&TForm1::Button1, "Button1Click"},
    {&TForm1::Button2, "Button2Click"},
};

} // namespace Unit1
