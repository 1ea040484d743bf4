// SPDX-License-Identifier: MIT
#include "TestSupport.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QBackingStore>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <sstream>

#include "PlotField.h"
#include "plot/TablePlot.h"

// The action blocks in the box's own event loop, and the timer fires from that loop to record and
// close it. An action that runs no event loop gets no tick and returns the default SeenBox.
SeenBox RunWatchingBox(const std::function<void()>& action, CloseBy closeBy,
                       const std::function<void()>& whileOpen) {
  SeenBox seen;
  QTimer watcher;
  watcher.setInterval(10);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Other modal widgets are passed over and stay open. Once one box is recorded, later ticks do
    // nothing, so an action should open a single message box.
    if (box == nullptr || seen.shown) return;
    seen.shown = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.applicationModal = box->windowModality() == Qt::ApplicationModal;
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    if (whileOpen) whileOpen();
    switch (closeBy) {
      // Clicks the first button in the box's list, while Return below goes to the box itself and
      // so to its default button.
      case CloseBy::kClick:
        QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
        break;
      case CloseBy::kEnter:
        QTest::keyClick(box, Qt::Key_Return);
        break;
      case CloseBy::kEscape:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
      case CloseBy::kCloseBox:
        box->close();
        break;
    }
    // Read before the fallback below, so it tells whether the requested way of closing worked by
    // itself.
    seen.closed = !box->isVisible();
    if (!seen.closed) box->done(0);  // never leave the test hanging in the box
  });
  // Has to start before the action, which does not return while a box is open.
  watcher.start();
  action();
  watcher.stop();
  return seen;
}

bool AwaitDeactivation(const QWidget& window) {
  // Not isActiveWindow(): that stays true while a box of the window has the focus.
  return QTest::qWaitFor([&] { return QApplication::activeWindow() != &window; });
}

void DeliverAllPendingEvents() {
  // processEvents of the dispatcher, unlike QCoreApplication's, tells whether
  // it delivered anything. Deferred deletes wait for a loop to return to
  // unless asked for by name.
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  // Deletes go first, so that what they post is delivered in the same pass. The loop ends after a
  // pass in which the dispatcher delivered nothing; a zero-interval timer left running would keep
  // it from ending.
  do {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  } while (dispatcher->processEvents(QEventLoop::AllEvents));
}

bool AwaitRedrawnAt(const QWidget& window, const QSize& size) {
  return QTest::qWaitFor([&] {
    // The window reports its new size before it has painted, so the size alone is not enough. A
    // window that was never shown may have no backing store.
    return window.size() == size && window.backingStore() != nullptr &&
           window.backingStore()->size() == size;
  });
}

bool AwaitCanvas(const TForm1& form, const plot::Canvas& expected) {
  return QTest::qWaitFor([&] { return Difference(form.Field()->Canvas(), expected).empty(); });
}

QImage FieldOnScreen(TForm1& form) {
  // Carries out repaints already posted, so that the grab does not catch the pixels from before
  // them.
  QApplication::processEvents();
  const QPoint origin = form.Field()->mapTo(&form, QPoint(0, 0));
  return form.screen()
      ->grabWindow(form.winId(), origin.x(), origin.y(), plot::kFieldSize, plot::kFieldSize)
      .toImage();
}

namespace {

// Coordinates are printed in decimal and colours in hex without padding: 0x00FF00 appears as
// 0xff00.
std::string Describe(int x, int y, plot::Rgb actual, plot::Rgb expected) {
  std::ostringstream out;
  out << std::hex << "pixel (" << std::dec << x << "," << y << ") is 0x" << std::hex << actual
      << ", expected 0x" << expected;
  return out.str();
}

}  // namespace

std::string Difference(const QImage& screen, const plot::Canvas& expected) {
  // A larger image is accepted, and only its top left part, as large as the canvas, is compared.
  if (screen.width() < expected.Width() || screen.height() < expected.Height()) {
    return "screen image too small";
  }
  for (int y = 0; y < expected.Height(); ++y) {
    for (int x = 0; x < expected.Width(); ++x) {
      // QImage::pixel returns alpha in the top byte, which the canvas colours lack: 0xFFF0F0F0
      // becomes 0xF0F0F0.
      const plot::Rgb actual = screen.pixel(x, y) & 0xFFFFFFu;
      if (actual != expected.Pixel(x, y)) return Describe(x, y, actual, expected.Pixel(x, y));
    }
  }
  return {};
}

// Sizes are not compared. `actual` is read at each coordinate of `expected`, so it must be at
// least as large.
std::string Difference(const plot::Canvas& actual, const plot::Canvas& expected) {
  for (int y = 0; y < expected.Height(); ++y) {
    for (int x = 0; x < expected.Width(); ++x) {
      if (actual.Pixel(x, y) != expected.Pixel(x, y)) {
        return Describe(x, y, actual.Pixel(x, y), expected.Pixel(x, y));
      }
    }
  }
  return {};
}

void ShownForm::SetUp() {
  form = std::make_unique<TForm1>();
  // The global does not own the form. It is set before show, so code that runs while the window
  // appears can already use it.
  Form1 = form.get();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->activateWindow();
  // Focus and modal box checks depend on an active window; if this assertion fails, the test body
  // is skipped but TearDown still runs.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

void ShownForm::TearDown() {
  // Cleared first, so that code running during the form's destruction finds null and not a
  // half-destroyed form.
  Form1 = nullptr;
  form.reset();
}
