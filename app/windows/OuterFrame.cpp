// SPDX-License-Identifier: MIT
#include "OuterFrame.h"

#include <dwmapi.h>
#include <windows.h>

#include <QWidget>

namespace {

// The frame as Windows draws it. Since Windows 10 part of the window's
// rectangle is an invisible border for dragging, which the desktop window
// manager leaves out of the frame it names; where it names none (Wine, or
// no desktop window manager), the window's rectangle is all drawn.
bool DrawnFrame(HWND window, RECT& frame) {
  return SUCCEEDED(
             DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &frame, sizeof frame)) ||
         GetWindowRect(window, &frame);
}

}  // namespace

// Qt's own frame leaves out Windows 10's invisible border by a guess from
// the system's metrics, which is wrong where the border is drawn: the client
// area is placed inside the frame that Windows names instead.
bool PlaceInDrawnFrame(QWidget& window, const QRect& outer) {
  const auto handle = reinterpret_cast<HWND>(window.winId());
  RECT frame{};
  RECT client{};
  POINT origin{0, 0};
  if (!DrawnFrame(handle, frame) || !GetClientRect(handle, &client) ||
      !ClientToScreen(handle, &origin)) {
    return false;
  }
  // Windows counts device pixels, the layout logical ones.
  const qreal ratio = window.devicePixelRatioF();
  const auto logical = [ratio](long pixels) { return qRound(static_cast<qreal>(pixels) / ratio); };
  const QMargins margins(logical(origin.x - frame.left), logical(origin.y - frame.top),
                         logical(frame.right - (origin.x + client.right)),
                         logical(frame.bottom - (origin.y + client.bottom)));
  if (margins.isNull()) return false;
  window.setGeometry(outer.marginsRemoved(margins));
  return true;
}
