#pragma once
// The standard error box: how a failure that ends an event handler is shown.

#include <QString>

// The message as the box shows it: a full stop is appended when the text is
// not empty and the code of its last character lies above that of ".".
QString WithFullStop(const QString& message);

// Stop icon, the application title as caption, one OK button; modal.
void ShowErrorBox(const QString& message);
