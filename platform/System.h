#pragma once
// Basic types the program's units are written against.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringView>

#include <functional>
#include <string>
#include <string_view>

namespace System {

// An 8-bit text. Equality is byte for byte; an empty text and no text are the same.
// Texts cross between the controls and the program as UTF-8.
using Text = std::string;

// Every character crosses, a byte order mark (U+FEFF) at the start too, which
// QString::fromUtf8 and fromStdString drop: a node holding one would show
// without it and not equal the text shown. A lone surrogate, which UTF-8
// cannot hold, becomes U+FFFD, the replacement character, rather than a '?'
// that would equal a real question mark. Both are what Qt's UTF-8 codec does
// when it keeps no state between calls (tst_badinput checks them).
inline Text toText(QStringView s)
{
    QStringEncoder toUtf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const QByteArray bytes = toUtf8.encode(s);
    return Text(bytes.constData(), std::size_t(bytes.size()));
}

inline QString fromText(std::string_view t)
{
    // The codec object takes twice fromUtf8's time on short lines (a million
    // of them in a listing), and the two differ only in the mark.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (!t.starts_with(byteOrderMark))
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    QStringDecoder fromUtf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return fromUtf8.decode(QByteArrayView(t.data(), qsizetype(t.size())));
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
