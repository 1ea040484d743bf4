// SPDX-License-Identifier: MIT
#include "Boxes.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// No parent: a box without one is centred on the screen, not on the window,
// and is still modal for the whole application.
class TitledBox : public QMessageBox {
 public:
  TitledBox(Icon icon, const QString& text)
      : QMessageBox(icon, QGuiApplication::applicationDisplayName(), text) {
    setTextFormat(Qt::PlainText);
  }
};

}  // namespace

void ShowMessageBox(const QString& text) {
  TitledBox box(QMessageBox::NoIcon, text);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

void ShowErrorBox(const QString& message) {
  TitledBox box(QMessageBox::Critical, WithFullStop(message));
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

QString WithFullStop(const QString& message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}
