#include "MessageBox.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

void ShowMessageBox(const QString& text) {
  // No parent: a box without one is centred on the screen, not on the window,
  // and is still modal for the whole application.
  QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text);
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}
