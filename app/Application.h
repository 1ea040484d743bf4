// SPDX-License-Identifier: MIT
#pragma once
// What the whole program shares, set on the application: the application
// style with this program's behaviour on top, Qt's own texts (context menus,
// standard buttons) in German like every other text of the window, and the
// application's title.

class QApplication;
class QString;

// Once, before the window is made.
void PrepareApplication(QApplication& application);

// The application title, the caption of every box the program shows. The
// main window sets it as it is created.
void SetApplicationTitle(const QString& title);
