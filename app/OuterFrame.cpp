// SPDX-License-Identifier: MIT
#include "OuterFrame.h"

#include <QGuiApplication>
#include <QWidget>

bool PlaceOuterFrame(QWidget& window, const QRect& outer) {
#ifdef Q_OS_WIN
  if (QGuiApplication::platformName() == u"windows") return PlaceInDrawnFrame(window, outer);
#endif
  // The frame as Qt knows it from the window manager.
  const QSize frame = window.frameGeometry().size() - window.size();
  if (frame.width() <= 0 && frame.height() <= 0) return false;
  window.resize(outer.size() - frame);
  window.move(outer.topLeft());
  return true;
}
