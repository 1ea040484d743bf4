#pragma once
// The program's own way to tell the user something: a modal box captioned
// with the application title, no icon, one OK button that Enter, Escape and
// the close box also press, centred on the screen.

#include <QString>

void ShowMessageBox(const QString& text);
