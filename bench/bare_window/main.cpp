// SPDX-License-Identifier: MIT
// An empty Qt window where the main window opens, as large as it: what any
// Qt program pays before it shows its first pixel. With --text it also shows
// one line of text, and so pays for the fonts too.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.move(834, 185);
  window.resize(265, 375);
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
    auto* line = new QLabel(QStringLiteral("Tabelle erzeugen"), &window);
    line->move(32, 320);
  }
  window.show();
  return application.exec();
}
