// SPDX-License-Identifier: MIT
#include "Application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QStyle>
#include <QTranslator>

#include "AppStyle.h"

void PrepareApplication(QApplication& application) {
  // On top of the style Qt chose, so that -style on the command line still counts.
  QApplication::setStyle(new AppStyle(QApplication::style()->name()));

  // German whatever the user's locale: the window's own texts are German
  // always, and Qt's must not be the one English part of it.
  auto* qtTexts = new QTranslator(&application);
  if (qtTexts->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qtTexts);
  }
}

// Qt's display name, which the boxes take for their caption; the application
// name stays the executable's.
void SetApplicationTitle(const QString& title) {
  QGuiApplication::setApplicationDisplayName(title);
}
