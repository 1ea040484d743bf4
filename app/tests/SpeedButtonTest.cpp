// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QTest>

#include "SpeedButton.h"
#include "TestSupport.h"

namespace {

using FlatButtonTest = ShownForm;

// Sends the enter or leave event straight to the widget. sendEvent returns only after delivery, so
// a grab right after it shows the new state, and the real pointer plays no part.
void Hover(QWidget* widget, bool inside) {
  if (inside) {
    const QPointF centre = QRectF(widget->rect()).center();
    QEnterEvent enter(centre, centre, widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &enter);
  } else {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
  }
}

TEST_F(FlatButtonTest, FrameOnlyWhileHoveredOrDownAndContentShiftsWhenDown) {
  SpeedButton* button = form->SpeedButton1;
  // Taken from the form's palette, not the button's: at rest the button has to blend into the
  // window around it.
  const QRgb face = form->palette().color(QPalette::Button).rgb();
  const QImage flat = button->grab().toImage();
  Hover(button, true);
  const QImage raised = button->grab().toImage();
  // setDown emits neither pressed nor clicked, so the sunken look is grabbed without running the
  // button's command. The hover is still on at this point.
  button->setDown(true);
  const QImage sunken = button->grab().toImage();
  button->setDown(false);
  Hover(button, false);

  const QPoint topLeft(0, 0);
  const QPoint bottomRight(button->width() - 1, button->height() - 1);
  EXPECT_EQ(flat.pixel(topLeft), face);
  EXPECT_EQ(flat.pixel(bottomRight), face);
  EXPECT_EQ(raised.pixel(topLeft), button->palette().color(QPalette::Light).rgb());
  EXPECT_EQ(raised.pixel(bottomRight), button->palette().color(QPalette::Dark).rgb());
  EXPECT_EQ(sunken.pixel(topLeft), button->palette().color(QPalette::Dark).rgb());
  EXPECT_EQ(sunken.pixel(bottomRight), button->palette().color(QPalette::Light).rgb());

  // Inside the frame, the pressed picture is the raised one moved by (1,1).
  for (int y = 2; y < button->height() - 3; ++y) {
    // Both pictures are read at least two pixels in from each edge. At a width of 100, x runs from
    // 2 to 96 and x + 1 reaches 97, short of columns 98 and 99.
    for (int x = 2; x < button->width() - 3; ++x) {
      ASSERT_EQ(sunken.pixel(x + 1, y + 1), raised.pixel(x, y)) << x << "," << y;
    }
  }
  EXPECT_NE(flat, raised);
}

TEST_F(FlatButtonTest, ClicksOnReleaseOverItOnlyAndNeverTakesTheFocus) {
  for (SpeedButton* button : {form->SpeedButton1, form->SpeedButton2}) {
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(button->isCheckable());
  }
  int clicks = 0;
  QObject::connect(form->SpeedButton1, &QAbstractButton::clicked, [&] { ++clicks; });
  const SeenBox outside = RunWatchingBox([&] {
    QTest::mousePress(form->SpeedButton1, Qt::LeftButton, {}, QPoint(50, 12));
    // Positions are relative to the button: y = 40 lies below it only while it is at most 40
    // pixels high.
    QTest::mouseRelease(form->SpeedButton1, Qt::LeftButton, {}, QPoint(50, 40));
  });
  EXPECT_FALSE(outside.shown);
  EXPECT_EQ(clicks, 0);
  const SeenBox inside = RunWatchingBox([&] {
    QTest::mousePress(form->SpeedButton1, Qt::LeftButton, {}, QPoint(50, 12));
    QTest::mouseRelease(form->SpeedButton1, Qt::LeftButton, {}, QPoint(60, 20));
  });
  EXPECT_TRUE(inside.shown);
  EXPECT_EQ(clicks, 1);
  // The form's focusWidget is its own record of the focused child, so this holds even if the form
  // is not active again after the box.
  EXPECT_EQ(form->focusWidget(), static_cast<QWidget*>(form->Formel)) << "the click moved no focus";
}

}  // namespace
