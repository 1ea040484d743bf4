// SPDX-License-Identifier: MIT
#pragma once
// The window's outer size counts frame and title bar as the screen shows
// them. Which frame that is, only the window system knows, and only once it
// has framed the window: a window manager on Linux, Windows itself there.

#include <QRect>

class QWidget;

// Places the top-level `window` so that its frame covers `outer` exactly.
// False, and nothing changed, while the window has no frame yet.
bool PlaceOuterFrame(QWidget& window, const QRect& outer);

#ifdef Q_OS_WIN
// The same with the frame that Windows draws (app/windows/OuterFrame.cpp),
// for windows of Qt's "windows" platform.
bool PlaceInDrawnFrame(QWidget& window, const QRect& outer);
#endif
