// SPDX-License-Identifier: MIT
#pragma once
// What the GUI tests share: a shown main window, modal boxes watched and
// closed from a timer, and the plot field as the screen shows it.

#include <gtest/gtest.h>

#include <QImage>
#include <QMessageBox>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "Unit1.h"
#include "plot/Canvas.h"

struct SeenBox {
  bool shown = false;
  bool closed = false;
  bool applicationModal = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
};

enum class CloseBy { kClick, kEnter, kEscape, kCloseBox };

// Runs `action`, which may open a modal message box. The first one it opens
// is recorded, `whileOpen` runs while it is up, then it is closed `closeBy`.
SeenBox RunWatchingBox(const std::function<void()>& action, CloseBy closeBy = CloseBy::kClick,
                       const std::function<void()>& whileOpen = {});

// Waits until `window` is no longer the active window. A repaint that the
// change asks for is posted by then, and FieldOnScreen carries it out.
bool AwaitDeactivation(const QWidget& window);

// Delivers every event that is waiting, and those they post in turn (deferred
// deletes among them), until none is left: after it, whatever an action set
// going has happened (a command has opened its box, a window whose box has
// closed is repainted), so a test shows that nothing changed without waiting
// for a time. The offscreen platform hands no activation back after a box;
// one that a window system sends later is not waited for.
void DeliverAllPendingEvents();

// Waits until `window` has been redrawn at `size`: its backing store is
// resized when the first paint at the new size is done.
bool AwaitRedrawnAt(const QWidget& window, const QSize& size);

// Waits until the plot field's canvas holds `expected`.
bool AwaitCanvas(const TForm1& form, const plot::Canvas& expected);

// The plot field's pixels as they stand on the screen (the window's backing
// store), not as a fresh paint would draw them.
QImage FieldOnScreen(TForm1& form);

// Empty when equal, else where and how they first differ.
std::string Difference(const QImage& screen, const plot::Canvas& expected);
std::string Difference(const plot::Canvas& actual, const plot::Canvas& expected);

// The main window shown, exposed and active, as after start.
class ShownForm : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<TForm1> form;
};
