/*
 * Shows a failure's text in a modal critical box, after WithFullStop has completed its
 * punctuation.
 */
#include "ErrorBox.h"

#include <QGuiApplication>
#include <QMessageBox>

QString WithFullStop(const QString& message) {
  // The empty check must come first, as back() needs a character. "!" (33) lies below "." (46) and
  // gains no stop; "?" (63) does.
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}

void ShowErrorBox(const QString& message) {
  QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                  WithFullStop(message), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}
