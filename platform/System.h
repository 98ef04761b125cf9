#pragma once
// Basic types the program's units are written against.

#include <QObject>

#include <functional>
#include <string>

// An 8-bit text. Equality is byte for byte; an empty text and no text are the same.
// Texts taken from the controls arrive as UTF-8.
using Text = std::string;

using TObject = QObject;

// An event handler: receives the control that raised the event.
using TNotifyEvent = std::function<void(TObject *Sender)>;
