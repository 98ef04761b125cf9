#include "platform/Dialogs.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDialog>

#include <windows.h>

namespace {

// While the system's dialog is open, Qt's own dialog stands for it in a
// window that is never shown, and that window is the modal one. When the
// system's dialog closes, Windows, and Wine on the window manager's word,
// gives the focus to the window it was opened over, which Qt's dialog still
// blocks: Qt passes that focus on to its unshown window. Under Wine the X
// focus then goes to a window that is not mapped, X refuses it, and no
// window has the keys until a click. So the focus the owner gets back
// (enabled again, the system's dialog is gone) is kept from Qt until its
// dialog is hidden, and given to Qt then.
class OwnerFocus : public QAbstractNativeEventFilter
{
public:
    OwnerFocus(const QDialog &dialog, HWND owner) : dialog_(dialog), owner_(owner) {}

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *result) override
    {
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message != WM_SETFOCUS || msg->hwnd != owner_ || !IsWindowEnabled(owner_)
            || !dialog_.testAttribute(Qt::WA_DontShowOnScreen))
            return false;
        kept_ = true;
        *result = 0;
        return true;
    }

    bool kept() const { return kept_; }

private:
    const QDialog &dialog_;
    HWND owner_;
    bool kept_ = false;
};

} // namespace

int Dialogs::exec(QDialog &dialog)
{
    QWidget *over = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (!over || !over->internalWinId())
        return dialog.exec();
    const HWND owner = reinterpret_cast<HWND>(over->internalWinId());
    OwnerFocus focus(dialog, owner);
    QCoreApplication::instance()->installNativeEventFilter(&focus);
    const int result = dialog.exec();
    QCoreApplication::instance()->removeNativeEventFilter(&focus);
    // The focus is the owner's already: given again, it reaches Qt.
    if (focus.kept() && GetFocus() == owner) {
        SetFocus(nullptr);
        SetFocus(owner);
    }
    return result;
}
