// SPDX-License-Identifier: MIT
#pragma once
// What the whole program shares, set once on the application before the
// window is made: the application style with this program's behaviour on top,
// and Qt's own texts (context menus, standard buttons) in German like every
// other text of the window.

class QApplication;

void PrepareApplication(QApplication& application);
