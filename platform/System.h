#pragma once
// Basic types the program's units are written against.

#include <QObject>
#include <QString>
#include <QStringView>

#include <functional>
#include <string>

namespace System {

// An 8-bit text. Equality is byte for byte; an empty text and no text are the same.
// Texts cross between the controls and the program as UTF-8.
using Text = std::string;

// A lone surrogate, which UTF-8 cannot hold, becomes U+FFFD, the replacement
// character, rather than a '?' that would equal a real question mark.
inline Text toText(QStringView s)
{
    if (s.isValidUtf16())
        return s.toUtf8().toStdString();
    QString repaired;
    repaired.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            repaired += c;
            repaired += s[++i];
        } else {
            repaired += c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c;
        }
    }
    return repaired.toUtf8().toStdString();
}

inline QString fromText(const Text &t)
{
    return QString::fromStdString(t);
}

using TObject = QObject;

// An event handler: receives the control that raised the event.
using TNotifyEvent = std::function<void(TObject *Sender)>;

} // namespace System

// Every unit uses these, as if it named the System unit.
using System::Text;
using System::toText;
using System::fromText;
using System::TObject;
using System::TNotifyEvent;
