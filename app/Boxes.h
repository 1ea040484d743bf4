// SPDX-License-Identifier: MIT
#pragma once
// The two ways the program speaks to the user outside its window. Both are
// modal boxes captioned with the application title and centred on the screen.

#include <QString>

// The program's own messages: no icon, one "OK" button that Enter, Escape and
// the close box also press.
void ShowMessageBox(const QString& text);

// The standard error box, for a failure that ends an event handler: the stop
// icon and the platform's own OK button; the message gets a full stop
// (WithFullStop).
void ShowErrorBox(const QString& message);

// The message as the error box shows it: a full stop is appended when the
// text is not empty and the code of its last character lies above that of ".".
QString WithFullStop(const QString& message);
